// Reading the configuration file and overrides, and the typed getters over them.

#include "platform/io/config.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/io/file_io.h"
#include "platform/log.h"

namespace engine {

namespace {

// Merges a JSON settings file with key=value overrides and answers typed lookups with a fallback.
// Load begins with an empty object and replaces it only once the file has parsed as an object, so
// a failed read still leaves a usable Config that takes overrides. Overrides are stored as text,
// which is why the typed getters accept strings beside native JSON values. The parsers here must
// consume the whole text, so "42x" yields nothing and the getter returns its default.
std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Matching is case-sensitive: "True" converts to nothing and the caller's default applies.
std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  return std::nullopt;
}

// A configuration is a handful of addresses; anything bigger is not one.
constexpr std::size_t kMaxConfigBytes = 1u << 20;

void Ignore(const std::filesystem::path& file, const std::string& why) {
  log::Warning("config: " + file.string() + " " + why + "; using the offline defaults");
}

}  // namespace

std::filesystem::path Config::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "triptych" / "config.json";
  }
  const char* home = std::getenv("HOME");
  std::filesystem::path base =
      home && home[0] ? std::filesystem::path(home) : std::filesystem::path(".");
  return base / ".config" / "triptych" / "config.json";
}

Config Config::Load(const std::filesystem::path& file, const std::vector<std::string>& overrides) {
  Config config;
  const std::filesystem::path path = file.empty() ? DefaultPath() : file;
  std::error_code ec;
  // With the error_code overload a failed lookup counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    // Having no configuration file is the normal offline case; a file asked for by name
    // that is not there is worth a warning.
    if (file.empty()) {
      log::Info("config: no " + path.string() + "; playing offline with the shipped content");
    } else {
      Ignore(path, "not found");
    }
  } else if (FileRead read = ReadFile(path, kMaxConfigBytes); !read) {
    log::Warning("config: " + read.error + "; using the offline defaults");
  } else {
    nlohmann::json parsed = nlohmann::json::parse(read.bytes, nullptr, /*allow_exceptions=*/false,
                                                  /*ignore_comments=*/true);
    if (parsed.is_discarded()) {
      Ignore(path, "is not valid JSON");
    } else if (!parsed.is_object()) {
      // values_ has to stay an object, since Set() indexes it by key and the library throws for
      // that on an array or a number.
      Ignore(path, "does not hold a JSON object");
    } else {
      config.values_ = std::move(parsed);
      config.source_ = path;
    }
  }
  // Runs after the file step whatever its outcome, so overrides win over the file, and the last of
  // several for one key wins.
  for (const std::string& assignment : overrides) config.ApplyOverride(assignment);
  return config;
}

bool Config::ApplyOverride(std::string_view assignment) {
  std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    log::Warning("config: override \"" + std::string(assignment) + "\" is not key=value; ignored");
    return false;
  }
  // Splits at the first '=', so "k=a=b" stores "a=b" under "k". "k=" stores an empty text, and
  // Has("k") is then true.
  Set(assignment.substr(0, eq), assignment.substr(eq + 1));
  return true;
}

void Config::Set(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

// The pointer leads into values_, so use it before the next Set().
const nlohmann::json* Config::Find(std::string_view key) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &*it;
}

bool Config::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Config::GetString(std::string_view key, std::string_view def) const {
  const nlohmann::json* v = Find(key);
  if (v && v->is_string()) return v->get<std::string>();
  // An unquoted 42 or true in the file reads as "42" or "true"; null, arrays and objects give the
  // default.
  if (v && (v->is_number() || v->is_boolean())) return v->dump();
  return std::string(def);
}

int Config::GetInt(std::string_view key, int def) const {
  const nlohmann::json* v = Find(key);
  std::optional<long long> value;
  if (v && v->is_number_integer()) value = v->get<long long>();
  if (v && v->is_string()) value = ParseInteger(v->get_ref<const std::string&>());
  // 3000000000 fits a long long but not an int, so it gives the default rather than a truncated
  // number.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return def;
  return static_cast<int>(*value);
}

double Config::GetDouble(std::string_view key, double def) const {
  const nlohmann::json* v = Find(key);
  if (v && v->is_number()) return v->get<double>();
  if (v && v->is_string()) return ParseNumber(v->get_ref<const std::string&>()).value_or(def);
  return def;
}

bool Config::GetBool(std::string_view key, bool def) const {
  const nlohmann::json* v = Find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  // Any nonzero JSON integer is true, yet the text "2" is not a known word and gives the default.
  if (v && v->is_number_integer()) return v->get<long long>() != 0;
  if (v && v->is_string()) return ParseBool(v->get_ref<const std::string&>()).value_or(def);
  return def;
}

}  // namespace engine
