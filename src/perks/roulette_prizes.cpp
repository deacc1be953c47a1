// The roulette prize table: read through the one reader, checked field by field.

#include "perks/roulette_prizes.h"

#include <nlohmann/json.hpp>

#include "platform/io/file_io.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Turns the prize file into a table that is either complete or absent. FromContent finds the
// folder, Load reads the file, and Parse checks each roulette, using Amount for the numbers. The
// first problem ends the reading; its text gains the roulette's index and the file path on the way
// up and ends in one log warning.
constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr int kMaxAmount = 100000;  // a prize beyond this is a typing error
// A name's position is cast to UpgradeType in Parse, so this order must follow the enum.
constexpr const char* kPerkNames[] = {"FreeReturn", "Gold50", "FreeRefresh", "Health7",
                                      "FreeRelease"};

bool Amount(const nlohmann::json& r, const char* name, int& out, std::string& error) {
  const auto it = r.find(name);
  // A missing field is no error and leaves `out` unchanged: without "gold" the prize simply has 0
  // coins.
  if (it == r.end()) return true;
  // The range is checked as long long, before narrowing: 4294967297 is refused instead of becoming
  // 1 as an int. A number written as 5.0 is refused too, since the parser stores it as floating
  // point.
  if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kMaxAmount) {
    error = std::string("\"") + name + "\" is not a whole number from 0 to 100000";
    return false;
  }
  out = static_cast<int>(it->get<long long>());
  return true;
}

}  // namespace

// Slots reveal prizes in this order and the record restores them by count, so a new order would
// change what already opened slots show.
std::vector<RewardAmount> RoulettePrize::Rewards() const {
  std::vector<RewardAmount> rewards;
  if (goldAmount > 0) rewards.push_back({SlotReward::GOLD, goldAmount});
  if (releaseAmount > 0) rewards.push_back({SlotReward::RELEASE, releaseAmount});
  if (returnAmount > 0) rewards.push_back({SlotReward::RETURN, returnAmount});
  if (refreshAmount > 0) rewards.push_back({SlotReward::REFRESH, refreshAmount});
  return rewards;
}

std::optional<RoulettePrizes::Table> RoulettePrizes::Parse(const std::string& text,
                                                           std::string& error) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the check below
  // catches.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  const auto list = root.is_object() ? root.find("roulettes") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    error = "not an object with a \"roulettes\" array";
    return std::nullopt;
  }
  if (list->size() != UPGRADE_COUNT) {
    error = "needs one roulette per perk (5), has " + std::to_string(list->size());
    return std::nullopt;
  }
  Table table;
  // Exactly five entries and no perk twice together mean that every perk is present.
  std::array<bool, UPGRADE_COUNT> seen{};
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& r = (*list)[i];
    const std::string where = "roulette " + std::to_string(i) + ": ";
    RoulettePrize& p = table[i];
    const auto perk = r.is_object() ? r.find("perk") : r.end();
    // Stays -1 when the entry is not an object or its perk is missing, not a string or unknown.
    int kind = -1;
    if (perk != r.end() && perk->is_string()) {
      for (int k = 0; k < UPGRADE_COUNT; ++k)
        if (*perk == kPerkNames[k]) kind = k;
    }
    if (kind < 0 || seen[static_cast<std::size_t>(kind)]) {
      error = where + "\"perk\" is not one of the five perks, or names one twice";
      return std::nullopt;
    }
    seen[static_cast<std::size_t>(kind)] = true;
    p.perk = static_cast<UpgradeType>(kind);
    int slots = 0;
    if (!Amount(r, "slotsAmount", slots, error) || !Amount(r, "gold", p.goldAmount, error) ||
        !Amount(r, "release", p.releaseAmount, error) ||
        !Amount(r, "return", p.returnAmount, error) ||
        !Amount(r, "refresh", p.refreshAmount, error)) {
      error = where + error;
      return std::nullopt;
    }
    // Gold 50 and return 5 make two kinds, so 2 slots pass and 3 are refused. A missing
    // "slotsAmount" leaves 0 and is refused as well.
    const int kinds = static_cast<int>(p.Rewards().size());
    if (kinds == 0 || slots < 1 || slots > MAX_SLOTS || slots > kinds) {
      // More slots to open than prizes to show could never be claimed.
      error = where + "needs 1 to 3 slots and no more slots than prize kinds";
      return std::nullopt;
    }
    p.slotsAmount = slots;
  }
  return table;
}

std::optional<RoulettePrizes::Table> RoulettePrizes::Load(const std::filesystem::path& path,
                                                          std::string& error) {
  const engine::FileRead read = engine::ReadFile(path, kMaxBytes);
  if (!read) {
    error = read.error;
    return std::nullopt;
  }
  auto table = Parse(read.Text(), error);
  if (!table) error = path.string() + ": " + error;
  return table;
}

std::optional<RoulettePrizes::Table> RoulettePrizes::FromContent() {
  const std::string content = platform_access::ContentFolder();
  // Reported only when the folder is empty; otherwise a failing Load replaces it.
  std::string error = "no content folder";
  std::optional<Table> table;
  if (!content.empty()) table = Load(std::filesystem::path(content) / FOLDER / FILE, error);
  if (!table) engine::log::Warning("perk roulettes: " + error + "; the roulettes stay locked");
  return table;
}

}  // namespace triptych
