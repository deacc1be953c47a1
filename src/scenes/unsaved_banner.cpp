// The "progress can't be saved" strip: a dark pill with one line of text, above the windows.

#include "scenes/unsaved_banner.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"
#include "services/localizer.h"
#include "services/localizing_text.h"
#include "services/platform_access.h"

namespace triptych {

namespace {
// Builds the strip once, hidden, and then lets a small watcher component poll each frame whether
// progress is unsaved and switch the strip to match. The two are tied by a handle, so the watcher
// does nothing once the strip is gone.
constexpr const char* kText = "Progress can't be saved right now";
}  // namespace

void UnsavedBanner::Update() {
  engine::GameObject* shown = strip.get();
  const bool unsaved = platform_access::ProgressUnsaved();
  // Switches only on a change, so SetActive is not called every frame.
  if (shown != nullptr && shown->activeSelf() != unsaved) shown->SetActive(unsaved);
}

void BuildUnsavedBanner(engine::Scene& scene) {
  engine::Transform& canvas = ui::MakeCanvas(scene, "UnsavedCanvas", 20);
  // Centred on y 1872 and 76 high, the pill spans 1834 to 1910.
  engine::Image& pill = ui::Box(scene, &canvas, "UnsavedBanner", {540, 1872}, {1000, 76},
                                ui::kOutline.WithAlpha(0.92f), 38);
  engine::Text& label = ui::Label(scene, &pill.gameObject().transform(), "", {0, 0}, {940, 64}, 36,
                                  engine::Color::White(), 0);
  label.wrap = false;
  label.gameObject().AddComponent<LocalizingText>(kText);
  label.text = Localizer::GetText(kText);
  label.gameObject().AddComponent<FitText>(label.fontSize);
  pill.gameObject().SetActive(false);
  // The watcher needs an object of its own: Update does not run on a hidden object, so on the pill
  // it could never show it.
  auto& banner = scene.CreateObject("UnsavedWatch", &canvas).AddComponent<UnsavedBanner>();
  banner.strip = pill.gameObject().handle();
}

}  // namespace triptych
