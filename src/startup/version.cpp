// Reading and writing the level versions record.
#include "startup/version.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace triptych {

// Turns the level versions record into JSON text and back. Parse checks the outer shape first and
// then each element, leaving at the first fault, so a caller gets a complete record or none.
std::string Version::Path() { return std::string(VERSION_FOLDER) + "/version.json"; }

std::optional<Version> Version::Parse(std::string_view text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<Version> {
    if (error) *error = why;
    return std::nullopt;
  };
  // With exceptions switched off, bad text comes back as a discarded value, which has to be tested
  // before anything else.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return fail("not JSON");
  if (!json.is_object()) return fail("not a JSON object");
  const auto field = json.find("version");
  if (field == json.end() || !field->is_array()) return fail("no \"version\" array");
  if (field->size() > kMaxLevels)
    return fail("more than " + std::to_string(kMaxLevels) + " levels");
  Version out;
  out.version.reserve(field->size());
  for (const nlohmann::json& element : *field) {
    // The number's written form counts: 3 passes, while 3.0 is a float and is refused.
    if (!element.is_number_integer()) return fail("a version that is not a whole number");
    const auto value = element.get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return fail("a version out of range");
    out.version.push_back(static_cast<int>(value));
  }
  return out;
}

std::string Version::ToJson() const { return nlohmann::json{{"version", version}}.dump(); }

}  // namespace triptych
