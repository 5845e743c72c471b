// Routing of commands and of their update rules along the view, document, frame, application chain.
#include "platform/commands.h"

#include <array>

namespace platform {

std::span<const CommandEntry<DocumentCommands>> DocumentCommands::CommandTable() {
  // Static storage keeps the returned span valid after the call.
  static constexpr std::array<CommandEntry<DocumentCommands>, 1> kTable = {{
      {ID_FILE_SAVE, &DocumentCommands::OnFileSave},
  }};
  return kTable;
}

void CommandRouter::Update(CmdUI& ui) const {
  const Chain chain = chain_();
  for (CommandTarget* target : chain) {
    if (target && target->UpdateCommand(ui)) break;
  }
  // A rule that sets only the check mark, as the view's sound rules do, still leaves the enabled
  // state to the search below.
  if (ui.EnableSet()) return;
  bool bound = false;
  for (CommandTarget* target : chain) {
    if (target && target->HasHandler(ui.Id())) {
      bound = true;
      break;
    }
  }
  ui.Enable(bound);
}

bool CommandRouter::Execute(int id) const {
  CmdUI state(id);
  // An id with neither rule nor handler comes out disabled and is refused.
  Update(state);
  if (!state.Enabled()) return false;
  // The handler may sit in another target than the rule did, so the search restarts.
  for (CommandTarget* target : chain_()) {
    if (target && target->ExecuteCommand(id)) return true;
  }
  return false;
}

}  // namespace platform
