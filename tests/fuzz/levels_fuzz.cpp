// libFuzzer target for decoded levels: whatever a level file holds, the game's loader
// builds it on a real board or refuses it, and the level validator reports on it, without
// a crash, a hang or a huge allocation.

#include <cstdint>
#include <vector>

#include "core/level_board.h"
#include "core/levelgen/level_validator.h"
#include "formats/format.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (engine::log::SetQuiet(true), true);
  (void)quiet;
  const std::vector<std::uint8_t> data(bytes, bytes + size);
  triptych::ExportInfo level;
  if (!triptych::Format::TryFromByteArray(data, level)) return 0;
  {
    triptych::LevelServices services;
    triptych::LevelBoard board(services);
    board.loader.StartGame(level);
  }
  triptych::levelgen::ValidateOptions options;
  options.deals = 2;
  options.budget = 20'000;
  options.threads = 1;
  (void)triptych::levelgen::CheckLevel(1, level, options);
  return 0;
}
