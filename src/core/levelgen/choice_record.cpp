// Writing and reading the calibration record.

#include "core/levelgen/choice_record.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace triptych::levelgen {

namespace {

// Always 16 digits, padded with zeros. The key is stored as text because many JSON readers lose
// precision on 64-bit numbers.
std::string Hex(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::string ChoiceRecordText(const std::vector<GeneratedLevel>& levels) {
  // One level a line: the file stays readable and its diffs small.
  std::string out = "{\"generator\": " + std::to_string(kGeneratorVersion) + ", \"levels\": [\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    nlohmann::json vs = nlohmann::json::array();
    for (const VariantChoice& v : levels[i].choice.variants) {
      // The three values are read back by position, so their order is part of the format. Rates
      // keep three decimals: 0.84567 becomes 0.846.
      vs.push_back({v.candidate, v.kinder ? 1 : 0, std::round(v.rate * 1000) / 1000});
    }
    const nlohmann::json line = {
        {"level", levels[i].number}, {"key", Hex(levels[i].choice.key)}, {"variants", vs}};
    out += " " + line.dump() + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  return out + "]}\n";
}

bool ParseChoiceRecord(const std::string& text, std::vector<LevelChoice>& out, std::string* error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    std::vector<LevelChoice> levels;
    for (const auto& l : j.at("levels")) {
      const int n = l.at("level").get<int>();
      // Checked before the resize, so a bad number can neither index below the start nor demand a
      // huge vector. Levels may come in any order: level 5 first makes five entries, four of them
      // still empty.
      if (n < 1 || n > 100000) throw std::runtime_error("level number out of range");
      if (static_cast<int>(levels.size()) < n) levels.resize(n);
      LevelChoice& c = levels[n - 1];
      c.key = std::stoull(l.at("key").get<std::string>(), nullptr, 16);
      for (const auto& v : l.at("variants")) {
        c.variants.push_back({v.at(0).get<int>(), v.at(1).get<int>() != 0, v.at(2).get<double>()});
      }
    }
    // Handed over only after the whole text has parsed, so a failure leaves the caller's vector as
    // it was.
    out = std::move(levels);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return false;
}

}  // namespace triptych::levelgen
