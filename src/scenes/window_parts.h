#pragma once
// Builders for the main screen's windows, in the one look of the game: a white panel with
// corner radius 48, a purple title ribbon, a close cross at its top right, a green main
// button at its bottom, body text in dark ink. Every text code goes through the localiser
// and shrinks to fit its rect in the longer languages (ui::Localized, ui::OneLine).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "scenes/localized_label.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace triptych::ui {

// A label whose text the code sets (numbers, level texts): it only shrinks to fit.
engine::Text& Fitted(engine::Text& label);

struct Window {
  engine::GameObject* root = nullptr;  // full-screen, shown and scaled as one
  engine::Transform* panel = nullptr;  // the white panel; children are placed on it
  engine::Text* title = nullptr;       // the ribbon's text
  engine::Image* ribbon = nullptr;
};

// A window of `size` centred `dy` below the canvas middle, titled by `titleCode` (empty:
// the code sets the title). Built hidden.
Window BuildWindow(engine::Scene& scene, engine::Transform* parent, const char* name,
                   const std::string& titleCode, engine::Vec2 size, float dy = 0);

// The close cross at the panel's top right.
engine::GameObject& CloseCross(engine::Scene& scene, const Window& window,
                               std::function<void()> onClick);

// A button with a localized one-line label.
engine::GameObject& CodeButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, const std::string& code, engine::Vec2 at,
                               engine::Vec2 size, std::function<void()> onClick,
                               float fontSize = 52);

// Body text in dark ink (wrapped, centred).
engine::Text& Body(engine::Scene& scene, engine::Transform* parent, const std::string& code,
                   engine::Vec2 at, engine::Vec2 size, float fontSize = 42,
                   std::vector<std::string> args = {});

// A picture with an amount beside or under it; returns the amount's label.
engine::Text& IconAmount(engine::Scene& scene, engine::Transform* parent, const char* name,
                         const std::string& sprite, engine::Vec2 at, float iconSize,
                         engine::Vec2 textOffset, float fontSize,
                         engine::GameObject** root = nullptr);

}  // namespace triptych::ui
