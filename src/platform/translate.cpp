// The texts' lookup, through the translations of the back end that loaded a language.
#include "platform/translate.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<TranslateFunction> g_lookup{nullptr};
}  // namespace

void SetTranslateFunction(TranslateFunction lookup) { g_lookup.store(lookup); }

std::string Translate(const char* context, const char* source) {
  const TranslateFunction lookup = g_lookup.load();
  return lookup ? lookup(context, source) : std::string(source);
}

}  // namespace platform
