// Part covers for previews.

#include "painting/picture_covers.h"

#include <algorithm>
#include <vector>

#include "core/sprite_source.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace triptych {

// Rebuilds a preview's covers by removing the parent's children and placing one scaled image over
// each part whose index is missing from the picture's progress. The covers do not follow later
// progress, so it has to be called again after a change.
void PictureCovers::Build(engine::Scene& scene, engine::Transform& parent,
                          const PictureScriptable& picture, float size) {
  // Walks a copy of the list, as destroying a child may change the original.
  for (engine::Transform* child : std::vector<engine::Transform*>(parent.children()))
    child->gameObject().Destroy();
  const PictureTemplate* t = picture.PaintPrefab;
  if (t == nullptr || t->width <= 0) return;
  const float s = size / float(t->width);
  const std::vector<int>& painted = picture.ActualInfo();
  for (int i = 0; i < t->PointCount(); ++i) {
    if (std::find(painted.begin(), painted.end(), i) != painted.end()) continue;
    const PartGeometry& g = t->parts[size_t(i)];
    engine::GameObject& cover = scene.CreateObject("Cover", &parent);
    const float w = float(g.w), h = float(g.h);
    // From corner pixels to centred positions: for a 720 pixel template at size 180, x 0 and w 72
    // give (0 + 36 - 360) * 0.25 = -81.
    cover.transform().localPosition = {(float(g.x) + w / 2.0f - float(t->width) / 2.0f) * s,
                                       (float(g.y) + h / 2.0f - float(t->height) / 2.0f) * s};
    cover.transform().size = {w * s, h * s};
    auto& image = cover.AddComponent<engine::Image>();
    image.sprite = SpriteSource::Get(scene, t->PartSprite(i));
    image.raycastTarget = false;
  }
}

}  // namespace triptych
