#pragma once
// The main scene's screen furniture around the level: the start window with its difficulty
// window and pre-level boosters, the resource bars, and every window of the level's road
// (win, continue, second chance, leave warning, pause, hearts, rate, chest, no levels, no
// paints, endless news, the stand-in ad). Each builder creates its objects hidden where
// the flow shows them, and hands them to the main-scene controller.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class Preboosters;
class UIManager;

// On the start canvas: the start window (level title, painting progress, pre-level booster
// toggles, start button, endless icon, settings); on `popups`, above the bar of sections, the
// difficulty window and the endless news over it.
void BuildStartScreen(engine::Scene& scene, engine::Transform* canvas, engine::Transform* popups,
                      UIManager& ui, Preboosters& preboosters);

// The coins / hearts / paints bar: on the start window (with the heart countdown and its
// "+") and on the top canvas during play (shown when a window opens).
void BuildResourceBars(engine::Scene& scene, engine::Transform* startCanvas,
                       engine::Transform* topCanvas, UIManager& ui);

// On the windows canvas: the dim background and the windows of the level's road.
void BuildLevelWindows(engine::Scene& scene, engine::Transform* windows, UIManager& ui);

// The chest window, the flights' containers, the stand-in ad and the black fade, each on
// its own canvas above the windows.
void BuildOverlays(engine::Scene& scene, UIManager& ui);

}  // namespace triptych
