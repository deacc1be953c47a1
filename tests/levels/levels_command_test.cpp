// `triptych levels` as it is used on level files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formats/format.h"
#include "stage_fixtures.h"

namespace triptych::levelgen {
namespace {

using testing::BuriedReshufflableStage;
using testing::OneStageLevel;

// The arguments pass through a shell, so callers put single quotes around paths themselves. If the
// pipe cannot be opened, the result is empty and `status` keeps the value the caller gave it.
std::string Triptych(const std::string& args, int* status = nullptr) {
  const std::string command =
      std::string("'") + TRIPTYCH_BINARY_DIR + "/src/triptych' " + args + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // Output is drained to its end before pclose, because closing early could break the program
    // off in the middle of a write. What comes back is the raw wait status, so it is good for a
    // comparison with zero but is not the exit code.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int s = pclose(pipe);
    if (status) *status = s;
  }
  return output;
}

TEST(LevelsSolveCommand, LaterDealsOfAReshuffledStageAreReshuffled) {
  const FullInfo s = BuriedReshufflableStage();
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("triptych_solve_" + std::to_string(::getpid()) + ".level");
  const std::vector<std::uint8_t> bytes = Format::ToByteArray(OneStageLevel(s));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the command opens the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string out = Triptych("levels solve '" + file.string() + "' --deals 12");
  std::filesystem::remove(file);
  // Six single tiles and a stack of three make the nine. Deal 0 has the stored faces, which cannot
  // be won, so a winnable line can only come from a later, reshuffled deal.
  EXPECT_NE(out.find("deal 0: 9 tiles, no winning order exists"), std::string::npos) << out;
  EXPECT_NE(out.find(", winnable,"), std::string::npos) << out;
}

TEST(LevelsGenerateCommand, AReportThatCannotBeWrittenFailsTheRun) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("triptych_generate_" + std::to_string(::getpid()));
  int status = 0;
  const std::string log =
      Triptych("levels generate --plan '" + std::string(TRIPTYCH_SOURCE_DIR) +
                   "/assets/levels/plan.json' --count 1 --out '" + out.string() + "' --report '" +
                   (out / "no such folder" / "rates.json").string() + "'",
               &status);
  std::filesystem::remove_all(out);
  EXPECT_NE(status, 0) << log;
}

}  // namespace
}  // namespace triptych::levelgen
