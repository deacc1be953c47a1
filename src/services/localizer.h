#pragma once
// Texts by code in the player's language (Russian, English or German). One per process;
// labels listen to `ChoseLanguage` and fetch their text again when it fires.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/service_event.h"

namespace triptych {

enum class Languages { ru = 0, en = 1, de = 2 };

// One row of the translation table.
struct LocalizeElement {
  std::string textCode;
  std::string ru;
  std::string en;
  std::string de;
};

class Localizer {
 public:
  static constexpr std::string_view kLanguageKey = "Language";
  static constexpr int kDefaultLanguage = static_cast<int>(Languages::en);

  // The live instance, or nullptr before one is created.
  static Localizer* Instance();
  // Becomes the instance and applies the stored language; when one exists already, the
  // existing one is kept and returned.
  static Localizer& Create(std::vector<LocalizeElement> elements);
  // Reads every *.json table of `folder` (see LoadTables) and creates the instance from it.
  static Localizer& CreateFromFolder(const std::string& folder);
  // The same from "texts" in the game's content folder.
  static Localizer& CreateFromContent();
  static void Destroy();

  // Raised whenever a language is chosen.
  static ServiceEvent<> ChoseLanguage;

  // The text of `textCode` in the current language; English when that language lacks it;
  // the code itself (with a warning, once per code) when the table lacks the code or no
  // instance exists.
  static std::string GetText(std::string_view textCode);
  // GetText, then "{0}", "{1}", ... replaced by the arguments.
  static std::string GetText(std::string_view textCode, const std::vector<std::string>& args);

  // The codes asked for so far that no table has (each once, in order of the code).
  static std::vector<std::string> MissingCodes();

  // Applies i when it is 0, 1 or 2; stores i as "Language" in any case; fires ChoseLanguage.
  void ChooseLanguage(int i);
  // The stored language number.
  static int Language();
  Languages language() const { return language_; }
  const std::vector<LocalizeElement>& elements() const { return elements_; }

  // Parses one table: {"code": {"ru": "...", "en": "...", "de": "..."}, ...}. Broken input
  // gives a warning and no rows.
  static std::vector<LocalizeElement> ParseTable(std::string_view json, std::string_view source);
  // Every *.json file of the folder, in name order; a code seen twice keeps its first row.
  static std::vector<LocalizeElement> LoadTables(const std::string& folder);

 private:
  explicit Localizer(std::vector<LocalizeElement> elements);
  const std::string* Find(std::string_view textCode, Languages language) const;

  std::vector<LocalizeElement> elements_;
  std::unordered_map<std::string, std::size_t> index_;  // code -> first row
  Languages language_ = Languages::en;
};

// "{0}", "{1}", ... in `text` replaced by the arguments; other braces stay as they are.
std::string FormatText(std::string_view text, const std::vector<std::string>& args);

}  // namespace triptych
