#pragma once
// The check a level file passes before it is stored: it decodes, and every stage of every
// variant is one the level screen would build. What the game would refuse to play, it
// refuses to keep.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "formats/level_records.h"

namespace triptych {

class LevelCheck {
 public:
  // The decoded level, or nothing with the reason in `error`.
  static std::optional<ExportInfo> Decode(std::span<const std::uint8_t> bytes,
                                          std::string* error = nullptr);
};

}  // namespace triptych
