// The meta screens of the main scene and the links between them.

#include "scenes/meta_screens.h"

#include "customization/custom_controller.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/draw_saver.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"
#include "scenes/ui_parts.h"

namespace triptych {
namespace {

// Opens the screen asked for on the command line once every object has started.
class ScreenOpener : public engine::Component {
 public:
  explicit ScreenOpener(std::string screen) : screen_(std::move(screen)) {}
  void Start() override {
    if (screen_ == "painting") SectionLinks::Call(SectionLinks::OpenCreate);
    else if (screen_ == "gallery") SectionLinks::Call(SectionLinks::OpenGallery);
    else if (screen_ == "customise") SectionLinks::Call(SectionLinks::OpenCustomise);
    else if (!screen_.empty()) engine::log::Warning("no screen called " + screen_);
  }

 private:
  std::string screen_;
};

}  // namespace

void BuildMetaScreens(engine::Scene& scene, const std::string& screen) {
  CustomController::LoadInfo();
  scene.CreateObject("DrawSaver").AddComponent<DrawSaver>();
  DrawSaver::SetStartPicture(TutorialState::PaintingPassed());
  engine::Transform& canvas = ui::MakeCanvas(scene, "MetaCanvas", 5);
  engine::Transform& windows = ui::MakeCanvas(scene, "MetaWindows", 6);
  Draw& draw = BuildPaintingScreen(scene, &canvas, &windows);

  engine::Handle<Draw> d(&draw);
  auto hideAll = [d] {
    if (Draw* c = d.get()) c->Close();
  };
  SectionLinks::OpenMain = hideAll;
  SectionLinks::OpenCreate = [d, hideAll] {
    hideAll();
    if (Draw* c = d.get()) c->Open();
  };
  SectionLinks::OpenGallery = hideAll;
  SectionLinks::OpenCertain = [hideAll](PictureCategory) { hideAll(); };
  SectionLinks::OpenCustomise = hideAll;
  scene.CreateObject("ScreenOpener").AddComponent<ScreenOpener>(screen);
}

}  // namespace triptych
