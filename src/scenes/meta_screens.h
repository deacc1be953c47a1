#pragma once
// The main scene's painting, gallery and customization screens: built hidden over the
// level screen, linked to each other, and opened from the start window's painting buttons
// (or at once with play --screen).

#include <functional>
#include <string>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class Draw;
class Gallery;
class CustomizationWindow;

Draw& BuildPaintingScreen(engine::Scene& scene, engine::Transform* canvas,
                          engine::Transform* windows);
Gallery& BuildGalleryScreen(engine::Scene& scene, engine::Transform* canvas,
                            engine::Transform* windows);
CustomizationWindow& BuildCustomizationScreen(engine::Scene& scene, engine::Transform* canvas,
                                              engine::Transform* windows);

struct MetaScreens {
  Draw* draw = nullptr;
  Gallery* gallery = nullptr;
  CustomizationWindow* customization = nullptr;
};

// Builds the three screens and the picture rows, wires SectionLinks, and opens `screen`
// ("painting", "gallery", "gallery/ANIMALS", "customise"; empty for none) once the scene
// runs.
// `reinitBoard` redraws the faces of the board in play when a style is chosen.
MetaScreens BuildMetaScreens(engine::Scene& scene, const std::string& screen,
                             std::function<void()> reinitBoard);

}  // namespace triptych
