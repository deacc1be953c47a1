// The start window, the level start for one heart, and the two one-time level chests that
// greet the player on the start window.

#include <cmath>

#include "core/boosters/busters.h"
#include "core/boosters/preboosters.h"
#include "core/card_blackout.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "economy/prefs_names.h"
#include "economy/resources_manager.h"
#include "economy/store_batch.h"
#include "painting/current_paint.h"
#include "painting/picture_scriptable.h"
#include "perks/premium_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/chest_reward_window.h"
#include "screens/end_levels_window.h"
#include "screens/level_difficulty_controller.h"
#include "screens/lower_buttons.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_dialoger.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {
namespace {
// Drives the start window from its first showing to the running level. ShowStartUI fills the
// window, runs the one-time gifts and only then lets a press on a card start the level. StartGame,
// reached by that press or called directly, goes through StartGameRoutine, which takes the heart,
// begins the level and lets a black fade hide the swap of screens. Each gift is stored in one
// batch with its own mark, so it is paid once. The flags started and settingsBehavour tell the
// rest of the controller which screen is up.
constexpr std::string_view kFourChestKey = "four_level_chest_taken";
constexpr std::string_view kNineChestKey = "nine_level_chest_taken";
constexpr std::string_view kFirstMolbertKey = "FirstMolbert";
}  // namespace

engine::Task<> UIManager::ShowStartUI() {
  // Marks the start window as the current screen, which keeps the tray warning and the skip report
  // quiet until CloseStartWindow clears it.
  settingsBehavour = true;
  if (auto* start = StartWindow.get()) start->SetActive(true);
  if (auto* sections = lowerButtonsHandler.get()) sections->SetActive(true);
  if (auto* bar = bustersHandler.get()) bar->SetActive(false);
  if (auto* header = levelHeader.get()) header->SetActive(false);
  if (auto* resources = StartResourcesHandler.get()) resources->SetActive(true);
  HideResources();
  if (auto* icon = EndlessIcon.get()) icon->SetActive(GameManager::Level() > 21);
  // Runs beside this routine, so the rest of the window is filled while the dialogue is still
  // going on.
  StartRoutine(CheckFirstMolbert());
  // From now on a scene load goes straight into the level, unless the player returns from an
  // endless run.
  newIn = true;
  // PlaceLevelFurniture reads the camera and the tray's position, so two frames pass before it is
  // called.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  PlaceLevelFurniture();
  LoadPaintFiller();
  UpdateButtonsTutorial();
  const LevelDifficulty difficulty = GameManager::DifficultyOf(GameManager::Level());
  if (auto* button = StartButton.get()) {
    const engine::Sprite* sprite = difficulty == LevelDifficulty::MIDDLE ? MiddleStartButton
                                   : difficulty == LevelDifficulty::HARD ? HardStartButton
                                                                         : EasyStartButton;
    if (sprite != nullptr) button->sprite = sprite;
  }
  PremiumController::CheckGold();  // paid coins fly from the perk button
  // Below level 4 the flag stays set and the panel waits for a later start window.
  if (GameManager::Level() > 3 && NeedShowEndless) {
    NeedShowEndless = false;
    if (auto* handler = EndlessHandler.get()) handler->SetActive(true);
    if (auto* panel = Endless.get()) {
      panel->transform().localScale = {0, 0};
      engine().tweens().Scale(panel->transform(), 1.0f, 0.2f).SetUpdate(true);
    }
  }
  // Awaited one after the other: each returns only when the chest window is closed, so two chests
  // cannot overlap.
  co_await LevelFourChest();
  co_await LevelNineChest();
  chestsChecked_ = true;
  // The level may have been started by other means while the chests were open, and then no
  // listener is wanted. The check on pressedId_ avoids replacing a live connection.
  if (!pressedId_.connected() && !started) {
    pressedId_ = CardBlackout::PressedOn.Subscribe(
        ListenerSlot::Before, [this](Card* card) { StartGameByPressedCard(card); });
  }
}

// Pays the star whether or not a dialoger exists; without one only the talk is skipped.
engine::Task<> UIManager::CheckFirstMolbert() {
  if (platform_access::GetInt(kFirstMolbertKey, 0) == 1 ||
      GameManager::Level() != FIRST_MOLBERT_LEVEL)
    co_return;
  // The painting progress makes way while the characters speak.
  if (auto* drawer = BotHandler.get()) drawer->SetActive(false);
  if (TutorialDialoger* dialoger = TutorialDialoger::Instance()) {
    engine::Task<> talk = dialoger->StartDialogue(FIRST_MOLBERT_DIALOGUE);
    co_await talk;
  }
  if (auto* drawer = BotHandler.get()) drawer->SetActive(true);
  // The star and the mark are stored together: never paid twice, never lost.
  StoreBatch batch;
  batch.Add(PrefsNames::STARS, 1);
  batch.Set(kFirstMolbertKey, 1);
  // After a failed commit the mark is still unset, so the scene plays again the next time the
  // start window opens on level 11.
  if (!batch.Commit()) co_return;
  ResourcesManager::Instance().SomethingChanged.Invoke();
  // On a canvas of 1080 by 1920 the easel starts at (540, 384). Without the bar of sections the
  // target equals the start, so it stays in place.
  const engine::CanvasSize canvas = engine().canvasSize();
  const engine::Vec2 from{std::round(float(canvas.width) / 2),
                          std::round(float(canvas.height) * 0.2f)};
  const LowerButtons* sections = LowerButtons::Instance();
  const engine::Vec2 to = sections != nullptr ? sections->GetPos(CurrentSection::GALLERY) : from;
  co_await LerpEasel(from, to, 1);
}

void UIManager::CloseEndlessCong() {
  Music::Play("main_tap (2)");
  if (auto* handler = EndlessHandler.get()) handler->SetActive(false);
}

// Starts nothing itself: it opens the difficulty window for a loaded level, or the end-of-levels
// window when there is none to play.
void UIManager::ButtonpressStart() {
  if (started || loading_) return;
  CloseNoPaints();
  LevelScreen* screen = levelScreen.get();
  if (screen != nullptr && screen->Loaded()) {
    if (auto* difficulty = levelDifficultyController.get()) difficulty->Open();
  } else if (auto* end = endLevelsWindow.get()) {
    end->Open();
  }
}

void UIManager::StartGame() {
  if (started || loading_) return;
  StartRoutine(StartGameRoutine());
}

engine::Task<> UIManager::StartGameRoutine() {
  auto& resources = ResourcesManager::Instance();
  // Leaves before anything is changed, so started stays false and the player can try again after
  // getting a heart.
  if (resources.Hearts() <= 0 && !resources.isInfiniteHearts()) {
    OpenHearts();
    co_return;
  }
  // Runs in parallel: its 0.5 seconds match the 500 ms delay below, after which the plates and the
  // tutorial appear.
  StartRoutine(ToBlackAndBack(0.5f));
  // Must go before the level starts. StartGameByPressedCard sends the same press out again, and
  // with this listener still connected it would call itself without end.
  pressedId_.Reset();
  resources.SpendHearts(1, false);
  // The chosen boosters are handled before BeginLevel runs.
  preboosters.CheckBoosters();
  MakeLevelStarted();
  // Until the fade has covered the screen the start window is still the screen.
  settingsBehavour = true;
  if (auto* bar = bustersHandler.get()) bar->SetActive(true);
  if (auto* header = levelHeader.get()) header->SetActive(true);
  const LevelDifficulty difficulty = GameManager::DifficultyOf(GameManager::Level());
  if (auto* p = EasyPlate.get()) p->SetActive(difficulty == LevelDifficulty::EASY);
  if (auto* p = MiddlePlate.get()) p->SetActive(difficulty == LevelDifficulty::MIDDLE);
  if (auto* p = HardPlate.get()) p->SetActive(difficulty == LevelDifficulty::HARD);
  Music::Play("main_tap (2)");
  Metric::StartEvent(GameManager::Level());
  if (LevelScreen* screen = levelScreen.get()) screen->BeginLevel();
  co_await engine::Delay(500);
  UpdateSettingsButton();
  // Just the middle and hard plates slide in, from 100 units off their resting place; the easy one
  // simply shows. The resting position is saved first because it is the target of the tween.
  for (auto* plate : {MiddlePlate.get(), HardPlate.get()}) {
    if (plate == nullptr || !plate->activeSelf()) continue;
    const engine::Vec2 rest = plate->transform().localPosition;
    plate->transform().localPosition = {rest.x, rest.y - 100};
    engine().tweens().MoveLocal(plate->transform(), rest, 1.0f).SetDelay(0.5f);
  }
  TutorialManager::Instance().ShowTutorial();
  if (auto* b = busters.get()) b->CheckBustersAmount();
  CheckResources(true);
}

// Reads started right after StartGame, so it relies on the routine running up to its first wait at
// once. If no heart was left, started is still false and the press is dropped.
void UIManager::StartGameByPressedCard(Card* card) {
  StartGame();
  // From level 5 on, the press that started the level is also the first move.
  if (GameManager::Level() > 4 && started) CardBlackout::PressedOn.Invoke(card);
}

// The wait equals the fade time, so the start window is taken away only when the screen is black.
engine::Task<> UIManager::ToBlackAndBack(float time) {
  ToBlackOverlay(time);
  co_await engine::WaitForSecondsRealtime(time);
  if (auto* sections = LowerButtons::Instance()) sections->HideDraw();
  CloseStartWindow();
  ToCleanOverlay();
}

// Clearing settingsBehavour makes the level the current screen, so the tray warning and the skip
// report come alive. UpdateSettingsButton goes last, after the flag and the windows have changed.
void UIManager::CloseStartWindow() {
  settingsBehavour = false;
  HideResources();
  if (auto* resources = StartResourcesHandler.get()) resources->SetActive(false);
  if (auto* difficulty = levelDifficultyController.get()) difficulty->gameObject().SetActive(false);
  if (auto* news = EndlessHandler.get()) news->SetActive(false);
  if (auto* start = StartWindow.get()) start->SetActive(false);
  if (auto* sections = lowerButtonsHandler.get()) sections->SetActive(false);
  UpdateSettingsButton();
}

void UIManager::LoadPaintFiller() {
  const PictureScriptable* picture = CurrentPaint::pictureScriptable;
  engine::Text* text = PaintFillerText.get();
  // Also keeps the division below from meeting a zero maximum.
  if (picture == nullptr || picture->MaxPoints <= 0) {
    if (text != nullptr) text->text = Localizer::GetText("Painting: soon");
    return;
  }
  // Capped so the bar and text never pass the maximum: 12 points of 10 show as 10/10 and a full
  // bar.
  const int filled = std::min(picture->FilledPoints(), picture->MaxPoints);
  if (auto* filler = PaintFiller.get())
    filler->fillAmount = static_cast<float>(filled) / static_cast<float>(picture->MaxPoints);
  if (text != nullptr)
    text->text = std::to_string(filled) + "/" + std::to_string(picture->MaxPoints);
}

// Shows one of the two buttons at a time; having no picture counts as not claimed, which keeps the
// progress button.
void UIManager::UpdateButtonsTutorial() {
  const PictureScriptable* picture = CurrentPaint::pictureScriptable;
  const bool claimed = picture != nullptr && picture->Claimed();
  if (auto* b = progressButton.get()) b->SetActive(!claimed);
  if (auto* b = galleryButton.get()) b->SetActive(claimed);
}

// The check is for level 5, the level that follows the fourth. If the commit fails no chest opens
// and the mark stays unset, so the gift is tried again. The closing loop ends at once when no
// chest is visible, and looks the handle up each frame in case the window goes away.
engine::Task<> UIManager::LevelFourChest() {
  if (GameManager::Level() == 5 && platform_access::GetInt(kFourChestKey, 0) != 1) {
    StoreBatch batch;
    batch.Set(kFourChestKey, 1);
    batch.Add(PrefsNames::PAINTS, 5);
    if (batch.Commit()) {
      if (auto* chest = chestWindow.get()) chest->Open(ChestReward::PAINTS);
      ResourcesManager::Instance().SomethingChanged.Invoke();
    }
  }
  while (chestWindow.get() != nullptr && chestWindow->visible()) co_await engine::NextFrame();
}

// Follows LevelFourChest, for the level after the ninth. The reward shown is written out
// separately from the amounts stored, so a change to one needs the same change to the other.
engine::Task<> UIManager::LevelNineChest() {
  if (GameManager::Level() == 10 && platform_access::GetInt(kNineChestKey, 0) != 1) {
    StoreBatch batch;
    batch.Set(kNineChestKey, 1);
    batch.Add(PrefsNames::RELEASE_AMOUNT, 1);
    batch.Add(PrefsNames::RELEASE_LAST_AMOUNT, 1);
    batch.Add(PrefsNames::REFRESH, 1);
    if (batch.Commit()) {
      if (auto* chest = chestWindow.get()) chest->Open(Reward(0, 0, 1, 1, 1));
    }
  }
  while (chestWindow.get() != nullptr && chestWindow->visible()) co_await engine::NextFrame();
}

}  // namespace triptych
