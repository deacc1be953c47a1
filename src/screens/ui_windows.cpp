// The main screen's window mechanism (one window at a time over the dim background), the
// pause, the black fades, the support links and the scene loads.

#include <algorithm>
#include <filesystem>

#include "core/game_manager.h"
#include "core/level_screen.h"
#include "core/lower.h"
#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"
#include "services/localizing_text.h"
#include "services/music.h"
#include "services/platform_access.h"
#include "tutorials/meta_tutorial_manager.h"

namespace triptych {

// Tracks one open window in currentWindow and runs the pause, the fades and the scene loads around
// it. OpenWindow hides the current window before showing the next; HideWindow gives up the slot at
// once and leaves the switching off to a routine that waits for the shrink. The pause keeps the
// window beneath it in lastWindow and brings it back on closing. The tweens here run in real time,
// since the pause sets the time scale to 0. Scene loads share LoadScene, and its loading_ flag
// turns away further requests during the fade.
bool UIManager::PaintingTutorialPassed() { return MetaTutorialManager::tutorialDrawPassed(); }

bool UIManager::IsOpen(const engine::Handle<engine::GameObject>& window) const {
  const engine::GameObject* w = window.get();
  // The null test matters: with no window open, an empty handle would otherwise equal the empty
  // currentWindow and count as open.
  return w != nullptr && currentWindow.get() == w;
}

void UIManager::OpenWindow(engine::GameObject* window, bool sound) {
  if (window == nullptr || currentWindow.get() == window) return;
  // Has to come first, because HideWindow turns the dim off and the settings button on. Done
  // later, it would undo both changes made below for the new window.
  if (auto* open = currentWindow.get()) HideWindow(open, true);
  if (auto* dim = Blackout.get()) dim->SetActive(true);
  ShowResources(false);
  // Set early, so that a HideWindowRoutine still waiting on this same window finds it current and
  // leaves it active.
  currentWindow = window->handle();
  // A window reopened while it shrinks still has that tween, which would pull the scale back to 0
  // against the new one.
  engine().tweens().KillTweens(window->transform());
  window->SetActive(true);
  window->transform().localScale = {0, 0};
  engine().tweens().Scale(window->transform(), 1.0f, 0.3f).SetUpdate(true);
  if (auto* settings = SettingsButton.get()) settings->SetActive(false);
  if (sound) Music::Play("pop_up_open");
}

void UIManager::HideWindow(engine::GameObject* window, bool sound) {
  if (window == nullptr) return;
  if (sound) Music::Play("pop_up_close");
  // Cleared now and not after the shrink, so another window can open meanwhile. Hiding a window
  // while a different one is current leaves the dim on.
  if (currentWindow.get() == window) currentWindow = {};
  if (auto* dim = Blackout.get(); dim != nullptr && currentWindow.get() == nullptr)
    dim->SetActive(false);
  engine().tweens().KillTweens(window->transform());
  engine().tweens().Scale(window->transform(), 0.0f, 0.3f).SetUpdate(true);
  if (auto* settings = SettingsButton.get()) settings->SetActive(true);
  StartRoutine(HideWindowRoutine(window->handle()));
}

engine::Task<> UIManager::HideWindowRoutine(engine::Handle<engine::GameObject> window) {
  // The 300 ms match the 0.3 s shrink. The window is passed as a handle because it may be
  // destroyed during the wait.
  co_await engine::Delay(300);
  engine::GameObject* w = window.get();
  // Opened again meanwhile: it stays.
  if (w == nullptr || currentWindow.get() == w) co_return;
  w->SetActive(false);
  // The shrink left the scale at 0; restoring it lets a plain SetActive(true) show the window at
  // full size.
  w->transform().localScale = {1, 1};
}

void UIManager::ShowResources(bool forcibly) {
  // While settingsBehavour is set, the bar appears only when forced. The bar and the level title
  // take turns: showing one hides the other.
  if (auto* top = TopHandler.get(); top != nullptr && (!settingsBehavour || forcibly)) {
    top->SetActive(true);
    ShowHeaderTitle(false);
  }
}

void UIManager::HideResources() {
  if (auto* top = TopHandler.get()) top->SetActive(false);
  ShowHeaderTitle(true);
}

void UIManager::ShowHeaderTitle(bool shown) {
  if (auto* title = TopHeaderLevel.get()) title->gameObject().SetActive(shown);
  // A single circle is not shown: with circleCount() at 1 the row stays off even when the title is
  // on.
  if (auto* circles = circlesRoot.get()) circles->SetActive(shown && circleCount() >= 2);
}

void UIManager::UpdateSettingsButton() {
  if (auto* b = GameSettingsButton.get()) b->SetActive(!settingsBehavour);
}

// ---- Pause ----

engine::GameObject* UIManager::PauseWindow() const {
  if (settingsBehavour && StartSettings.get() != nullptr) return StartSettings.get();
  return Pause.get();
}

void UIManager::StartPause() {
  engine::GameObject* window = PauseWindow();
  // Pausing again with the pause already current would store the pause itself in lastWindow, and
  // closing it would open it once more.
  if (GameManager::GameState == State::Won || window == nullptr || currentWindow.get() == window)
    return;
  engine().time().SetTimeScale(0);
  ShowPause();
  Music::Play("pop_up_open");
}

void UIManager::ShowPause() {
  // Read before OpenWindow, which replaces currentWindow with the pause.
  lastWindow = currentWindow;
  OpenWindow(PauseWindow(), false);
  if (auto* exit = PauseButtonExit.get()) exit->SetActive(!settingsBehavour);
  if (auto* t = PauseButtonText.get())
    t->text = Localizer::GetText(PaintingTutorialPassed() ? "EXIT LEVEL" : "SURRENDER");
}

void UIManager::EndPause() {
  HidePause();
  engine().time().SetTimeScale(1);
  Music::Play("pop_up_close");
}

void UIManager::HidePause() {
  HideWindow(PauseWindow(), false);
  // With no window beneath, play goes on, so the resource bar gives way to the level title.
  if (!settingsBehavour && lastWindow.get() == nullptr) {
    if (auto* dim = Blackout.get()) dim->SetActive(false);
    HideResources();
  }
  if (auto* below = lastWindow.get()) OpenWindow(below, true);
  // Emptied after use, so the next HidePause does not bring back a window from an earlier pause.
  lastWindow = {};
}

// ---- Fades ----

void UIManager::ToBlackOverlay(float time) {
  engine::Image* overlay = Blackoverlay.get();
  if (overlay == nullptr) return;
  // Stops a fade to clear that may still be running, as two tweens would otherwise drive the same
  // colour.
  engine().tweens().KillTweens(static_cast<const void*>(overlay));
  overlay->gameObject().SetActive(true);
  overlay->color = engine::Color(0, 0, 0, 0);
  engine().tweens().ColorTo(*overlay, engine::Color(0, 0, 0, 1), time).SetUpdate(true);
}

void UIManager::ToCleanOverlay() {
  engine::Image* overlay = Blackoverlay.get();
  if (overlay == nullptr) return;
  engine().tweens().KillTweens(static_cast<const void*>(overlay));
  overlay->gameObject().SetActive(true);
  overlay->color = engine::Color(0, 0, 0, 1);
  engine()
      .tweens()
      .ColorTo(*overlay, engine::Color(0, 0, 0, 0), 1.0f)
      .SetDelay(0.2f)
      .SetUpdate(true);
  StartRoutine(CleanOverlayRoutine());
}

engine::Task<> UIManager::CleanOverlayRoutine() {
  // 1.2 s is the 0.2 s delay plus the 1 s fade, counted in real time like the tween.
  co_await engine::WaitForSecondsRealtime(1.2f);
  if (loading_) co_return;  // a load's fade to black has begun meanwhile
  if (auto* overlay = Blackoverlay.get()) overlay->gameObject().SetActive(false);
}

// ---- Other windows and links ----

void UIManager::ShowNoPaint(bool showX) {
  // This window stays outside currentWindow, so it closes no other window and leaves the dim as it
  // is.
  if (auto* w = NoPaintsWindow.get()) w->SetActive(true);
  if (auto* x = NoPaintsX.get()) x->SetActive(showX);
}

void UIManager::CloseNoPaints() {
  if (auto* w = NoPaintsWindow.get()) w->SetActive(false);
}

void UIManager::OpenSupport() {
  Music::Play("main_tap (2)");
  const std::string url = platform_access::ConfigString("support_url");
  if (!platform_access::OpenUrl(url)) engine::log::Warning("no support page to open (support_url)");
}

void UIManager::OpenPrivacy() {
  Music::Play("main_tap (2)");
  const std::string url = platform_access::ConfigString("privacy_url");
  if (!platform_access::OpenUrl(url)) engine::log::Warning("no privacy page to open (privacy_url)");
}

// ---- Scene loads ----

engine::Task<> UIManager::LoadScene(int level, bool keepLevel) {
  // With keepLevel the level argument is ignored, which is why those callers pass 0.
  if (!keepLevel) GameManager::SetLevelNumber(level);
  loading_ = true;
  ToBlackOverlay(1);
  co_await engine::Delay(1000);
  // A load started from the pause arrives here with the scale at 0, and the next scene would stand
  // still.
  engine().time().SetTimeScale(1);
  engine().scenes().LoadScene(1);
}

void UIManager::LoadGameScene() {
  if (loading_) return;
  StartRoutine(LoadScene(0, true));
}

void UIManager::ToMeta() {
  if (loading_) return;
  // Both ways out load the same scene, so newIn is what sets them apart: false here, true in
  // GoNextLevel.
  newIn = false;
  StartRoutine(LoadScene(0, true));
}

void UIManager::GoNextLevel() {
  // Tested before the heart is spent, so a second tap during the fade does not take another one.
  if (loading_) return;
  // Straight into the next level, which starts at once: that start's heart is taken here.
  ResourcesManager::Instance().SpendHearts(1, false);
  newIn = true;
  StartRoutine(LoadScene(0, true));
}

void UIManager::NextLevelButton() {
  if (loading_) return;
  StartRoutine(LoadScene(GameManager::Level() + 1, false));
}

void UIManager::PreviousLevelButton() {
  if (loading_) return;
  int level = GameManager::Level() - 1;
  if (level < 1) {
    // From the first level round to the last file of the player's "Data" folder.
    namespace fs = std::filesystem;
    // With the error code a missing folder yields no entries instead of throwing, and the level
    // stays 1. Otherwise each regular file directly in the folder counts, whatever its name: 12
    // files lead from level 1 to level 12.
    std::error_code ec;
    int files = 0;
    for (const auto& e :
         fs::directory_iterator(fs::path(platform_access::DataFolder()) / "Data", ec))
      files += e.is_regular_file(ec) ? 1 : 0;
    level = std::max(1, files);
  }
  StartRoutine(LoadScene(level, false));
}

}  // namespace triptych
