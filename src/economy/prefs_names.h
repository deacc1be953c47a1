#pragma once
// The settings-store keys of the player's amounts: each member's name is its key text, and
// each amount has the value a new player starts with.

#include <string_view>

namespace triptych {

enum class PrefsNames {
  HEARTS = 0,
  COINS = 1,
  BOUGHT_HEARTS = 2,
  RELEASE_AMOUNT = 3,
  RELEASE_LAST_AMOUNT = 4,
  REFRESH = 5,
  STARS = 6,
  PAINTS = 7,
};

// The key an amount is stored under: the member's name exactly as written.
constexpr std::string_view PrefsKey(PrefsNames name) {
  switch (name) {
    case PrefsNames::HEARTS:
      return "HEARTS";
    case PrefsNames::COINS:
      return "COINS";
    case PrefsNames::BOUGHT_HEARTS:
      return "BOUGHT_HEARTS";
    case PrefsNames::RELEASE_AMOUNT:
      return "RELEASE_AMOUNT";
    case PrefsNames::RELEASE_LAST_AMOUNT:
      return "RELEASE_LAST_AMOUNT";
    case PrefsNames::REFRESH:
      return "REFRESH";
    case PrefsNames::STARS:
      return "STARS";
    case PrefsNames::PAINTS:
      return "PAINTS";
  }
  return "";
}

// What an absent key reads as: a new player has 5 hearts and nothing else.
constexpr int PrefsDefault(PrefsNames name) { return name == PrefsNames::HEARTS ? 5 : 0; }

// The flag of a running infinite-hearts period (1 = on).
inline constexpr std::string_view kInfinityKey = "IS_INFINITY";

}  // namespace triptych
