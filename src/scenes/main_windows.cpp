// The windows of a level's road: win with its rewards, continue, second chance, the leave
// warning, pause, hearts, rate, no more levels, no paints.

#include "scenes/main_windows.h"

#include "core/sprite_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "screens/end_levels_window.h"
#include "screens/hearts_window.h"
#include "screens/star_filer.h"
#include "screens/ui_manager.h"
#include "screens/victory_window.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Builds the windows around a level and ties them to the UIManager. Each builder lays out a panel
// with its labels and buttons, binds the buttons to controller methods, and stores handles to the
// parts that change later in the controller's fields or in a window component. BuildLevelWindows
// is the way in: it makes the dim layer and then runs the builders one after another. The button
// callbacks keep plain pointers to the controller or to a window component, so those objects must
// outlive the buttons. Positions inside a panel are measured from its centre, with y growing
// downwards.
const Color kGold = Color::Hex(0xF2C94C);

// A green button with a label at its left and a coin with the price at its right; returns
// the price's label.
engine::Text& PriceButton(Scene& scene, engine::Transform* parent, const char* name,
                          const std::string& code, Vec2 at, std::function<void()> onClick) {
  // The button gets an empty caption of its own because its content is not centred. Counted from
  // the button's centre, the label covers x from -270 to 90, the coin from 100 to 180, and the
  // price ends at 275, inside the half width of 310.
  GameObject& button = ui::TextButton(scene, parent, name, "ui/button_green", "", at, {620, 150},
                                      std::move(onClick));
  ui::Localized(ui::OneLine(ui::Label(scene, &button.transform(), "", {-90, -6}, {360, 100}, 52)),
                code);
  ui::Picture(scene, &button.transform(), "Coin", "ui/coin", {140, -4}, {80, 80}, kGold, 40);
  // The price starts as "0" and is only a placeholder: each caller keeps the returned label in a
  // handle on the controller, so that the real cost can be written later.
  return ui::Fitted(
      ui::OneLine(ui::Label(scene, &button.transform(), "0", {225, -6}, {100, 90}, 52)));
}

// Makes an empty one-line label for the level's number. The text is not set here, so the caller
// has to store the returned label where it can be filled before the window is shown.
engine::Text& LevelLine(Scene& scene, engine::Transform* panel, float y) {
  return ui::Fitted(
      ui::OneLine(ui::Label(scene, panel, "", {0, y}, {700, 70}, 46, ui::kHeader, 0)));
}

void BuildWin(Scene& scene, engine::Transform* windows, UIManager& ui) {
  // The click callbacks copy this pointer rather than capture the reference parameter, so they
  // stay usable after the builder has returned, for as long as the controller itself exists.
  UIManager* m = &ui;
  GameObject& root = scene.CreateObject("WinImage", windows);
  root.transform().localPosition = {540, 960};
  root.transform().size = {1080, 1920};
  engine::Image& shine = ui::Picture(scene, &root.transform(), "Shine", "ui/shine", {0, -330},
                                     {900, 900}, Color::Hex(0xFFD36E), 0);
  // The window hangs under a root that is already centred on the 1080 by 1920 screen, so its own
  // offset is zeroed below. It is also switched on, because showing and hiding is done on the
  // outer root: a child left inactive would stay hidden when the root is shown.
  ui::Window w = ui::BuildWindow(scene, &root.transform(), "Window", "You win!", {900, 900}, 60);
  w.root->SetActive(true);
  w.root->transform().localPosition = {0, 0};
  auto& victory = root.AddComponent<VictoryWindow>();

  victory.Shine = engine::Handle<engine::Image>(&shine);
  // The level line goes to the controller, while the shine, the difficulty plate and its word go
  // to the VictoryWindow component. Both hold parts of the same window, so removing one of these
  // objects affects two owners.
  ui.SureImageNumber = engine::Handle<engine::Text>(&LevelLine(scene, w.panel, -300));
  engine::Image& plate =
      ui::Box(scene, w.panel, "Difficulty", {0, -225}, {300, 70}, ui::kHeader, 35);
  victory.Main = engine::Handle<engine::Image>(&plate);
  // MEDIUM is only the starting word; the label is handed to the component together with the plate
  // behind it.
  engine::Text& word = ui::Localized(
      ui::OneLine(ui::Label(scene, &plate.gameObject().transform(), "", {0, -2}, {280, 60}, 40)),
      "MEDIUM");
  victory.text = engine::Handle<engine::Text>(&word);
  ui::Body(scene, w.panel, "Reward", {0, -140}, {700, 60}, 42);
  // The reward preview: up to five items in a row, centred by what is shown.
  GameObject& row = scene.CreateObject("Rewards", w.panel);
  row.transform().localPosition = {0, 10};
  // Each entry pairs an item's name and picture with the addresses of the two controller handles
  // it must fill. The loop below can then build all the items alike and write the results straight
  // into the right fields, so a new reward needs its handles and one more row here.
  struct Item {
    const char* name;
    const char* sprite;
    engine::Handle<GameObject>* root;
    engine::Handle<engine::Text>* amount;
  };
  const Item items[] = {
      {"Coins", "ui/coin", &ui.CoinsReward, &ui.CoinsRewardAmount},
      {"Release", "ui/icon_release", &ui.ReleaseReward, &ui.ReleaseRewardAmount},
      {"Return", "ui/icon_return", &ui.ReturnReward, &ui.ReturnRewardAmount},
      {"Refresh", "ui/icon_refresh", &ui.RefreshReward, &ui.RefreshRewardAmount},
      {"Paints", "ui/paint", &ui.PaintReward, &ui.PaintRewardAmount},
  };
  for (const Item& item : items) {
    GameObject& g = scene.CreateObject(item.name, &row.transform());
    g.transform().size = {170, 190};
    ui::Box(scene, &g.transform(), "Back", {0, 0}, {170, 190}, ui::kInset, 32);
    ui::Picture(scene, &g.transform(), "Icon", item.sprite, {0, -28}, {110, 110}, kGold, 55);
    // The amount is a child of the item's object, so hiding the item through its root handle takes
    // the back, icon and number away together.
    engine::Text& amount = ui::Fitted(
        ui::OneLine(ui::Label(scene, &g.transform(), "0", {0, 58}, {150, 64}, 50, ui::kInk, 0)));
    *item.root = g.handle();
    *item.amount = engine::Handle<engine::Text>(&amount);
  }
  // Whatever SetRewards shows is laid out side by side, centred.
  row.transform().size = {900, 190};
  // With two items shown, the content is 170 + 24 + 170 = 364 wide, so their centres fall at -97
  // and 97. The spacing must be counted in when the item size or the row width is changed.
  auto& layout = row.AddComponent<engine::LayoutGroup>();
  layout.kind = engine::LayoutGroup::Kind::Horizontal;
  layout.spacing = 24;
  layout.childAlignment = engine::LayoutGroup::Align::Center;
  layout.fitContent = true;
  // This copies the handle that the loop has just filled. Moved above the loop, it would copy the
  // handle before the coin item exists.
  ui.CoinsStartPos = ui.CoinsReward;
  GameObject& claim = ui::CodeButton(scene, w.panel, "WinButton", "ui/button_green", "Claim",
                                     {0, 300}, {560, 150}, [m] { m->ClaimRewards(false); });
  // One object serves two owners: the controller keeps its Button and the victory component keeps
  // its Image.
  ui.WinButton = engine::Handle<engine::Button>(claim.GetComponent<engine::Button>());
  victory.XButton = engine::Handle<engine::Image>(claim.GetComponent<engine::Image>());
  root.SetActive(false);
  ui.WinImage = root.handle();
  ui.victoryWindow = engine::Handle<VictoryWindow>(&victory);
}

// Builds three windows: the offer to continue for coins, the second question before giving up, and
// the warning on leaving from pause. They share no objects, so each has its own heart picture,
// level line or price label where it needs one.
void BuildLoss(Scene& scene, engine::Transform* windows, UIManager& ui) {
  UIManager* m = &ui;
  // Continue for coins.
  ui::Window chance = ui::BuildWindow(scene, windows, "ChanceWindow", "Out of space!", {900, 900});
  // The cross does not simply hide the panel; it goes through the controller, which decides what
  // follows a refused offer.
  ui::CloseCross(scene, chance, [m] { m->HideChanceWindow(true); });
  ui.LoseImageNumber = engine::Handle<engine::Text>(&LevelLine(scene, chance.panel, -300));
  ui::Picture(scene, chance.panel, "Tray", "ui/booster_release", {0, -140}, {220, 220},
              Color::Hex(0x8E5BD6), 110);
  ui::Body(scene, chance.panel, "Continue? Three tiles leave the tray.", {0, 40}, {760, 130}, 44);
  ui.AttemptText = engine::Handle<engine::Text>(&ui::Fitted(ui::OneLine(ui::Label(
      scene, chance.panel, "", {0, 135}, {600, 56}, 36, Color::Hex(0x7A7290), 0, false))));
  ui.ChanceWindowCost = engine::Handle<engine::Text>(&PriceButton(
      scene, chance.panel, "ContinueButton", "Continue", {0, 290}, [m] { m->ReturnWithCoins(); }));
  // Two controller fields point at the same root, so switching the window through one of them also
  // changes what the other one sees.
  ui.ChanceWindow = chance.root->handle();
  ui.LoseImage = chance.root->handle();

  // Asked once more before giving up.
  ui::Window maybe = ui::BuildWindow(scene, windows, "MaybeContinue", "Are you sure?", {900, 980});
  ui::Picture(scene, maybe.panel, "Heart", "ui/heart", {0, -230}, {200, 200}, Color::Hex(0xEB5757),
              100);
  ui::Label(scene, maybe.panel, "-1", {0, -235}, {130, 96}, 64);
  ui::Body(scene, maybe.panel, "If you give up, the level is lost and so is its heart.", {0, -40},
           {760, 160}, 44);
  // This price label is separate from ChanceWindowCost, so a changed price has to be written to
  // both. No cross is added to this window here: the answers it offers are Continue and Give up.
  ui.MaybeCost = engine::Handle<engine::Text>(&PriceButton(
      scene, maybe.panel, "ContinueButton", "Continue", {0, 170}, [m] { m->MaybeOK(); }));
  ui::CodeButton(
      scene, maybe.panel, "GiveUp", "ui/button_purple", "Give up", {0, 350}, {520, 130},
      [m] { m->MaybeCancel(); }, 48);
  ui.MaybeContinue = maybe.root->handle();

  // Leaving from the pause window.
  ui::Window losing =
      ui::BuildWindow(scene, windows, "LosingHeart", "Leave the level?", {900, 940});
  // The cross and the Stay button share one handler, so closing the warning counts as staying. The
  // Leave button alone calls LosingHeartOK.
  ui::CloseCross(scene, losing, [m] { m->LosingHeartCancel(); });
  ui.LosingHeartImageNumber = engine::Handle<engine::Text>(&LevelLine(scene, losing.panel, -320));
  ui::Picture(scene, losing.panel, "Heart", "ui/heart", {0, -170}, {200, 200}, Color::Hex(0xEB5757),
              100);
  ui::Label(scene, losing.panel, "-1", {0, -175}, {130, 96}, 64);
  ui::Body(scene, losing.panel, "If you leave now, you lose a heart.", {0, 20}, {760, 130}, 44);
  ui::CodeButton(scene, losing.panel, "Stay", "ui/button_green", "Stay", {0, 190}, {560, 150},
                 [m] { m->LosingHeartCancel(); });
  ui::CodeButton(
      scene, losing.panel, "Leave", "ui/button_purple", "Leave", {0, 360}, {480, 120},
      [m] { m->LosingHeartOK(); }, 46);
  ui.LosingHeart = losing.root->handle();
}

// The pause window of a level and the settings window of the start window: the settings
// rows, the support and privacy links, and the window's own buttons under them.
ui::Window SettingsWindow(Scene& scene, engine::Transform* windows, UIManager* m, const char* name,
                          const char* title, float extra) {
  // The rows' height is known once they are built: the panel is sized to them.
  constexpr float kTop = 150;     // the first row's centre below the panel's top edge
  constexpr float kBottom = 160;  // the last button's centre above the bottom edge
  // The panel has to be sized before the rows exist, so their total height is worked out here as
  // 4.9 rows. The links and the Resume button are placed later by the height that the built
  // controls report, so both values have to agree for the margins to hold.
  const float rows = ui::kSettingsRow * 4.9f;
  // The sum runs from top to bottom: first row's offset, rows, 280 down to Resume, the caller's
  // extra space, bottom margin. When the controls are as tall as rows, Resume sits 160 + extra
  // above the bottom edge: 160 for the settings window, 325 for the pause window with its extra
  // 165.
  const float height = kTop + rows + 280 + extra + kBottom;
  ui::Window w = ui::BuildWindow(scene, windows, name, title, {940, height});
  ui::CloseCross(scene, w, [m] { m->EndPause(); });
  const float top = -height / 2 + kTop;
  const ui::SettingsControls controls = ui::BuildSettingsControls(scene, w.panel, top, true);
  ui::BuildSettingsLinks(
      scene, w.panel, top + controls.height + 125, [m] { m->OpenSupport(); },
      [m] { m->OpenPrivacy(); });
  // Resume does what the cross does and plays the tap sound first. Both windows made by this
  // function close through EndPause.
  ui::CodeButton(scene, w.panel, "Resume", "ui/button_green", "Resume",
                 {0, top + controls.height + 280}, {600, 140}, [m] {
                   Music::Play("main_tap (2)");
                   m->EndPause();
                 });
  return w;
}

void BuildPause(Scene& scene, engine::Transform* windows, UIManager& ui) {
  UIManager* m = &ui;
  // The same 165 is passed as extra height, which leaves room for one more row under Resume. The
  // holder below is put 160 above the bottom edge, so this row's centre is 165 lower than the
  // Resume button's.
  constexpr float kLevelRow = 165;
  ui::Window pause = SettingsWindow(scene, windows, m, "Pause", "Pause", kLevelRow);
  GameObject& play = scene.CreateObject("LevelButtons", pause.panel);
  play.transform().localPosition = {0, pause.panel->size.y / 2 - 160};
  ui::CodeButton(
      scene, &play.transform(), "Restart", "ui/button_purple", "Restart", {-215, 0}, {400, 130},
      [m] {
        Music::Play("main_tap (2)");
        m->Reload();
      },
      44);
  // The caption is left empty and its text component is looked up and stored, so the controller
  // can supply the words. The lookup starts at the button because the label is one of its
  // children.
  GameObject& exit = ui::CodeButton(
      scene, &play.transform(), "Exit", "ui/button_orange", "", {215, 0}, {400, 130},
      [m] { m->WannaToMeta(); }, 40);
  ui.PauseButtonText =
      engine::Handle<engine::Text>(exit.GetComponentInChildren<engine::Text>(true));
  // Despite the field's name, this is the holder of both buttons, so hiding it removes Restart as
  // well as Exit.
  ui.PauseButtonExit = play.handle();
  ui.PauseTitle = engine::Handle<engine::Text>(pause.title);
  ui.Pause = pause.root->handle();
  // On the start window the same controls come without the level's buttons.
  ui::Window settings = SettingsWindow(scene, windows, m, "Settings", "Settings", 0);
  ui.StartSettings = settings.root->handle();
}

void BuildHearts(Scene& scene, engine::Transform* windows, UIManager& ui) {
  UIManager* m = &ui;
  // The title is empty because the heading changes with the situation; it is reached through
  // HeartsHeader.
  ui::Window hearts = ui::BuildWindow(scene, windows, "NoHeartWindow", "", {900, 1040});
  ui.HeartsHeader = engine::Handle<engine::Text>(hearts.title);
  ui::CloseCross(scene, hearts, [m] { m->HideNoHeart(); });
  engine::Image& heart = ui::Picture(scene, hearts.panel, "Heart", "ui/heart", {-200, -250},
                                     {190, 190}, Color::Hex(0xEB5757), 95);
  ui.HeartPicture = heart.gameObject().handle();
  // The count is a child of the heart picture, so the two are moved and hidden together.
  ui.HeartsText = engine::Handle<engine::Text>(&ui::Fitted(
      ui::OneLine(ui::Label(scene, &heart.gameObject().transform(), "0", {0, -8}, {120, 90}, 70))));
  // The caption and the countdown share this holder, which lets one handle show or hide the whole
  // right side.
  GameObject& right = scene.CreateObject("HeartsRightText", hearts.panel);
  right.transform().localPosition = {110, -250};
  ui::Body(scene, &right.transform(), "Next heart in", {0, -40}, {400, 60}, 40);
  ui.HeartsTimerText = engine::Handle<engine::Text>(&ui::Fitted(ui::OneLine(
      ui::Label(scene, &right.transform(), "", {0, 30}, {400, 80}, 64, ui::kHeader, 0))));
  ui.HeartsRightText = right.handle();
  engine::Text& notEnough =
      ui::Body(scene, hearts.panel, "Not enough hearts to play.", {0, -80}, {780, 110}, 44);
  ui.NotEnoughHeartText = notEnough.gameObject().handle();

  auto& window = hearts.root->AddComponent<HeartsWindow>();
  window.uiManager = engine::Handle<UIManager>(m);
  GameObject& buy = ui::TextButton(scene, hearts.panel, "Buy", "ui/button_green", "", {0, 90},
                                   {700, 160}, [m] { m->BuyHeart(); });
  ui::Localized(ui::OneLine(ui::Label(scene, &buy.transform(), "", {-120, -6}, {360, 100}, 50)),
                "Get a heart");
  ui::Picture(scene, &buy.transform(), "Coin", "ui/coin", {150, -4}, {84, 84}, kGold, 42);
  // The heart's price is a constant, so it is written once here and no handle to the label is
  // kept, unlike the continue prices.
  ui::Label(scene, &buy.transform(), std::to_string(UIManager::HEART_COST), {250, -6}, {110, 90},
            52);
  window.buyButton = engine::Handle<engine::Button>(buy.GetComponent<engine::Button>());
  // This button is put together by hand from a picture, so it needs raycastTarget to receive taps
  // and a Button component added to it. The window component keeps the button, its caption and its
  // heart in handles.
  engine::Image& ads = ui::Picture(scene, hearts.panel, "Ads", "ui/button_purple", {0, 280},
                                   {700, 160}, Color::Hex(0x2F80ED), 48);
  ads.raycastTarget = true;
  auto& adsButton = ads.gameObject().AddComponent<engine::Button>();
  // The callback goes to the HeartsWindow component and not to the controller. The component sits
  // on the root above this button.
  HeartsWindow* hw = &window;
  adsButton.onClick.Subscribe([hw] { hw->GetHeartBuyAd(); });
  engine::Image& adHeart = ui::Picture(scene, &ads.gameObject().transform(), "Heart", "ui/heart",
                                       {-270, -4}, {90, 90}, Color::Hex(0xEB5757), 45);
  engine::Text& caption =
      ui::Fitted(ui::Label(scene, &ads.gameObject().transform(), "", {40, -6}, {520, 130}, 44));
  window.adsButton = engine::Handle<engine::Button>(&adsButton);
  window.adsButtonText = engine::Handle<engine::Text>(&caption);
  window.Heart = engine::Handle<engine::Image>(&adHeart);
  // The same picture that the button was built with is kept for the available state; the
  // unavailable state has no sprite.
  window.available = SpriteSource::Get(scene, "ui/button_purple");
  window.unavailable = nullptr;
  ui.NoHeartWindow = hearts.root->handle();
  ui.heartsWindow = engine::Handle<HeartsWindow>(&window);
}

void BuildRate(Scene& scene, engine::Transform* windows, UIManager& ui) {
  UIManager* m = &ui;
  ui::Window rate = ui::BuildWindow(scene, windows, "RateWindow", "Rate us", {900, 720});
  ui::CloseCross(scene, rate, [m] { m->CloseRate(); });
  ui::Body(scene, rate.panel, "Do you like the game?", {0, -150}, {760, 110}, 48);
  auto& stars = rate.root->AddComponent<StarFiler>();
  stars._uiManager = engine::Handle<UIManager>(m);
  StarFiler* s = &stars;
  // The stars run from left to right at x = -320, -160, 0, 160 and 320. The index is captured by
  // value and passed on as i + 1, so tapping the third star, with i = 2, calls FillStars(3). The
  // Stars array must keep this order and have room for five.
  for (int i = 0; i < 5; ++i) {
    engine::Image& star =
        ui::Picture(scene, rate.panel, "Star", "ui/star",
                    {-320.0f + 160.0f * static_cast<float>(i), 60}, {140, 140}, kGold, 70);
    // The star starts as faint white, at 35 percent opacity, which replaces the gold passed to the
    // picture builder.
    star.color = Color(1, 1, 1, 0.35f);
    star.raycastTarget = true;
    star.gameObject().AddComponent<engine::Button>().onClick.Subscribe(
        [s, i] { s->FillStars(i + 1); });
    stars.Stars[static_cast<std::size_t>(i)] = engine::Handle<engine::Image>(&star);
  }
  ui::Body(scene, rate.panel, "Tap a star", {0, 220}, {700, 70}, 40);
  ui.RateWindow = rate.root->handle();
}

void BuildSmallWindows(Scene& scene, engine::Transform* windows, UIManager& ui) {
  UIManager* m = &ui;
  // No level file for this number.
  GameObject& holder = scene.CreateObject("EndLevelsWindow", windows);
  // The component sits on the holder, which stays active, while the child "Window" is what gets
  // switched off. The component's own object therefore remains active while nothing is visible.
  auto& end = holder.AddComponent<EndLevelsWindow>();
  GameObject& endWindow = scene.CreateObject("Window", &holder.transform());
  // This window has a dim layer of its own under endWindow, separate from the shared Blackout, so
  // the two appear and disappear together.
  engine::Image& dim =
      ui::Box(scene, &endWindow.transform(), "Dim", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  dim.raycastTarget = true;
  dim.gameObject().AddComponent<engine::InputBlocker>();
  ui::Window w =
      ui::BuildWindow(scene, &endWindow.transform(), "Main", "More levels soon", {900, 760});
  // The panel is switched on because endWindow, its parent, controls whether it is seen.
  w.root->SetActive(true);
  ui::Body(scene, w.panel, "New levels are on their way", {0, -40}, {760, 200}, 48);
  EndLevelsWindow* e = &end;
  ui::CodeButton(scene, w.panel, "OK", "ui/button_green", "OK", {0, 240}, {480, 150},
                 [e] { e->Close(); });
  end.window = endWindow.handle();
  end.main = w.root->handle();
  endWindow.SetActive(false);
  ui.endLevelsWindow = engine::Handle<EndLevelsWindow>(&end);

  // Out of paints (the painting screen asks for it).
  ui::Window paints = ui::BuildWindow(scene, windows, "NoPaintsWindow", "No paints", {900, 760});
  // The cross is kept as well as the window, so the controller can reach it on its own.
  GameObject& x = ui::CloseCross(scene, paints, [m] { m->CloseNoPaints(); });
  ui::Picture(scene, paints.panel, "Paint", "ui/paint", {0, -160}, {180, 180}, kGold, 90);
  ui::Body(scene, paints.panel, "Win levels to get paints.", {0, 40}, {760, 110}, 46);
  ui.PaintNoTextLevel = engine::Handle<engine::Text>(&LevelLine(scene, paints.panel, 170));
  ui.NoPaintsWindow = paints.root->handle();
  ui.NoPaintsX = x.handle();
}

}  // namespace

void BuildLevelWindows(Scene& scene, engine::Transform* windows, UIManager& ui) {
  // The dim layer is made before the windows and so comes ahead of them among the canvas's
  // children. It covers the full screen and takes touches itself, and it starts hidden until
  // something switches it on through the stored handle.
  engine::Image& blackout =
      ui::Box(scene, windows, "Blackout", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  blackout.raycastTarget = true;
  blackout.gameObject().AddComponent<engine::InputBlocker>();
  blackout.gameObject().SetActive(false);
  ui.Blackout = blackout.gameObject().handle();
  BuildWin(scene, windows, ui);
  BuildLoss(scene, windows, ui);
  BuildPause(scene, windows, ui);
  BuildHearts(scene, windows, ui);
  BuildRate(scene, windows, ui);
  BuildSmallWindows(scene, windows, ui);
}

}  // namespace triptych
