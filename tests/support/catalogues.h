// The languages the repository has catalogues for, read from translations/ without Qt, so that
// test suites can be instantiated over them before any Qt object exists.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// "de", "pt_BR", ..., sorted; GLOWTRACE_TRANSLATIONS_DIR is the test binary's path to translations/.
inline std::vector<std::string> CatalogueCodes() {
  std::vector<std::string> codes;
  const std::string prefix = "glowtrace_", suffix = ".ts";
  for (const auto& entry : std::filesystem::directory_iterator(GLOWTRACE_TRANSLATIONS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
      codes.push_back(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

// English (the empty code) and then every catalogue's language.
inline std::vector<std::string> EnglishAndCatalogueCodes() {
  std::vector<std::string> codes = CatalogueCodes();
  codes.insert(codes.begin(), std::string());
  return codes;
}

// A test name for a language code: "en" for English.
struct LanguageName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.empty() ? "en" : info.param;
  }
};
