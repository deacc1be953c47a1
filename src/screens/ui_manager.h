#pragma once
// The main scene's controller: it decides at start-up whether the level begins at once or
// the start window comes first, starts a level for one heart, keeps one window at a time
// over the dim background, pauses, keeps the resource counters and level texts, ends a
// level (win and its claim, loss and its paid continues, giving up, leaving), flies the
// rewards to their counters and loads the scene again behind a black fade.
//
// One controller split by concern: ui_manager.cpp (creation, start-up, focus, end),
// ui_windows.cpp (windows, pause, fades, scene loads), ui_start.cpp (start window, level
// start, chests), ui_level_end.cpp (stage circles, win, claim, loss, continue),
// ui_flights.cpp (reward flights), ui_texts.cpp (resource, heart and level texts, the
// hearts window).

#include <functional>
#include <string>
#include <vector>

#include "core/boosters/preboosters.h"
#include "core/core_types.h"
#include "core/listener_slot.h"
#include "economy/reward.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace triptych {

class Busters;
class Card;
class ChestRewardWindow;
class EndLevelsWindow;
class HeartsWindow;
class LevelDifficultyController;
class LevelScreen;
class VictoryWindow;

class UIManager : public engine::Component {
 public:
  static constexpr float REWARD_LERP_TIME = 0.8f;
  static constexpr int FIRST_CONTINUE_COST = 80;
  static constexpr int CONTINUE_COST_STEP = 20;
  static constexpr int HEART_COST = 50;

  static UIManager* Instance() { return instance_; }

  // Kept across scene loads: the next load starts the level at once; the endless mode is
  // to be announced on the start window.
  static inline bool newIn = false;
  static inline bool NeedShowEndless = false;
  static void SetNewIn(bool flag) { newIn = flag; }

  // ---- Scene references (the scene builder sets them) ----
  // Level screen.
  engine::Handle<LevelScreen> levelScreen;
  engine::Handle<Busters> busters;
  Preboosters preboosters;                            // the start window's toggles
  engine::Handle<engine::GameObject> bustersHandler;  // the booster bar
  engine::Handle<engine::GameObject> levelHeader;
  engine::Handle<engine::GameObject> circlesRoot;
  engine::Handle<engine::GameObject> EasyPlate;
  engine::Handle<engine::GameObject> MiddlePlate;
  engine::Handle<engine::GameObject> HardPlate;
  engine::Handle<engine::GameObject> GameSettingsButton;
  engine::Handle<engine::GameObject> trayFrame;  // pulses red when one slot is left
  engine::Handle<LevelDifficultyController> levelDifficultyController;
  engine::Handle<EndLevelsWindow> endLevelsWindow;
  const engine::Sprite* circleEmpty = nullptr;
  const engine::Sprite* circleDone = nullptr;

  // Start window.
  engine::Handle<engine::GameObject> StartWindow;
  engine::Handle<engine::Image> StartButton;
  const engine::Sprite* EasyStartButton = nullptr;
  const engine::Sprite* MiddleStartButton = nullptr;
  const engine::Sprite* HardStartButton = nullptr;
  engine::Handle<engine::Text> LevelStartText;
  engine::Handle<engine::GameObject> BotHandler;  // the start window's lower part
  engine::Handle<engine::GameObject> StartResourcesHandler;
  engine::Handle<engine::Text> StartCoinsText;
  engine::Handle<engine::Text> StartHeartTextTimer;
  engine::Handle<engine::Text> StartHeartTextAmount;
  engine::Handle<engine::GameObject> StartHeartPlus;
  engine::Handle<engine::Text> StartPaintsText;
  engine::Handle<engine::Text> currentLevelText;
  engine::Handle<engine::Image> PaintFiller;
  engine::Handle<engine::Text> PaintFillerText;
  engine::Handle<engine::GameObject> progressButton;
  engine::Handle<engine::GameObject> galleryButton;
  engine::Handle<engine::GameObject> EndlessIcon;
  engine::Handle<engine::GameObject> lowerButtonsHandler;  // the bar of sections
  engine::Handle<engine::GameObject> EndlessHandler;
  engine::Handle<engine::GameObject> Endless;

  // Window mechanism.
  engine::Handle<engine::GameObject> Blackout;
  engine::Handle<engine::Image> Blackoverlay;
  engine::Handle<engine::GameObject> SettingsButton;  // the start window's settings group
  engine::Handle<engine::GameObject> Pause;
  engine::Handle<engine::GameObject> PauseButtonExit;
  engine::Handle<engine::Text> PauseButtonText;
  engine::Handle<engine::Text> PauseTitle;
  engine::Handle<engine::GameObject> StartSettings;  // the pause window of the start window

  // Resources bar.
  engine::Handle<engine::GameObject> TopHandler;
  engine::Handle<engine::Text> CoinsAmount;
  engine::Handle<engine::Text> HeartAmountText;
  engine::Handle<engine::Text> HeartsWhenUIText;
  engine::Handle<engine::Text> MainPaintText;
  engine::Handle<engine::GameObject> CoinsTarget;
  engine::Handle<engine::GameObject> LerpingPaintEndPos;

  // Other windows.
  engine::Handle<engine::GameObject> NoPaintsWindow;
  engine::Handle<engine::GameObject> NoPaintsX;
  engine::Handle<engine::Text> PaintNoTextLevel;

  // Level end.
  engine::Handle<engine::GameObject> WinImage;
  engine::Handle<engine::Button> WinButton;
  engine::Handle<VictoryWindow> victoryWindow;
  engine::Handle<engine::GameObject> CoinsReward;
  engine::Handle<engine::GameObject> ReleaseReward;
  engine::Handle<engine::GameObject> ReturnReward;
  engine::Handle<engine::GameObject> RefreshReward;
  engine::Handle<engine::GameObject> PaintReward;
  engine::Handle<engine::Text> CoinsRewardAmount;
  engine::Handle<engine::Text> ReleaseRewardAmount;
  engine::Handle<engine::Text> ReturnRewardAmount;
  engine::Handle<engine::Text> RefreshRewardAmount;
  engine::Handle<engine::Text> PaintRewardAmount;
  engine::Handle<engine::GameObject> CoinsStartPos;
  engine::Handle<engine::GameObject> ChanceWindow;
  engine::Handle<engine::Text> ChanceWindowCost;
  engine::Handle<engine::GameObject> MaybeContinue;
  engine::Handle<engine::Text> MaybeCost;
  engine::Handle<engine::GameObject> LosingHeart;
  engine::Handle<engine::GameObject> LoseImage;
  engine::Handle<engine::GameObject> RateWindow;
  engine::Handle<engine::Text> SureImageNumber;
  engine::Handle<engine::Text> LoseImageNumber;
  engine::Handle<engine::Text> LosingHeartImageNumber;
  engine::Handle<engine::Text> TopHeaderLevel;
  engine::Handle<engine::Text> AttemptText;  // "Attempt 3" on the continue window

  // Hearts window.
  engine::Handle<engine::GameObject> NoHeartWindow;
  engine::Handle<HeartsWindow> heartsWindow;
  engine::Handle<engine::Text> HeartsText;
  engine::Handle<engine::Text> HeartsTimerText;
  engine::Handle<engine::Text> HeartsHeader;
  engine::Handle<engine::GameObject> NotEnoughHeartText;
  engine::Handle<engine::GameObject> HeartsRightText;
  engine::Handle<engine::GameObject> HeartPicture;

  engine::Handle<ChestRewardWindow> chestWindow;

  // Flights: the container of flying objects and splashes (a canvas above the windows).
  engine::Handle<engine::GameObject> CoinsLerpingHandler;
  engine::Handle<engine::GameObject> SplashHandler;
  engine::Handle<engine::GameObject> premiumButton;  // the daily perk coins fly out of it

  // ---- State ----
  bool settingsBehavour = false;
  engine::Handle<engine::GameObject> currentWindow;
  engine::Handle<engine::GameObject> lastWindow;
  bool started = false;
  double startTime = 0;  // real seconds of the level start (or its last continue)
  int rebornCost = FIRST_CONTINUE_COST;
  bool Claimed = false;
  bool smthLerping = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  // ---- Windows (ui_windows.cpp) ----
  void OpenWindow(engine::GameObject* window, bool sound);
  void HideWindow(engine::GameObject* window, bool sound);
  bool IsOpen(const engine::Handle<engine::GameObject>& window) const;
  void ShowResources(bool forcibly);
  void HideResources();
  void UpdateSettingsButton();
  void StartPause();
  // The window StartPause opens: the settings on the start window, else the pause.
  engine::GameObject* PauseWindow() const;
  void ShowPause();
  void EndPause();
  void HidePause();
  void ToBlackOverlay(float time);
  void ToCleanOverlay();
  void ShowNoPaint(bool showX);
  void CloseNoPaints();
  void OpenSupport();
  void OpenPrivacy();
  // Scene loads behind the black fade.
  void LoadGameScene();
  void ToMeta();
  void GoNextLevel();
  void NextLevelButton();
  void PreviousLevelButton();
  bool loading() const { return loading_; }
  // The start window's chests are done: its start controls are live.
  bool chestsChecked() const { return chestsChecked_; }

  // ---- Start window and level start (ui_start.cpp) ----
  void ButtonpressStart();
  void StartGame();
  void StartGameByPressedCard(Card* card);
  void CloseStartWindow();
  void CloseEndlessCong();
  engine::Task<> LevelFourChest();
  engine::Task<> LevelNineChest();
  // The first easel, on the start window of level 11: the characters hand it over
  // (dialogue 5), then a star, once.
  engine::Task<> CheckFirstMolbert();
  static constexpr int FIRST_MOLBERT_LEVEL = 11;
  static constexpr int FIRST_MOLBERT_DIALOGUE = 5;

  // ---- Level end (ui_level_end.cpp) ----
  void InitUI(int stages);
  void CheckCircle(int currentStage);
  void SetRewards();
  void ShowWinImage();
  void ClaimRewards(bool toMeta);
  void CloseRate();
  void ShowChanceWindow(bool needLog);
  void ReturnWithCoins();
  void HideChanceWindow(bool withLose);
  void MaybeOK();
  void MaybeCancel();
  void AddAttempt();
  void WannaToMeta();
  void LosingHeartOK();
  void LosingHeartCancel();
  void Surrender();
  void Reload();
  void ShowNoHeart();

  // ---- Flights (ui_flights.cpp) ----
  engine::Task<> LerpCoinsRewards(engine::Vec2 from, engine::Vec2 to, int amount);
  void LerpCoin(engine::Vec2 from, engine::Vec2 to);
  // The daily perk coins, from the perk button to the coin counter.
  void LerpCoinsFromPremium(int amount);
  void LerpPaint(engine::Vec2 startPos, engine::Vec2 endPos, int amount);
  engine::Task<> LerpEasel(engine::Vec2 startPos, engine::Vec2 endPos, int amount);
  engine::Task<> LerpBooster(engine::Vec2 startPos, engine::Vec2 endPos, Boosters booster);
  engine::Task<> LerpCards(std::vector<const engine::Sprite*> sprites, engine::Vec2 startPos,
                           engine::Vec2 endPos, bool mass);
  void InstSplash(engine::Vec2 pos, float scale);
  // Flying objects now in the air (tests).
  int flying() const;

  // ---- Painting progress (ui_start.cpp) ----
  // The picture on the easel: its painted points of all, and which button leads on.
  void LoadPaintFiller();
  void UpdateButtonsTutorial();

  // ---- Texts and hearts (ui_texts.cpp) ----
  void SetLevelTexts();
  void CheckResources(bool withHearts);
  void CheckAllResources() { CheckResources(true); }
  void OpenHeartsByButton();
  void OpenHearts();
  void CheckHeartsInside();
  void BuyHeart();
  void HideNoHeart();
  // A booster the player cannot pay for: the coin counter flashes.
  void FlashCoins();
  // "29:59", "5:07": minutes, then seconds with two digits.
  static std::string TimerText(int seconds);

  // The painting lesson decides how a level is left from the pause window: before it, the
  // exit surrenders the level; after it, the player is warned that leaving costs a heart.
  static bool PaintingTutorialPassed();

  int circleCount() const { return static_cast<int>(circles_.size()); }
  int filledCircles() const { return filled_; }

 private:
  // The level header's title and stage circles lie where the counters show over a window's
  // dim, so they go while the counters are up.
  void ShowHeaderTitle(bool shown);
  engine::Task<> StartUp();
  void DirectStartSetUp();
  engine::Task<> DirectStart();
  engine::Task<> ShowStartUI();
  engine::Task<> StartGameRoutine();
  engine::Task<> ToBlackAndBack(float time);
  engine::Task<> HideWindowRoutine(engine::Handle<engine::GameObject> window);
  engine::Task<> CleanOverlayRoutine();
  engine::Task<> LoadScene(int level, bool keepLevel);
  engine::Task<> WinRoutine();
  engine::Task<> ClaimRoutine();
  engine::Task<> FlyObject(engine::GameObject* flying, engine::Vec2 startPos, engine::Vec2 endPos,
                           int ease, bool paintOrCard, bool remove);
  void SubscribeTimerTexts();
  void UnsubscribeTimerTexts();
  void SetHeartTimerTexts(const std::string& text);
  void SetHeartCounters(const std::string& text);
  void ReportFinish(const char* result);
  // A continue for rebornCost coins; false (the counter flashes) when they are missing.
  bool TryContinue();
  void PlaceLevelFurniture();
  void MakeLevelStarted();
  engine::GameObject* NewFlying(const std::string& sprite, engine::Vec2 at, engine::Vec2 size);

  static inline UIManager* instance_ = nullptr;
  std::vector<engine::Handle<engine::Image>> circles_;
  int filled_ = 0;
  bool loading_ = false;
  bool chestsChecked_ = false;
  bool claimCompleted_ = false;
  int shownPaints_ = -1;  // the paint counter lags while a paint flies
  engine::ScopedConnection finalWonId_;
  engine::ScopedConnection lostId_;
  engine::ScopedConnection wonId_;
  engine::ScopedConnection pressedId_;
  engine::ScopedConnection languageChanged_;
  engine::ScopedConnection resourcesChanged_;
  engine::ScopedConnection boosterRefused_;
  engine::ScopedConnection perkGold_;
  std::vector<engine::ScopedConnection> timerTexts_;
};

}  // namespace triptych
