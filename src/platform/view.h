// Base of a view: the window messages it can handle and the window services it may call.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/accessible.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/keys.h"

namespace platform {

class Dc;
class Document;
class CommandTarget;

// Up to six rectangles of a window; empty ones stand for nothing.
struct ChangedParts {
  std::array<Rect, 6> parts{};
  bool IsEmpty() const {
    return std::all_of(parts.begin(), parts.end(), [](const Rect& part) { return part.IsEmpty(); });
  }
};

class View {
 public:
  virtual ~View() = default;

  // Binds the view to its window and document; done by the frame before the first message.
  void Attach(ViewHost* host, Document* document) {
    host_ = host;
    document_ = document;
  }
  ViewHost& Host() const { return *host_; }
  bool HasHost() const { return host_ != nullptr; }
  Document* GetDocument() const { return document_; }

  // Background colour of the window class, filled by the default erase.
  virtual std::uint32_t ClassBackground() const { return 0x000000; }

  virtual void OnInitialUpdate() {}
  virtual void OnTimer(int /*id*/) {}
  virtual void OnMouseMove(unsigned /*flags*/, Point /*point*/) {}
  virtual void OnLButtonDown(unsigned /*flags*/, Point /*point*/) {}
  virtual void OnLButtonDblClk(unsigned /*flags*/, Point /*point*/) {}
  virtual void OnLButtonUp(unsigned /*flags*/, Point /*point*/) {}
  // The left button went up outside the client area, where no OnLButtonUp comes.
  virtual void OnLButtonUpOutside() {}
  // Keys, while the view's window has the keyboard focus. True when the view takes the key; the
  // window around it gets the others.
  virtual bool OnKeyDown(const KeyStroke& /*stroke*/) { return false; }
  virtual bool OnKeyUp(const KeyStroke& /*stroke*/) { return false; }
  // The keyboard focus went elsewhere: keys held now will not be seen going up.
  virtual void OnKillFocus() {}
  // The pointer is off the client area once the windows over the view changed, so no move will
  // tell the view that it has gone.
  virtual void OnMouseLeave() {}
  // The window under the pointer changed (the pointer came in, or a box over the view ended) with
  // the pointer at `pointer`, in client coordinates: a move there when it is over the client area,
  // else a leave, as the window system tells the window that the pointer now finds itself over.
  void PointerSettled(Point pointer) {
    if (GetClientRect().Contains(pointer)) {
      OnMouseMove(0, pointer);
    } else {
      OnMouseLeave();
    }
  }
  // Returns true when the background counts as erased.
  virtual bool OnEraseBkgnd(Dc& dc);
  // Paints the client area.
  virtual void OnDraw(Dc& /*dc*/) {}
  // The client area as assistive technology sees it: the view's name and its elements, in reading
  // order. Asked again whenever the window repaints, to tell what changed.
  virtual std::string AccessibleName() const { return {}; }
  virtual std::vector<AccessibleElement> AccessibleElements() const { return {}; }
  // Top-level element `index` was pressed through its action; comes from the event loop.
  virtual void OnAccessiblePress(std::size_t /*index*/) {}
  // Asked just before a repaint of the whole client area that paints at once: the parts of `client`
  // whose pixels would differ from what the window shows, which are then all that is painted (none
  // paints nothing). A view that narrows must count those parts as painted from then on.
  virtual ChangedParts ChangedArea(const Rect& client) { return {{client, Rect{}}}; }

 protected:
  // The erase of the window class: fills the area being painted with ClassBackground().
  bool DefaultEraseBkgnd(Dc& dc);

  int SetTimer(int id, unsigned periodMs) { return host_->SetTimer(id, periodMs); }
  void KillTimer(int id) { host_->KillTimer(id); }
  void Sleep(unsigned ms) { host_->Sleep(ms); }
  void RedrawWindow(const Rect* area, unsigned flags) { host_->RedrawWindow(area, flags); }
  void SetCursor(Cursor cursor) { host_->SetCursor(cursor); }
  Rect GetClientRect() const { return host_->ClientRect(); }

 private:
  ViewHost* host_ = nullptr;
  Document* document_ = nullptr;
};

}  // namespace platform
