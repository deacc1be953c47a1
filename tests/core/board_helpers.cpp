// Shared pieces of the board tests.

#include "board_helpers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/core_random.h"
#include "core/levelgen/level_generator.h"
#include "core/levelgen/level_plan.h"
#include "formats/format.h"
#include "platform/log.h"

namespace triptych::testing {

// Matches the whole name. Repeats count separately, since each PlaySound call adds its own entry.
int RecordingServices::Count(const std::string& sound) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

// The board already received this object as its services through the constructor; here it takes on
// three more roles. It is handed over as a bare pointer, so it has to outlive the board.
void RecordingServices::Attach(LevelBoard& board) {
  board.context.UseUI(this);
  board.context.UseCamera(this);
  board.context.UsePolicy(this);
}

CardInfo Tile(int x, int y, int layer, CardColor color, int face) {
  CardInfo c;
  c.Xpos = x;
  c.Ypos = y;
  c.layer = layer;
  c.cardColor = {color};
  c.colorNum = {face};
  return c;
}

// Tile i gets the face (BLUE, i), so a stack of 3 carries faces 0, 1 and 2 and a test can tell its
// tiles apart by Index. A count of zero or less leaves both face lists empty.
CardInfo Stack(int x, int y, int layer, Type type, int count) {
  CardInfo c;
  c.Xpos = x;
  c.Ypos = y;
  c.layer = layer;
  c.type = type;
  c.count = count;
  for (int i = 0; i < count; ++i) {
    c.cardColor.push_back(CardColor::BLUE);
    c.colorNum.push_back(i);
  }
  return c;
}

FullInfo FixedStage(int width, int height, int maxRow, std::vector<CardInfo> cards) {
  FullInfo s;
  s.cardsType = 2;
  // The order here is maxRow, height, width, which differs from the parameter order.
  s.map = {maxRow, height, width};
  s.cards = std::move(cards);
  return s;
}

ExportInfo OneVariant(std::vector<FullInfo> stages) {
  ExportInfo e;
  e.FinalInfos.push_back({std::move(stages), 0});
  return e;
}

FullInfo Row(const std::string& faces, int maxRow) {
  std::vector<CardInfo> cards;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // A tile covers 2 by 2 cells, so a step of 2 keeps neighbours from covering each other: "AAAB"
    // puts tiles at x = 0, 2, 4 and 6 on a board 8 cells wide.
    cards.push_back(Tile(static_cast<int>(2 * i), 0, 0, CardColor::GREEN, faces[i] - 'A'));
  }
  return FixedStage(static_cast<int>(2 * faces.size()), 2, maxRow, cards);
}

std::vector<std::uint8_t> ShippedLevel(int number) {
  const auto baked = std::filesystem::path(TRIPTYCH_LEVELS) / "Data" /
                     ("base" + std::to_string(number) + ".level");
  if (std::filesystem::exists(baked)) {
    std::ifstream in(baked, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::ifstream planFile(std::filesystem::path(TRIPTYCH_SOURCE_DIR) / "assets" / "levels" /
                         "plan.json");
  std::stringstream text;
  text << planFile.rdbuf();
  levelgen::LevelPlan plan;
  std::string error;
  // A plan that does not parse gives an empty result; the error text is not passed on.
  if (!levelgen::ParseLevelPlan(text.str(), plan, &error)) return {};
  levelgen::GenerateOptions options;
  options.playouts = 4;
  options.fairDeals = 2;
  options.threads = 1;
  return Format::ToByteArray(levelgen::GenerateLevel(plan, number, options).info);
}

void BoardTest::SetUp() {
  engine::log::SetQuiet(true);
  // A fixed seed lets a test that draws from the core random repeat its outcome from run to run.
  SeedCoreRandom(1234);
  board = std::make_unique<LevelBoard>(services);
  services.Attach(*board);
  GameManager::Won.Subscribe(ListenerSlot::After, [this] { ++won; });
  GameManager::FinalWon.Subscribe(ListenerSlot::After, [this] { ++finalWon; });
  GameManager::Lost.Subscribe(ListenerSlot::After, [this] { ++lost; });
  Lower::CardRemoved.Subscribe(ListenerSlot::After, [this] { ++removed; });
}

// Ends the board while the services it was given and the counters its listeners change are still
// alive.
void BoardTest::TearDown() { board.reset(); }

// A failed ASSERT leaves only this helper; the calling test carries on after it.
void BoardTest::Start(const ExportInfo& level) {
  board->loader.StartGame(level);
  ASSERT_TRUE(board->loader.Loaded());
  board->gameManager.SetCardsStart();
  board->gameManager.InitInput();
  Advance(GameManager::START_DELAY);
  ASSERT_EQ(GameManager::GameState, State::Playing);
}

Card* BoardTest::Record(int i) {
  // Tiles are listed per record: the stack's upper tiles first, then the record's own.
  const auto& stage =
      board->loader.LevelInfo.finalInfo[static_cast<std::size_t>(board->gameManager.CurrentLevel)];
  // Adds up the tiles of records 0 to i, so the last one added is record i's own. With counts 3
  // and 1, record 0 is at index 2 and record 1 at index 3. A count below 1 still stands for one
  // tile.
  std::size_t at = 0;
  for (int r = 0; r <= i; ++r) {
    at += static_cast<std::size_t>(std::max(1, stage.cards[static_cast<std::size_t>(r)].count));
  }
  return board->creator.Cards.at(at - 1);
}

// Taken tiles stay in creator.Cards and are not filtered out here.
std::vector<Card*> BoardTest::WithFace(CardColor color, int face) {
  std::vector<Card*> found;
  for (Card* c : board->creator.Cards) {
    if (c->FaceColor() == color && c->Index == face) found.push_back(c);
  }
  return found;
}

// Letters come from Index alone, so tiles of different colours with the same number look alike.
std::string BoardTest::TrayFaces() const {
  std::string s;
  for (const Card* c : board->lower.Cards) {
    s += static_cast<char>('A' + c->Index);
  }
  return s;
}

}  // namespace triptych::testing
