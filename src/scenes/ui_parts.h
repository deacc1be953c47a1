#pragma once
// Small builders for the scenes' screen objects: sprite or colour images, labels, buttons,
// in canvas pixels (y down), in the game's colours.

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace triptych::ui {

inline constexpr engine::Color kHeader = engine::Color::Hex(0x6C4AB6);
inline constexpr engine::Color kInset = engine::Color::Hex(0xF3EEF9);
inline constexpr engine::Color kInk = engine::Color::Hex(0x2D2A3E);
inline constexpr engine::Color kOutline = engine::Color::Hex(0x3A2A5A);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x3CB371);
inline constexpr engine::Color kRed = engine::Color::Hex(0xEB5757);

engine::Transform& MakeCanvas(engine::Scene& scene, const char* name, int sortingOrder);

// An image of the named sprite ("ui/panel"), or of `fallback` colour when the sprite is
// missing (content not baked): the screen stays usable either way.
engine::Image& Picture(engine::Scene& scene, engine::Transform* parent, const char* name,
                       const std::string& sprite, engine::Vec2 at, engine::Vec2 size,
                       engine::Color fallback = engine::Color::White(), float radius = 0);

engine::Image& Box(engine::Scene& scene, engine::Transform* parent, const char* name,
                   engine::Vec2 at, engine::Vec2 size, engine::Color color, float radius = 0);

// White bold text with the art outline unless told otherwise.
engine::Text& Label(engine::Scene& scene, engine::Transform* parent, const std::string& text,
                    engine::Vec2 at, engine::Vec2 size, float fontSize,
                    engine::Color color = engine::Color::White(), float outline = 3,
                    bool bold = true);

// A button of the named sprite with a label; `onClick` runs on a click. Plays nothing
// itself: handlers play their own sounds.
engine::GameObject& TextButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, const std::string& text, engine::Vec2 at,
                               engine::Vec2 size, std::function<void()> onClick);

}  // namespace triptych::ui
