#pragma once
// Reads the level file of the current level, picks the variant by the level's failed
// attempts, builds its first stage and each further one when the previous is cleared, and
// announces the final win after the last.

#include <optional>
#include <string>

#include "core/listener_slot.h"
#include "formats/level_records.h"
#include "platform/core/connection.h"

namespace triptych {

class CardsCreator;
class GameManager;
class LevelContext;
class LevelServices;
class MapCreator;

class Loader {
 public:
  Loader(LevelContext& context, LevelServices* services, MapCreator* mapCreator,
         CardsCreator* cardsCreator, GameManager* gameManager);
  ~Loader();
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  // Reads "Data/base{level}.level" under the data folder.
  void StartGame();
  // Same from records already in memory (a downloaded or generated level).
  void StartGame(const ExportInfo& level);
  bool Load();
  void LoadMap(const FullInfo& info);
  void LoadUI();
  void LoadNext();
  void ShuffleCards(int prob);

  // The variant for `attempts` failed attempts (the last one once they run out).
  static int ChooseVariant(const ExportInfo& level, int attempts);
  static std::string LevelPath(const std::string& dataFolder, int level);
  static int LevelsCount(const std::string& dataFolder);

  // Largest stage that is built: cells per grid side, tray slots, tiles (stacks counted
  // tile by tile), distance between the deepest and the top-most file layer.
  static constexpr int kMaxGridSide = 64;
  static constexpr int kMaxTraySlots = 64;
  static constexpr int kMaxStageTiles = 4096;
  static constexpr int kMaxLayerSpread = 1024;

  // Whether a stage can be built: a grid, and sizes within the limits above. Every stage
  // of a level is checked before its first one is built, and before a downloaded level
  // file is stored.
  static bool StageUsable(const FullInfo& info);

  bool Loaded() const { return loaded_; }

  FinalInfo LevelInfo;
  int exportLevelCount = 0;

 private:
  bool Choose(const ExportInfo& level);
  bool Build();

  LevelContext& context_;
  LevelServices* services_;
  MapCreator* mapCreator_;
  CardsCreator* cardsCreator_;
  GameManager* gameManager_;
  bool loaded_ = false;
  engine::ScopedConnection wonSubscription_;
};

}  // namespace triptych
