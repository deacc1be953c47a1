// Start-up of the file and network side: data folder, log file, store, offline defaults.

#include "platform/io/io_services.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "temp_dir.h"

namespace {

TEST(IoServicesTest, StartPreparesTheDataFolderLogAndStore) {
  engine::log::SetQuiet(true);
  iotest::TempDir dir;
  engine::IoOptions options;
  options.dataDir = (dir.Path() / "new" / "data").string();
  options.contentDir = dir.Path() / "content";
  options.configFile = dir.Path() / "no-config.json";
  {
    auto io = engine::IoServices::Start(options);
    ASSERT_TRUE(io->paths.dataDirReady);
    EXPECT_EQ(io->paths.logFile, dir.Path() / "new" / "data" / "triptych.log");
    EXPECT_FALSE(io->settings->InMemory());
    EXPECT_EQ(io->settings->Path(), (dir.Path() / "new" / "data" / "settings.db").string());
    EXPECT_FALSE(io->cloud->Available());  // no configuration: offline
    EXPECT_TRUE(io->files->Data().WriteAtomicText("Version/version.json", "{}"));
    io->settings->SetInt("FIRST_TIME", 0);
    engine::log::Warning("io start-up test line");
    engine::log::SetFile("");
  }
  std::ifstream log(dir.Path() / "new" / "data" / "triptych.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("io start-up test line"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "new" / "data" / "settings.db"));

  // A data folder that cannot exist (a file is in the way): still a working, memory-only run.
  iotest::WriteRaw(dir.Path() / "blocker", "x");
  options.dataDir = (dir.Path() / "blocker" / "data").string();
  auto io = engine::IoServices::Start(options);
  EXPECT_FALSE(io->paths.dataDirReady);
  EXPECT_TRUE(io->settings->InMemory());
  EXPECT_TRUE(io->settings->SetInt("k", 1));
  engine::log::SetFile("");
}

}  // namespace
