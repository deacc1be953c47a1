#pragma once
// The covers of a picture's unpainted parts over its full-colour image, as on the easel:
// what a gallery card and the picture popup show of a picture's progress.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class PictureScriptable;

struct PictureCovers {
  // One cover per part not in the picture's progress, under `parent` (centred), for a
  // picture drawn `size` pixels wide. Earlier children of `parent` are removed.
  static void Build(engine::Scene& scene, engine::Transform& parent,
                    const PictureScriptable& picture, float size);
};

}  // namespace triptych
