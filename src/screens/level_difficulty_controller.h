#pragma once
// The difficulty window opened by the start button: the level number, the difficulty by
// its panel and background, the level's coins and paints. Its play control starts the
// level (UIManager::StartGame).

#include "core/core_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace triptych {

class LevelDifficultyLevel;

class LevelDifficultyController : public engine::Component {
 public:
  engine::Handle<LevelDifficultyLevel> EasyLevel;
  engine::Handle<LevelDifficultyLevel> MiddleLevel;
  engine::Handle<LevelDifficultyLevel> HardLevel;
  engine::Handle<engine::Image> bg;
  engine::Color bg_default = engine::Color::Hex(0x6C4AB6, 0.82f);
  engine::Color bg_medium = engine::Color::Hex(0xC9702A, 0.82f);
  engine::Color bg_hard = engine::Color::Hex(0xB83B3B, 0.82f);

  void Open();
  void OpenEasy() { OpenPanel(LevelDifficulty::EASY); }
  void OpenMiddle() { OpenPanel(LevelDifficulty::MIDDLE); }
  void OpenHard() { OpenPanel(LevelDifficulty::HARD); }
  void Close();
  void CloseEasy() { Close(); }
  void CloseMiddle() { Close(); }
  void CloseHard() { Close(); }

  bool shown() const;
  LevelDifficultyLevel* Panel(LevelDifficulty difficulty) const;

 private:
  void OpenPanel(LevelDifficulty difficulty);
};

}  // namespace triptych
