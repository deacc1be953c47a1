// Screen-object builders shared by the scenes.

#include "scenes/ui_parts.h"

#include "core/sprite_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace triptych::ui {

// Creates a root object with no parent. The sorting order ranks whole canvases: the start screen
// uses 0 and the lesson overlay 5, which puts the overlay above a canvas at 0.
engine::Transform& MakeCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
  engine::GameObject& canvas = scene.CreateObject(name);
  canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return canvas.transform();
}

// The base of the other image builders. The position is local to the parent. Taps are off by
// default so that decoration does not block what lies behind it; callers that need them switch
// raycastTarget on afterwards.
engine::Image& Box(engine::Scene& scene, engine::Transform* parent, const char* name,
                   engine::Vec2 at, engine::Vec2 size, engine::Color color, float radius) {
  engine::GameObject& g = scene.CreateObject(name, parent);
  g.transform().localPosition = at;
  g.transform().size = size;
  auto& image = g.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = radius;
  image.raycastTarget = false;
  return image;
}

// The image starts out white so that a sprite keeps its own colours. The fallback colour and
// radius apply only when the sprite is not found, leaving a plain rounded box of the same size and
// position.
engine::Image& Picture(engine::Scene& scene, engine::Transform* parent, const char* name,
                       const std::string& sprite, engine::Vec2 at, engine::Vec2 size,
                       engine::Color fallback, float radius) {
  engine::Image& image = Box(scene, parent, name, at, size, engine::Color::White());
  image.sprite = SpriteSource::Get(scene, sprite);
  if (image.sprite == nullptr) {
    image.color = fallback;
    image.cornerRadius = radius;
  }
  return image;
}

// Shows the text exactly as given. For translated labels, callers pass an empty string and let a
// Localized helper fill it in.
engine::Text& Label(engine::Scene& scene, engine::Transform* parent, const std::string& text,
                    engine::Vec2 at, engine::Vec2 size, float fontSize, engine::Color color,
                    float outline, bool bold) {
  engine::GameObject& g = scene.CreateObject("Label", parent);
  g.transform().localPosition = at;
  g.transform().size = size;
  auto& label = g.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.outlineWidth = outline;
  label.outlineColor = kOutline;
  return label;
}

engine::GameObject& TextButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, const std::string& text, engine::Vec2 at,
                               engine::Vec2 size, std::function<void()> onClick) {
  engine::Image& image = Picture(scene, parent, name, sprite, at, size, kGreen, 44);
  image.raycastTarget = true;
  engine::GameObject& g = image.gameObject();
  auto& button = g.AddComponent<engine::Button>();
  button.onClick.Subscribe(std::move(onClick));
  // The label is 40 narrower and 20 lower than the button, and sits 6 above its centre: a 360 by
  // 150 button gets a 320 by 130 label. Empty text gives a button without a label, so callers that
  // look for one must pass something.
  if (!text.empty()) Label(scene, &g.transform(), text, {0, -6}, {size.x - 40, size.y - 20}, 52);
  return g;
}

}  // namespace triptych::ui
