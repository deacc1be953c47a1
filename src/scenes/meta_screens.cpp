// The meta screens of the main scene and the links between them.

#include "scenes/meta_screens.h"

#include "customization/custom_controller.h"
#include "customization/customization_window.h"
#include "gallery/gallery.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/draw_saver.h"
#include "painting/face_unlocks.h"
#include "painting/picture_scriptable.h"
#include "painting/reward_flights.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"
#include "scenes/tutorial_parts.h"
#include "scenes/ui_parts.h"
#include "screens/chest_reward_window.h"
#include "screens/ui_manager.h"

namespace triptych {
namespace {

// Opens the screen asked for on the command line once every object has started.
class ScreenOpener : public engine::Component {
 public:
  explicit ScreenOpener(std::string screen) : screen_(std::move(screen)) {}
  void Start() override {
    // The plain names are tried first, then the form "gallery/NAME", where substr(8) drops the
    // eight characters of "gallery/". If the rest names no category, OpenCategory returns false
    // and the chain falls through to the warning with the full text. An empty string does nothing.
    if (screen_ == "painting")
      SectionLinks::Call(SectionLinks::OpenCreate);
    else if (screen_ == "gallery")
      SectionLinks::Call(SectionLinks::OpenGallery);
    else if (screen_ == "customise")
      SectionLinks::Call(SectionLinks::OpenCustomise);
    else if (screen_.rfind("gallery/", 0) == 0 && OpenCategory(screen_.substr(8)))
      return;
    else if (!screen_.empty())
      engine::log::Warning("no screen called " + screen_);
  }

 private:
  // Compares the name with each category's own name and opens the first match. It returns false
  // when no name fits or when the OpenCertain link is not set. The link is tested here because it
  // takes an argument and is called directly.
  static bool OpenCategory(const std::string& name) {
    // The bounds are written out as numbers, so a category added after value 5 is not found until
    // this limit is raised.
    for (int i = 0; i <= 5; ++i) {
      const auto category = static_cast<PictureCategory>(i);
      if (name != CategoryName(category) || !SectionLinks::OpenCertain) continue;
      SectionLinks::OpenCertain(category);
      return true;
    }
    return false;
  }
  std::string screen_;
};

// The painting and gallery screens' rewards fly with the main screen's flights, and their
// chests open its chest window. Asked at the time of the flight: the main screen is built
// after these screens.
void PlugRewardFlights() {
  // These callbacks are coroutines without captures, so nothing in them depends on the lambda
  // object staying alive while a flight is awaited. Without a UIManager the task ends at once and
  // the caller carries on.
  RewardFlights::coins = [](engine::Vec2 from, engine::Vec2 to, int amount) -> engine::Task<> {
    if (UIManager* ui = UIManager::Instance()) co_await ui->LerpCoinsRewards(from, to, amount);
  };
  RewardFlights::cards = [](RewardFlights::Sprites sprites, engine::Vec2 from, engine::Vec2 to,
                            bool mass) -> engine::Task<> {
    if (UIManager* ui = UIManager::Instance())
      co_await ui->LerpCards(std::move(sprites), from, to, mass);
  };
  RewardFlights::easel = [](engine::Vec2 from, engine::Vec2 to) -> engine::Task<> {
    if (UIManager* ui = UIManager::Instance()) co_await ui->LerpEasel(from, to, 1);
  };
  RewardFlights::chest = [](const Reward& reward) {
    // Both the controller and its chest window may be absent; the reward is then not shown and
    // nothing is opened.
    UIManager* ui = UIManager::Instance();
    if (ChestRewardWindow* window = ui != nullptr ? ui->chestWindow.get() : nullptr)
      window->Open(reward);
  };
}

}  // namespace

MetaScreens BuildMetaScreens(engine::Scene& scene, const std::string& screen,
                             std::function<void()> reinitBoard) {
  CustomizationWindow::ReinitBoard = std::move(reinitBoard);
  CustomController::LoadInfo();
  // These two hooks pass the painting side's calls on to CustomController, so that side needs only
  // the FaceUnlocks interface.
  FaceUnlocks::add = [](PictureCategory category, int amount) {
    CustomController::Add(category, amount);
  };
  FaceUnlocks::newStyle = [] {
    return CustomController::HasUnchecked(CustomController::UNLOCK_AMOUNT);
  };
  PlugRewardFlights();
  scene.CreateObject("DrawSaver").AddComponent<DrawSaver>();
  DrawSaver::SetStartPicture(TutorialState::PaintingPassed());
  engine::Transform& canvas = ui::MakeCanvas(scene, "MetaCanvas", 5);
  engine::Transform& windows = ui::MakeCanvas(scene, "MetaWindows", 6);
  Draw& draw = BuildPaintingScreen(scene, &canvas, &windows);
  Gallery& gallery = BuildGalleryScreen(scene, &canvas, &windows);
  BuildGalleryLesson(scene, gallery);
  CustomizationWindow& custom = BuildCustomizationScreen(scene, &canvas, &windows);

  // The links below are reached through SectionLinks rather than owned by a screen, so they hold
  // handles. A screen that no longer exists gives null and is skipped.
  engine::Handle<Draw> d(&draw);
  engine::Handle<Gallery> g(&gallery);
  engine::Handle<CustomizationWindow> w(&custom);
  // Every link runs this first, so opening one screen closes the others, and closes that same
  // screen before it is opened again. OpenMain needs nothing more than this.
  auto hideAll = [d, g, w] {
    if (Draw* c = d.get()) c->Close();
    if (Gallery* c = g.get()) c->Close();
    if (CustomizationWindow* c = w.get()) c->Close();
  };
  SectionLinks::OpenMain = hideAll;
  SectionLinks::OpenCreate = [d, hideAll] {
    hideAll();
    if (Draw* c = d.get()) c->Open();
  };
  SectionLinks::OpenGallery = [g, hideAll] {
    hideAll();
    if (Gallery* c = g.get()) c->Open();
  };
  // The gallery is opened before the category is chosen, so the category is applied to a screen
  // that is already open.
  SectionLinks::OpenCertain = [g, hideAll](PictureCategory category) {
    hideAll();
    if (Gallery* c = g.get()) {
      c->Open();
      c->OpenCertain(category);
    }
  };
  SectionLinks::OpenCustomise = [w, hideAll] {
    hideAll();
    if (CustomizationWindow* c = w.get()) c->Open();
  };
  // This comes after all the links are assigned, because the opener goes through them in its
  // Start.
  scene.CreateObject("ScreenOpener").AddComponent<ScreenOpener>(screen);
  return {&draw, &gallery, &custom};
}

}  // namespace triptych
