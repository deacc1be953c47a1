#pragma once
// The game's JSON records: level versions ("version.json"), the bot's level statistics
// ("Stats.json") and the character dialogues ("data.json"). Keys are the member names;
// a missing key keeps the member's default, a key of the wrong type is an error.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace triptych {

// Element i is the version of level file i + 1.
struct Version {
  std::vector<std::int32_t> version;
  friend bool operator==(const Version&, const Version&) = default;
};

struct LevelStatistic {
  std::int32_t Name = 0;  // the level number
  std::int32_t Attempts = 0;
  std::int32_t Wins = 0;
  std::int32_t Loses = 0;
  friend bool operator==(const LevelStatistic&, const LevelStatistic&) = default;
};

struct Statistic {
  std::vector<LevelStatistic> Stats;
  friend bool operator==(const Statistic&, const Statistic&) = default;
};

// One dialogue: phrase i is texts[i], said by character[i], standing right when isRight[i].
struct DialogueData {
  std::vector<std::string> texts;
  std::vector<bool> isRight;
  std::vector<std::int32_t> character;
  friend bool operator==(const DialogueData&, const DialogueData&) = default;
};

struct DialoguesData {
  std::vector<DialogueData> data;  // by dialogue number
  friend bool operator==(const DialoguesData&, const DialoguesData&) = default;
};

void to_json(nlohmann::json& j, const Version& v);
void from_json(const nlohmann::json& j, Version& v);
void to_json(nlohmann::json& j, const LevelStatistic& v);
void from_json(const nlohmann::json& j, LevelStatistic& v);
void to_json(nlohmann::json& j, const Statistic& v);
void from_json(const nlohmann::json& j, Statistic& v);
void to_json(nlohmann::json& j, const DialogueData& v);
void from_json(const nlohmann::json& j, DialogueData& v);
void to_json(nlohmann::json& j, const DialoguesData& v);
void from_json(const nlohmann::json& j, DialoguesData& v);

// Parses a whole JSON text as T. False and *error (if given) on a syntax error or a value
// of the wrong type; `out` is then unchanged.
template <class T>
bool ParseJsonRecord(std::string_view text, T& out, std::string* error = nullptr);

// Compact JSON text of the record.
template <class T>
std::string ToJsonText(const T& value);

}  // namespace triptych
