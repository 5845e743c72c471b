// A document that carries only its title; the frame rebuilds its caption whenever the title changes.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Document {
 public:
  virtual ~Document() = default;
  virtual bool OnNewDocument() { return true; }

  void SetTitle(std::string title) {
    title_ = std::move(title);
    if (onTitleChanged_) onTitleChanged_(title_);
  }
  const std::string& GetTitle() const { return title_; }
  void SetTitleObserver(std::function<void(const std::string&)> observer) { onTitleChanged_ = std::move(observer); }

 private:
  std::string title_ = "Untitled";
  std::function<void(const std::string&)> onTitleChanged_;
};

// Caption of the main window: the document title, a spaced hyphen and the application title.
std::string BuildCaption(const std::string& documentTitle);

}  // namespace platform
