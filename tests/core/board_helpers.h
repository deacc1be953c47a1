#pragma once
// Shared pieces of the board tests: a services stand-in that records what the rules asked
// for, small stage builders, and a fixture that owns a level board.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board_camera.h"
#include "core/boosters/booster_policy.h"
#include "core/level_board.h"
#include "core/level_ui.h"

namespace triptych::testing {

// Stands in for everything a board asks of the game and records it.
class RecordingServices : public LevelServices,
                          public LevelUI,
                          public BoardCamera,
                          public FreeBoosters {
 public:
  void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
  void Vibrate() override { ++vibrations; }
  std::string DataFolder() override { return dataFolder; }
  std::string ContentFolder() override { return contentFolder; }
  bool FreeUseSpent(Boosters b) const override { return freeSpent[static_cast<int>(b)]; }
  void SpendBooster(Boosters b, int amount) override { spent[static_cast<int>(b)] += amount; }
  void InitUI(int) override {}
  void CheckCircle(int) override {}
  void SetReturnEnabled(bool enabled) override { returnEnabled = enabled; }
  void UnlockInput() override { ++unlocks; }
  void BlockInput() override { ++blocks; }
  void ScreenStarted() override {}
  Vec3 ScreenCentre() override { return {}; }
  void SetCameraX(float x) override { cameraX = x; }
  // Makes this the board's widgets, camera and booster policy.
  void Attach(LevelBoard& board);

  int Count(const std::string& sound) const;

  std::vector<std::string> sounds;
  int vibrations = 0;
  bool freeSpent[3] = {false, false, false};
  int spent[3] = {0, 0, 0};
  bool returnEnabled = false;
  int unlocks = 0;
  int blocks = 0;
  std::string dataFolder = ".";
  std::string contentFolder;
  float cameraX = -1;
};

// A single tile at (x, y) on file layer `layer` with a fixed face.
CardInfo Tile(int x, int y, int layer, CardColor color = CardColor::GREEN, int face = 0);
// A stack of `count` tiles, all of one face unless faces are given.
CardInfo Stack(int x, int y, int layer, Type type, int count);
// A fixed-deal stage (cardsType 2, never reshuffled).
FullInfo FixedStage(int width, int height, int maxRow, std::vector<CardInfo> cards);
ExportInfo OneVariant(std::vector<FullInfo> stages);
// Open tiles side by side on one row; letter 'A' + i is the face (GREEN, i).
FullInfo Row(const std::string& faces, int maxRow = 7);

// The bytes of a shipped level file: the baked one when content is baked, otherwise the
// same level made from the level plan (fewer calibration runs, same shapes).
std::vector<std::uint8_t> ShippedLevel(int number);

// Remembers what the rules asked the picture of a tile to do.
class RecordingView : public CardView {
 public:
  void Place(Vec3 p) override { placed = p; }
  void MoveTo(Vec3 p, float seconds, Ease) override {
    moved = p;
    moveTime = seconds;
  }
  void FallIn(Vec3 from, Vec3, float d) override {
    fallFrom = from;
    delay = d;
  }
  Vec3 placed, moved, fallFrom;
  float moveTime = -1;
  float delay = -1;
};

// Owns a level board with recording services; builds a level and plays it.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the level from records, waits until play starts and enables taps.
  void Start(const ExportInfo& level);
  void StartStage(const FullInfo& stage) { Start(OneVariant({stage})); }
  void Advance(double seconds) { board->clock.Advance(seconds); }
  void Tap(Card* card) { board->Tap(card); }
  // The placed tile of the current stage made from record `i` (its own, lowest tile).
  Card* Record(int i);
  // Tiles of the current stage whose face is (color, face).
  std::vector<Card*> WithFace(CardColor color, int face);
  std::string TrayFaces() const;

  RecordingServices services;
  std::unique_ptr<LevelBoard> board;
  int won = 0;
  int finalWon = 0;
  int lost = 0;
  int removed = 0;
};

}  // namespace triptych::testing
