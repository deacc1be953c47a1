// The painting fixture: player folder, catalogue and a clean current picture.

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "painting/current_paint.h"
#include "painting/picture_catalogue.h"
#include "painting/section_links.h"
#include "painting_fixture.h"
#include "platform/io/files.h"
#include "platform/log.h"

namespace triptych::testing {
namespace {

// Gives each painting test its own player folder, a catalogue loaded from JSON built here, and no
// current picture, and undoes all of it afterwards. The base fixture starts first and stops last,
// because the file service is placed on the engine in between. Picture makes one catalogue row
// whose parts are 10 by 10 squares in a line. WriteFile puts raw bytes into the player folder, so
// a test can plant a stored file before the game code reads it.
nlohmann::json Picture(const char* category, int index, int parts, int coins,
                       std::vector<int> faces) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < parts; ++i)
    list.push_back({{"x", i * 10}, {"y", 0}, {"w", 10}, {"h", 10}, {"point", {i * 10 + 5, 5}}});
  return {{"category", category}, {"index", index}, {"group", std::string("picture_") + category},
          {"width", 100},         {"height", 100},  {"coins", coins},
          {"release", 1},         {"return", 0},    {"refresh", 2},
          {"faces", faces},       {"parts", list}};
}

}  // namespace

void PaintingFixture::SetUp() {
  ServiceFixture::SetUp();
  engine::log::SetQuiet(true);
  folder = std::filesystem::temp_directory_path() /
           ("triptych_paint_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A crashed run may have left a folder of the same name, and its saved progress would leak into
  // this test.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine().SetService<engine::Files>(std::make_unique<engine::Files>(folder, folder));
  nlohmann::json doc;
  doc["categories"] = {{{"category", "ANIMALS"}, {"tile", 0}, {"chest", {{"coins", 200}}}},
                       {{"category", "LANDSCAPES"}, {"tile", 1}, {"chest", {{"coins", 250}}}}};
  // ANIMALS lists index 1 before index 0, so a row that comes out in index order was sorted by the
  // catalogue. STILLLIFE has pictures but no category entry above.
  doc["pictures"] = {Picture("ANIMALS", 1, 4, 80, {2, 3}),  Picture("ANIMALS", 0, 10, 100, {0, 1}),
                     Picture("LANDSCAPES", 0, 5, 120, {0}), Picture("STILLLIFE", 0, 3, 50, {}),
                     Picture("STILLLIFE", 1, 3, 50, {}),    Picture("STILLLIFE", 2, 3, 50, {})};
  PictureCatalogue::Instance().LoadFromJson(doc.dump(), "fixture");
  CurrentPaint::Reset();
  SectionLinks::Reset();
}

void PaintingFixture::TearDown() {
  PictureCatalogue::Instance().Clear();
  // The current picture is a pointer into the catalogue just cleared, so it must not outlive it.
  CurrentPaint::Reset();
  SectionLinks::Reset();
  std::filesystem::remove_all(folder);
  ServiceFixture::TearDown();
}

void PaintingFixture::WriteFile(const std::string& name,
                                const std::vector<std::uint8_t>& bytes) const {
  // A name may contain folders, such as Pictures/, and opening a stream does not create them.
  std::filesystem::create_directories((folder / name).parent_path());
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace triptych::testing
