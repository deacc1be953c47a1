// Texts by code in the chosen language, read from the JSON translation tables.

#include "services/localizer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/io/file_io.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Holds one process-wide table of texts and answers lookups by code. The Create functions load
// rows from JSON files, index them by code and apply the stored language; ChooseLanguage switches
// it and fires ChoseLanguage. GetText goes from the current language to English and then to the
// code itself, so a caller gets something to show even without an instance. Warned codes and the
// event live outside the instance and survive Destroy.
std::unique_ptr<Localizer>& Slot() {
  static std::unique_ptr<Localizer> instance;
  return instance;
}

// Codes already reported as missing, so a label redrawn every frame warns only once.
std::set<std::string, std::less<>>& WarnedCodes() {
  static std::set<std::string, std::less<>> codes;
  return codes;
}

void WarnMissing(std::string_view code) {
  if (WarnedCodes().insert(std::string(code)).second) {
    engine::log::Warning("localizer: no text for code \"" + std::string(code) + "\"");
  }
}

const std::string& TextIn(const LocalizeElement& e, Languages language) {
  switch (language) {
    case Languages::ru:
      return e.ru;
    case Languages::de:
      return e.de;
    // English shares the final return, which also serves a value outside the enumeration.
    case Languages::en:
      break;
  }
  return e.en;
}

}  // namespace

ServiceEvent<> Localizer::ChoseLanguage;

Localizer::Localizer(std::vector<LocalizeElement> elements) : elements_(std::move(elements)) {
  // emplace leaves an existing key alone, so a repeated code keeps its first row. Positions stay
  // valid because the rows do not change after construction.
  for (std::size_t i = 0; i < elements_.size(); ++i) index_.emplace(elements_[i].textCode, i);
}

Localizer* Localizer::Instance() { return Slot().get(); }

Localizer& Localizer::Create(std::vector<LocalizeElement> elements) {
  if (Slot()) return *Slot();
  Slot().reset(new Localizer(std::move(elements)));
  // Runs once the slot is filled, so listeners woken by the event already find the instance.
  Slot()->ChooseLanguage(Language());
  return *Slot();
}

Localizer& Localizer::CreateFromFolder(const std::string& folder) {
  // Tested here as well as in Create, to avoid reading the files when their rows would be thrown
  // away.
  if (Slot()) return *Slot();
  return Create(LoadTables(folder));
}

Localizer& Localizer::CreateFromContent() {
  const std::string content = platform_access::ContentFolder();
  if (content.empty()) {
    engine::log::Warning("localizer: no content folder; texts show their codes");
    return Create({});
  }
  return CreateFromFolder(content + "/texts");
}

void Localizer::Destroy() { Slot().reset(); }

int Localizer::Language() { return platform_access::GetInt(kLanguageKey, kDefaultLanguage); }

// A number outside 0 to 2, say 7, leaves the current language as it was but is still stored and
// announced. The event comes last so that listeners read the new language.
void Localizer::ChooseLanguage(int i) {
  if (i >= 0 && i <= 2) language_ = static_cast<Languages>(i);
  platform_access::SetInt(kLanguageKey, i);
  ChoseLanguage.Invoke();
}

// An empty text counts as missing, which is what triggers the fallback in GetText. The pointer
// refers into elements_ and is good only while the instance lives.
const std::string* Localizer::Find(std::string_view textCode, Languages language) const {
  auto it = index_.find(std::string(textCode));
  if (it == index_.end()) return nullptr;
  const std::string& text = TextIn(elements_[it->second], language);
  return text.empty() ? nullptr : &text;
}

std::vector<std::string> Localizer::MissingCodes() {
  return {WarnedCodes().begin(), WarnedCodes().end()};
}

std::string Localizer::GetText(std::string_view textCode) {
  const Localizer* self = Instance();
  // Without an instance the code is returned and not recorded as missing.
  if (self == nullptr) return std::string(textCode);
  if (const std::string* text = self->Find(textCode, self->language_)) return *text;
  if (const std::string* text = self->Find(textCode, Languages::en)) return *text;
  WarnMissing(textCode);
  return std::string(textCode);
}

std::string Localizer::GetText(std::string_view textCode, const std::vector<std::string>& args) {
  return FormatText(GetText(textCode), args);
}

std::vector<LocalizeElement> Localizer::ParseTable(std::string_view json, std::string_view source) {
  std::vector<LocalizeElement> rows;
  // The false argument turns off exceptions, so malformed JSON comes back as a discarded value to
  // test.
  const nlohmann::json table = nlohmann::json::parse(json, nullptr, false);
  if (table.is_discarded() || !table.is_object()) {
    engine::log::Warning("localizer: " + std::string(source) + " is not a JSON object of texts");
    return rows;
  }
  for (const auto& [code, texts] : table.items()) {
    if (!texts.is_object()) {
      engine::log::Warning("localizer: " + std::string(source) + ": entry \"" + code +
                           "\" is not an object");
      continue;
    }
    LocalizeElement row{code, {}, {}, {}};
    // A language that is absent or not a string leaves its field empty, and Find then treats it as
    // missing.
    auto take = [&](const char* lang, std::string& into) {
      auto it = texts.find(lang);
      if (it != texts.end() && it->is_string()) into = it->get<std::string>();
    };
    take("ru", row.ru);
    take("en", row.en);
    take("de", row.de);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<LocalizeElement> Localizer::LoadTables(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code overload, a folder that cannot be opened gives an empty loop and sets ec
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  if (ec || files.empty()) {
    engine::log::Warning("localizer: no translation tables in " + folder);
    return {};
  }
  // Directory order is unspecified; sorting makes the winner of a duplicate predictable. If a.json
  // and b.json both define a code, the row from a.json stays.
  std::sort(files.begin(), files.end());
  std::vector<LocalizeElement> all;
  std::set<std::string, std::less<>> seen;
  for (const auto& path : files) {
    const engine::FileRead read = engine::ReadFile(path);
    if (!read) {
      engine::log::Warning("localizer: " + read.error);
      continue;
    }
    for (auto& row : ParseTable(read.Text(), path.filename().string())) {
      if (seen.insert(row.textCode).second) all.push_back(std::move(row));
    }
  }
  return all;
}

// With arguments "3" and "9", "{0} of {1}" becomes "3 of 9", while "{2}" has no argument and stays
// as written. In "{{0}" the first brace fails the digit test and is copied, then "{0}" is
// replaced.
std::string FormatText(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const std::size_t close = text.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view digits = text.substr(i + 1, close - i - 1);
        // Three digits at most keeps std::stoul from overflowing and throwing.
        if (digits.size() <= 3 && std::all_of(digits.begin(), digits.end(), ::isdigit)) {
          const std::size_t n = std::stoul(std::string(digits));
          if (n < args.size()) {
            out += args[n];
            // Skips to the closing brace, so inserted text is not scanned again and a "{1}" inside
            // an argument stays literal.
            i = close;
            continue;
          }
        }
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace triptych
