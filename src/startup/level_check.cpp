// Decoding and checking a level file.
#include "startup/level_check.h"

#include "core/loader.h"
#include "formats/format.h"

namespace triptych {

// Turns the bytes of a level file into a record and refuses it at the first fault found, from the
// encoding down to the single stage, with one reason handed back as text.
std::optional<ExportInfo> LevelCheck::Decode(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<ExportInfo> {
    if (error) *error = why;
    return std::nullopt;
  };
  ExportInfo level;
  std::string why;
  if (!Format::TryFromByteArray<ExportInfo>(bytes, level, &why)) return fail("unreadable: " + why);
  if (level.FinalInfos.empty()) return fail("it has no variants");
  for (std::size_t v = 0; v < level.FinalInfos.size(); ++v) {
    const FinalInfo& variant = level.FinalInfos[v];
    if (variant.finalInfo.empty())
      return fail("variant " + std::to_string(v + 1) + " has no stages");
    // Indices are reported from 1: s = 0 in v = 1 gives "stage 1 of variant 2 cannot be built".
    for (std::size_t s = 0; s < variant.finalInfo.size(); ++s) {
      if (!Loader::StageUsable(variant.finalInfo[s]))
        return fail("stage " + std::to_string(s + 1) + " of variant " + std::to_string(v + 1) +
                    " cannot be built");
    }
  }
  return level;
}

}  // namespace triptych
