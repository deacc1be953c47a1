// JSON mapping of Version, Statistic and DialoguesData.

#include "formats/json_records.h"

#include <nlohmann/json.hpp>

namespace triptych {
namespace {

// Reads j[key] into out when present; a present key must have the right type.
template <class T>
void Optional(const nlohmann::json& j, const char* key, T& out) {
  // Looking up a key in a value that is not an object just finds nothing, so without this check a
  // text such as [1] would read as an all-default record.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
  const auto it = j.find(key);
  // An explicit null counts as a missing key and keeps the default.
  if (it == j.end() || it->is_null()) return;
  it->get_to(out);
}

}  // namespace

// A braced list of pairs that each start with a string becomes a JSON object, not an array.
void to_json(nlohmann::json& j, const Version& v) { j = {{"version", v.version}}; }
void from_json(const nlohmann::json& j, Version& v) { Optional(j, "version", v.version); }

void to_json(nlohmann::json& j, const LevelStatistic& v) {
  j = {{"Name", v.Name}, {"Attempts", v.Attempts}, {"Wins", v.Wins}, {"Loses", v.Loses}};
}
void from_json(const nlohmann::json& j, LevelStatistic& v) {
  Optional(j, "Name", v.Name);
  Optional(j, "Attempts", v.Attempts);
  Optional(j, "Wins", v.Wins);
  Optional(j, "Loses", v.Loses);
}

void to_json(nlohmann::json& j, const Statistic& v) { j = {{"Stats", v.Stats}}; }
// Each array element goes through from_json for LevelStatistic, so a wrong type inside one element
// fails the whole read.
void from_json(const nlohmann::json& j, Statistic& v) { Optional(j, "Stats", v.Stats); }

void to_json(nlohmann::json& j, const DialogueData& v) {
  j = {{"texts", v.texts}, {"isRight", v.isRight}, {"character", v.character}};
}
void from_json(const nlohmann::json& j, DialogueData& v) {
  Optional(j, "texts", v.texts);
  Optional(j, "isRight", v.isRight);
  Optional(j, "character", v.character);
}

void to_json(nlohmann::json& j, const DialoguesData& v) { j = {{"data", v.data}}; }
void from_json(const nlohmann::json& j, DialoguesData& v) { Optional(j, "data", v.data); }

template <class T>
bool ParseJsonRecord(std::string_view text, T& out, std::string* error) {
  try {
    // A type error can come after some members were already read, so they go into a local and out
    // changes once everything has succeeded.
    T value{};
    nlohmann::json::parse(text.begin(), text.end()).get_to(value);
    out = std::move(value);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // The base class covers syntax errors from parse and type errors from the from_json functions
    // alike.
    if (error != nullptr) *error = e.what();
    return false;
  }
}

template <class T>
std::string ToJsonText(const T& value) {
  // Indent -1 gives a single line, false leaves non-ASCII text unescaped, and replace writes
  // U+FFFD for invalid UTF-8, where the default handler would throw.
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The root records are instantiated here; LevelStatistic and DialogueData are converted as their
// elements.
template bool ParseJsonRecord<Version>(std::string_view, Version&, std::string*);
template bool ParseJsonRecord<Statistic>(std::string_view, Statistic&, std::string*);
template bool ParseJsonRecord<DialoguesData>(std::string_view, DialoguesData&, std::string*);
template std::string ToJsonText<Version>(const Version&);
template std::string ToJsonText<Statistic>(const Statistic&);
template std::string ToJsonText<DialoguesData>(const DialoguesData&);

}  // namespace triptych
