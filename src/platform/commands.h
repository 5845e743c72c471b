// Commands: their ids, the per-class tables binding them to handlers and update rules, and routing.
#pragma once

#include <functional>
#include <span>
#include <vector>

// Commands that the framework defines.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

namespace platform {

// The state of one command's user interface, as its update rule leaves it. Nothing is remembered
// from one update to the next: each update starts from a fresh object.
class CmdUI {
 public:
  explicit CmdUI(int id) : id_(id) {}
  virtual ~CmdUI() = default;

  int Id() const { return id_; }
  virtual void Enable(bool on = true) {
    enabled_ = on;
    enableSet_ = true;
  }
  virtual void SetCheck(int check = 1) {
    checked_ = check != 0;
    checkSet_ = true;
  }

  bool Enabled() const { return enabled_; }
  bool Checked() const { return checked_; }
  // Whether some rule said anything about the enabled state or the check mark.
  bool EnableSet() const { return enableSet_; }
  bool CheckSet() const { return checkSet_; }

 private:
  int id_;
  bool enabled_ = false;
  bool checked_ = false;
  bool enableSet_ = false;
  bool checkSet_ = false;
};

// Something a command can be offered to: the view, the document, the frame, the application.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Runs this target's update rule for ui.Id(); false when it has none.
  virtual bool UpdateCommand(CmdUI& ui) = 0;
  // Whether this target binds a handler to `id`.
  virtual bool HasHandler(int id) const = 0;
  // Carries out the handler bound to `id`; false when none is bound.
  virtual bool ExecuteCommand(int id) = 0;
};

// One row of a class's command table: a handler, an update rule, or both.
template <class T>
struct CommandEntry {
  int id;
  void (T::*handler)() = nullptr;
  void (T::*update)(CmdUI&) = nullptr;
};

// A target whose bindings are one table of T's own members, given by `static T::CommandTable()`.
template <class T>
class TableCommandTarget : public CommandTarget {
 public:
  bool UpdateCommand(CmdUI& ui) override {
    const CommandEntry<T>* entry = Find(ui.Id(), &CommandEntry<T>::update);
    if (!entry) return false;
    (static_cast<T&>(*this).*(entry->update))(ui);
    return true;
  }
  bool HasHandler(int id) const override { return Find(id, &CommandEntry<T>::handler) != nullptr; }
  bool ExecuteCommand(int id) override {
    const CommandEntry<T>* entry = Find(id, &CommandEntry<T>::handler);
    if (!entry) return false;
    (static_cast<T&>(*this).*(entry->handler))();
    return true;
  }

 private:
  template <class Member>
  static const CommandEntry<T>* Find(int id, Member CommandEntry<T>::*which) {
    for (const CommandEntry<T>& entry : T::CommandTable()) {
      if (entry.id == id && entry.*which) return &entry;
    }
    return nullptr;
  }
};

// The document's stop in the chain. Its one command is Save, and a document that has no content
// has nothing to write, so Save does nothing.
class DocumentCommands : public TableCommandTarget<DocumentCommands> {
 public:
  static std::span<const CommandEntry<DocumentCommands>> CommandTable();
  void OnFileSave() {}
};

// Offers commands along a chain of targets, first to last; the first that binds a command handles it.
class CommandRouter {
 public:
  using Chain = std::vector<CommandTarget*>;
  // `chain` is asked afresh for each command, so targets created later (the view) take part.
  explicit CommandRouter(std::function<Chain()> chain) : chain_(std::move(chain)) {}

  // Runs the first update rule that the chain has for ui.Id(). When no rule says whether the
  // command is enabled, it is enabled exactly when some target binds a handler to it.
  void Update(CmdUI& ui) const;
  // Carries out `id`, but only when its update rule leaves it enabled: whatever sent it, a command
  // that its rule disables is never carried out. True when a handler ran.
  bool Execute(int id) const;

 private:
  std::function<Chain()> chain_;
};

}  // namespace platform
