#pragma once
// Builders shared by the painting, gallery and customization screens: localized labels,
// buttons and the popup frame, in the layout of the game's windows.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace triptych {
class PrettyFiller;
}

namespace triptych::meta_ui {

// The navigation bar's band covers the canvas below y 1690; a list that scrolls under it
// keeps this much room below its last row, so that the row ends in sight above the bar.
constexpr float kBarClearance = 1920 - 1690 + 30;

// A label of a text code that follows the chosen language and shrinks to fit its rect.
engine::Text& Localized(engine::Scene& scene, engine::Transform* parent, const std::string& code,
                        engine::Vec2 at, engine::Vec2 size, float fontSize,
                        engine::Color color = engine::Color::White(), float outline = 3,
                        std::vector<std::string> args = {});

// A sprite button with a localized one-line label; plays the tap sound, then `onClick`.
engine::GameObject& Button(engine::Scene& scene, engine::Transform* parent, const char* name,
                           const std::string& sprite, const std::string& code, engine::Vec2 at,
                           engine::Vec2 size, std::function<void()> onClick, float fontSize = 52);

// A round icon button (close cross, back) that plays the tap sound, then `onClick`.
engine::GameObject& IconButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, engine::Vec2 at, float size,
                               std::function<void()> onClick);

struct Popup {
  engine::GameObject* root;   // the dim background, hidden until opened
  engine::GameObject* panel;  // the panel that scales in
  engine::Transform* body;    // where the contents go (panel-centred coordinates)
};
// A popup over a dim background: rounded panel `size` at canvas point `at`, title ribbon.
Popup MakePopup(engine::Scene& scene, engine::Transform* parent, const char* name,
                const std::string& titleCode, engine::Vec2 at, engine::Vec2 size);

// A section screen over `canvas`: the full-screen background `name`, which takes the taps,
// and its "Content", laid out in canvas pixels from the screen's top-left corner.
struct Screen {
  engine::GameObject* root;
  engine::Transform* content;
};
Screen MakeScreen(engine::Scene& scene, engine::Transform* canvas, const char* name);

// A progress bar: a light rounded track "Bar" of `size` and its green "Fill", `inset` pixels
// smaller each way, moved by the PrettyFiller on the track.
PrettyFiller& ProgressBar(engine::Scene& scene, engine::Transform* parent, engine::Vec2 at,
                          engine::Vec2 size, float inset = 12);

// A list that scrolls: the clear viewport `name` (centre `at`, `size`), which takes the
// drags, and its "Content", hung from the viewport's top edge at its left corner (`pivotX` 0)
// or its middle (0.5). The caller gives the content its height.
engine::Transform& ScrollList(engine::Scene& scene, engine::Transform* parent, const char* name,
                              engine::Vec2 at, engine::Vec2 size, float pivotX = 0);

// The screen header: a purple band with a title and a close cross ("Close") at the right. An
// empty `titleCode` leaves the title's text to the caller.
engine::Text& Header(engine::Scene& scene, engine::Transform* parent, const std::string& titleCode,
                     std::function<void()> onClose);

// The counter at the header's left: a dark chip `chipName` with the icon `iconName` (`sprite`,
// `iconSide` pixels square) and the amount.
struct Counter {
  engine::GameObject* icon;
  engine::Text* amount;
};
Counter HeaderCounter(engine::Scene& scene, engine::Transform* parent, const char* chipName,
                      const char* iconName, const std::string& sprite, float iconSide);

}  // namespace triptych::meta_ui
