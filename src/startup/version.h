#pragma once
// The level versions: "Version/version.json" holds {"version":[...]}, element i being the
// version of level file i + 1. The data folder, the shipped content and the cloud folder
// each hold one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace triptych {

inline constexpr const char* VERSION_FOLDER = "Version";
inline constexpr const char* DATA_FOLDER = "Data";

struct Version {
  std::vector<int> version;

  // More level files than anyone ships; a longer array is refused as broken.
  static constexpr std::size_t kMaxLevels = 100000;

  // "Version/version.json".
  static std::string Path();

  // The record of a version file, or nothing with the reason in `error` for text that is
  // not an object with an array of whole numbers (an HTML page, a truncated body).
  static std::optional<Version> Parse(std::string_view text, std::string* error = nullptr);
  std::string ToJson() const;

  friend bool operator==(const Version&, const Version&) = default;
};

}  // namespace triptych
