#pragma once
// The player's small record files (picture progress, the tile style record) in the data
// folder. Writes replace the file atomically, so a crash leaves the old or the new record,
// never half of one.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace triptych::record_files {

bool Exists(std::string_view name);
// Nothing when the file is missing or unreadable (the latter with a warning).
std::optional<std::vector<std::uint8_t>> Read(std::string_view name);
// Creates missing folders; false (with a warning) when the write failed.
bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes);

}  // namespace triptych::record_files
