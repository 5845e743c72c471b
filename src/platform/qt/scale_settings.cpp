// Scale factors out of range (a crash in Qt's backing store at -1, a window too big to end promptly
// at 100) taken out of the environment before Qt reads them.
#include "platform/qt/scale_settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/translate.h"

namespace platform {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// What the environment held, fit for one line: control characters are shown as '?'.
std::string Printable(std::string_view value) {
  std::string shown(value);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

}  // namespace

bool IsDrawableScale(std::string_view value) {
  value = Trimmed(value);
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  double factor = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, factor);
  if (error != std::errc() || stop != end) return false;
  return std::isfinite(factor) && factor >= kLowestScale && factor <= kHighestScale;
}

bool IsDrawableScreenScales(std::string_view value) {
  for (;;) {
    const std::size_t semicolon = value.find(';');
    std::string_view entry = Trimmed(value.substr(0, semicolon));
    if (!entry.empty()) {
      // A screen's name may hold '=' itself; the factor is what follows the last one, as Qt reads it.
      if (const std::size_t equals = entry.rfind('='); equals != std::string_view::npos) {
        if (equals == 0) return false;
        entry.remove_prefix(equals + 1);
      }
      if (!IsDrawableScale(entry)) return false;
    }
    if (semicolon == std::string_view::npos) return true;
    value.remove_prefix(semicolon + 1);
  }
}

void DropUndrawableScales(const std::string& program) {
  struct Setting {
    const char* name;
    bool (*drawable)(std::string_view);
  };
  for (const Setting& setting :
       {Setting{"QT_SCALE_FACTOR", &IsDrawableScale}, Setting{"QT_SCREEN_SCALE_FACTORS", &IsDrawableScreenScales}}) {
    const char* value = std::getenv(setting.name);
    // Unset and empty both leave the choice to the screen.
    if (!value || !*value || setting.drawable(value)) continue;
    std::string text =
        Translate("Startup", "ignoring %1=%2: not a scale factor the game can draw at; using the screen's own scale");
    text = FillIn(FillIn(std::move(text), "%1", setting.name), "%2", Printable(value));
    const std::string line = program + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    unsetenv(setting.name);
  }
}

}  // namespace platform
