// The dialog that asks a player with a new high score for a name.
#pragma once

#include <cstddef>
#include <string>

#include "platform/dialog.h"
#include "platform/translate.h"
#include "res/resource_ids.h"

inline constexpr int IDC_NAME_HEADER = 1000;
inline constexpr int IDC_NAME_EDIT = 1001;

// The longest name the table's 20-byte field takes while keeping four zero bytes behind it.
inline constexpr std::size_t kNameMaxChars = 16;
inline constexpr const char* kNameEntryPrompt =
    GLOWTRACE_TRANSLATE_NOOP("NameEntry", "Enter your name for your new highscore");

// The layout: a 255x57 box with no title bar, the prompt, the edit box and OK.
platform::DialogTemplate NameEntryTemplate();

// A character a name may hold: one the score file's Windows-1252 bytes can store, and not a
// control character.
bool IsNameCharacter(char32_t c);

class CNameEntryDlg : public platform::Dialog {
 public:
  explicit CNameEntryDlg(std::string prompt);
  ~CNameEntryDlg() override;

  std::string m_name;    // UTF-8; taken from the edit box on OK only
  std::string m_header;  // the prompt shown above the edit box

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};
