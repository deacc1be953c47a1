#pragma once
// The rows of a settings panel, for every screen that has one (the main screen's pause and
// settings windows, the endless pause): music volume with the track's title and its
// previous and next buttons, effect volume, vibration, language and, where asked, the
// automatic level downloads. Each row is a label at the left and its control at the right;
// all of them follow the player's language and store what the player sets at once.

#include <functional>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class ChoseLanguage;
class CustomButton;
class CustomSlider;
class MusicSettings;

namespace ui {

inline constexpr float kSettingsRow = 98;  // from one row's centre to the next

struct SettingsControls {
  engine::GameObject* root = nullptr;
  MusicSettings* music = nullptr;
  CustomSlider* musicSlider = nullptr;
  CustomSlider* effectsSlider = nullptr;
  CustomButton* vibration = nullptr;
  ChoseLanguage* language = nullptr;
  CustomButton* downloads = nullptr;  // null without the downloads row
  float height = 0;                   // from the first row's centre to the last one's
};

// Builds the rows on `panel` (panel-centred coordinates, a panel 900 px wide or more), the
// first row's centre at y = `top`.
SettingsControls BuildSettingsControls(engine::Scene& scene, engine::Transform* panel, float top,
                                       bool withDownloads);

// The support and privacy links side by side under the rows, centred at y = `y`.
void BuildSettingsLinks(engine::Scene& scene, engine::Transform* panel, float y,
                        std::function<void()> support, std::function<void()> privacy);

// The controls alone, for panels of their own layout.
CustomSlider& BuildSlider(engine::Scene& scene, engine::Transform* parent, const char* name,
                          engine::Vec2 at, float width);
CustomButton& BuildSwitch(engine::Scene& scene, engine::Transform* parent, const char* name,
                          engine::Vec2 at);

}  // namespace ui
}  // namespace triptych
