// Scene data of the perk window: per perk a card with its picture, name and rule on the
// left and its roulette on the right (three mystery slots over the hint or the claim
// button); the stars under the title; the spin clips of the four prize kinds.

#include "scenes/perk_window.h"

#include <string>
#include <vector>

#include "core/sprite_source.h"
#include "perks/idle_animation_controller.h"
#include "perks/premium_button.h"
#include "perks/premium_controller.h"
#include "perks/premium_handler.h"
#include "perks/premium_roulette.h"
#include "perks/premium_roulette_slot.h"
#include "perks/premium_upgrade.h"
#include "perks/premium_window.h"
#include "perks/roulette_prizes.h"
#include "platform/core/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "services/music.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// Placed 30 pixels below the screen's middle, the panel covers y 150 to 1830 of the 1920; the
// upper half of the ribbon rises above it.
constexpr Vec2 kPanel{1000, 1680};
constexpr Vec2 kCard{940, 274};
// The first card's top is at -523 - 137 = -660, which leaves 20 pixels under the stars, whose
// lower edge is at -680.
constexpr float kFirstCardY = -523;  // from the panel's middle, below the stars
// The card's height of 274 plus a gap of 16. The fifth card's middle is at -523 + 4 * 290 = 637
// and its lower edge at 774, inside the panel's 840; a sixth would not fit.
constexpr float kCardStep = 290;
constexpr Vec2 kSlot{124, 142};
constexpr float kSlotSpacing = 146;
// With this middle the three slots cover x 20 to 436 on the card, clear of the name and the rule,
// whose boxes end at x 10.
constexpr float kRouletteX = 228;  // the roulette's middle on the card

// What sets one perk's card apart. `name` names the card's object, `icon` is a sprite, and `title`
// and `rule` are text codes, not the texts shown.
struct PerkArt {
  UpgradeType type;
  const char* name;
  const char* icon;
  const char* title;
  const char* rule;
};

// The order here is the order of the cards from top to bottom. BuildPremiumWindow reads the
// entries by number up to UPGRADE_COUNT, so a new perk needs its entry here.
constexpr PerkArt kPerks[] = {
    {UpgradeType::FreeReturn, "FreeReturn", "ui/icon_return", "Perk FreeReturn",
     "Perk FreeReturn rule"},
    {UpgradeType::Gold50, "Gold50", "ui/coin", "Perk Gold50", "Perk Gold50 rule"},
    {UpgradeType::FreeRefresh, "FreeRefresh", "ui/icon_refresh", "Perk FreeRefresh",
     "Perk FreeRefresh rule"},
    {UpgradeType::Health7, "Health7", "ui/heart", "Perk Health7", "Perk Health7 rule"},
    {UpgradeType::FreeRelease, "FreeRelease", "ui/icon_release", "Perk FreeRelease",
     "Perk FreeRelease rule"},
};

// Indexed by the number of a SlotReward, so the pictures must keep that enum's order; otherwise
// the reel would stop on a different picture from the prize's.
const char* const kPrizeIcons[] = {"ui/coin", "ui/icon_release", "ui/icon_return",
                                   "ui/icon_refresh"};

// The spin of one prize kind: the reel runs through the four prize pictures, slowing down,
// stops on the prize and jumps; the rays behind it turn and fade in at the stop.
engine::AnimationClip SpinClip(SlotReward prize) {
  engine::AnimationTrack reel;
  reel.path = "Reel";
  const int target = static_cast<int>(prize);
  float t = 0;
  float step = 0.06f;
  int shown = target + 1;  // the reel ends exactly on the prize
  const int spins = 24;
  // 24 pictures, a multiple of four, bring the loop round to the prize. For target 2 it starts at
  // index 3, then 0, 1, 2, and at i = 23 shows (3 + 23) % 4 = 2. Another count that isn't a
  // multiple of four would break this. Each step lasts 8.5 % longer than the one before, from 0.06
  // s to about 0.39 s.
  for (int i = 0; i < spins; ++i) {
    reel.sprite.push_back({t, kPrizeIcons[(shown + i) % 4]});
    t += step;
    step *= 1.085f;
  }
  reel.sprite.push_back({t, kPrizeIcons[target]});
  // About 4.3 s with these numbers. The jump and the flash of the rays are timed from here, so
  // they follow when the count or the steps change.
  const float stop = t;
  // The second key repeats the first to hold the reel at 0.8 through the whole spin; without it
  // the reel would grow slowly towards 1.25 while still turning.
  reel.scale = {{0, {0.8f, 0.8f}},
                {stop, {0.8f, 0.8f}},
                {stop + 0.15f, {1.25f, 1.25f}},
                {stop + 0.35f, {1, 1}}};
  reel.position = {{0, {0, 0}}, {stop, {0, 0}}, {stop + 0.12f, {0, -14}}, {stop + 0.3f, {0, 0}}};
  engine::AnimationTrack rays;
  rays.path = "Rays";
  rays.rotation = {{0, 0}, {PremiumRouletteSlot::SPIN_TIME, 240}};
  // The keys are in time order only while SPIN_TIME is later than stop + 0.2, about 4.5 s; the
  // reel's jump needs until stop + 0.35. Check both when slowing the reel.
  rays.alpha = {{0, 0.2f}, {stop, 0.35f}, {stop + 0.2f, 1}, {PremiumRouletteSlot::SPIN_TIME, 0.8f}};
  engine::AnimationClip clip;
  // A fixed length, the same for all four prizes, whatever the moment of the stop.
  clip.length = PremiumRouletteSlot::SPIN_TIME;
  clip.tracks = {rays, reel};
  return clip;
}

// The perk picture's gentle idle: a slow breath, and now and then a little hop.
void AddIdleClips(engine::AnimationPlayer& player) {
  engine::AnimationTrack breath;
  // Ends on the scale it starts with, so it can be repeated without a jerk. The hop below also
  // starts and ends at rest, so the two clips can follow each other.
  breath.scale = {{0, {1, 1}}, {1.2f, {1.05f, 1.05f}}, {2.4f, {1, 1}}};
  player.AddClip("idle", engine::AnimationClip{2.4f, {breath}});
  engine::AnimationTrack hop;
  hop.scale = {{0, {1, 1}}, {0.15f, {1.15f, 0.9f}}, {0.35f, {0.95f, 1.1f}}, {0.6f, {1, 1}}};
  hop.rotation = {{0, 0}, {0.2f, -8}, {0.4f, 6}, {0.6f, 0}};
  player.AddClip("hop", engine::AnimationClip{0.6f, {hop}});
}

// Builds one slot from back to front: the open plate, the prize with its amount, the spinning rays
// and reel, and the closed cover on top. The component sits on the plate, which alone takes taps,
// and switches between these layers through its handles. Slot 1 is the middle one, so slots 0, 1
// and 2 stand at x -146, 0 and 146.
PremiumRouletteSlot& BuildSlot(Scene& scene, Transform* row, int i, PremiumRoulette& roulette) {
  engine::Image& hit =
      ui::Picture(scene, row, "Slot", "perks/slot_open",
                  {kSlotSpacing * static_cast<float>(i - 1), 0}, kSlot, Color::Hex(0xFFF8EC), 24);
  hit.raycastTarget = true;
  GameObject& root = hit.gameObject();
  root.name = "Slot" + std::to_string(i);
  auto& slot = root.AddComponent<PremiumRouletteSlot>();
  slot.roulette = engine::Handle<PremiumRoulette>(&roulette);
  slot.gold = SpriteSource::Get(scene, "ui/coin");
  slot.release = SpriteSource::Get(scene, "ui/icon_release");
  slot.return_ = SpriteSource::Get(scene, "ui/icon_return");
  slot.refresh = SpriteSource::Get(scene, "ui/icon_refresh");

  engine::Image& prize = ui::Picture(scene, &root.transform(), "Reward", "ui/coin", {0, -22},
                                     {84, 84}, Color::Hex(0xF2C94C), 42);
  prize.preserveAspect = true;
  slot.reward = engine::Handle<engine::Image>(&prize);
  engine::Text& amount = ui::Fitted(
      ui::OneLine(ui::Label(scene, &root.transform(), "", {0, 44}, {kSlot.x - 10, 46}, 38)));
  amount.gameObject().name = "Amount";
  slot.amount = engine::Handle<engine::Text>(&amount);

  // The player sits on this object, and the clips find its children by the names "Rays" and
  // "Reel", which must match the track paths in SpinClip.
  GameObject& spin = scene.CreateObject("Spin", &root.transform());
  engine::Image& rays = ui::Picture(scene, &spin.transform(), "Rays", "ui/shine", {0, -6},
                                    {190, 190}, Color::Hex(0xFFD36E, 0.6f), 95);
  rays.color = Color::Hex(0xFFD36E);
  engine::Image& reel = ui::Picture(scene, &spin.transform(), "Reel", "ui/coin", {0, -6},
                                    {118, 118}, Color::Hex(0xF2C94C), 59);
  reel.preserveAspect = true;
  auto& player = spin.AddComponent<engine::AnimationPlayer>();
  // Runs on unscaled time, so a stopped or slowed game clock doesn't hold up the spin.
  player.SetUnscaled(true);
  // The reel's keys carry sprite names; this turns a name into the picture when its key comes up.
  // An object without an Image is passed over.
  player.SetSpriteHandler([](GameObject& target, const std::string& name) {
    if (auto* image = target.GetComponent<engine::Image>())
      image->sprite = SpriteSource::Get(target.scene(), name);
  });
  // All four clips are loaded beforehand under the names AnimationFor gives, so the slot can play
  // the one for whatever prize it gets. A new prize kind needs an entry here and in kPrizeIcons,
  // and the 4 in SpinClip changed.
  for (SlotReward kind :
       {SlotReward::GOLD, SlotReward::RELEASE, SlotReward::RETURN, SlotReward::REFRESH})
    player.AddClip(PremiumRouletteSlot::AnimationFor(kind), SpinClip(kind));
  slot.animation = engine::Handle<engine::AnimationPlayer>(&player);

  engine::Image& cover = ui::Picture(scene, &root.transform(), "Question", "perks/slot_closed",
                                     {0, 0}, kSlot, ui::kHeader, 24);
  slot.question = cover.gameObject().handle();

  // The slot itself takes the tap, whatever is shown on it.
  for (engine::Graphic* g :
       {static_cast<engine::Graphic*>(&prize), static_cast<engine::Graphic*>(&amount),
        static_cast<engine::Graphic*>(&rays), static_cast<engine::Graphic*>(&reel),
        static_cast<engine::Graphic*>(&cover)})
    g->raycastTarget = false;
  PremiumRouletteSlot* s = &slot;
  root.AddComponent<engine::Button>().onClick.Subscribe([s] { s->Spin(); });
  // Called once the handles above are set, so that the slot has its layers to work with when it
  // starts out closed.
  slot.ShowClosed();
  return slot;
}

// Builds the right half of a card: the row of slots, under it the hint and the claim button in one
// place, and a cover over it all. `prize` may be null when the table has nothing for this perk;
// the roulette is then built all the same, but gets no prize.
PremiumRoulette& BuildRoulette(Scene& scene, Transform* card, int index,
                               const RoulettePrize* prize) {
  GameObject& root = scene.CreateObject("Roulette", card);
  root.transform().localPosition = {kRouletteX, 0};
  root.transform().size = {460, kCard.y};
  auto& roulette = root.AddComponent<PremiumRoulette>();
  roulette.Index = index;
  roulette.slotSpacing = kSlotSpacing;
  // Has to come before the hint, which reads slotsAmount for its text.
  if (prize != nullptr) roulette.SetPrize(*prize);

  GameObject& row = scene.CreateObject("Row", &root.transform());
  row.transform().localPosition = {0, -40};
  // MAX_SLOTS slots are made whatever slotsAmount says; the number in use is left to the roulette.
  for (int i = 0; i < RoulettePrizes::MAX_SLOTS; ++i)
    roulette.slots.push_back(
        engine::Handle<PremiumRouletteSlot>(&BuildSlot(scene, &row.transform(), i, roulette)));

  engine::Text& hint = ui::Body(scene, &root.transform(), "Perk roulette hint", {0, 86}, {460, 80},
                                32, {std::to_string(roulette.slotsAmount)});
  hint.gameObject().name = "Hint";
  roulette.text = hint.gameObject().handle();

  PremiumRoulette* r = &roulette;
  GameObject& claim = ui::CodeButton(
      scene, &root.transform(), "Claim", "ui/button_green", "", {0, 84}, {300, 92},
      [r] { r->Claim(); }, 42);
  roulette.ClaimButton = engine::Handle<engine::Button>(claim.GetComponent<engine::Button>());
  roulette.ClaimButtonText =
      engine::Handle<engine::Text>(claim.GetComponentInChildren<engine::Text>());
  // The button takes the hint's place, so the two aren't shown together: the hint comes first and
  // the button starts hidden.
  claim.SetActive(false);

  // Until the roulette is unlocked (and for good when its prizes are missing) a cover lies
  // over it.
  engine::Image& blocker = ui::Picture(scene, &root.transform(), "Blocker", "ui/panel_inset",
                                       {0, 0}, {460, 240}, ui::kInset, 32);
  // The cover also takes the taps, so the slots under it can't be spun.
  blocker.raycastTarget = true;
  ui::Picture(scene, &blocker.gameObject().transform(), "Lock", "ui/booster_lock", {0, -20},
              {110, 110}, Color(0.2f, 0.2f, 0.3f, 0.7f), 55);
  ui::Caption(scene, &blocker.gameObject().transform(), "Perk roulette soon", {0, 72}, {420, 56},
              34, ui::kInk, 0);
  roulette.blocker = blocker.gameObject().handle();
  return roulette;
}

// Builds a card from left to right: badge, name and rule, roulette. `index` sets the card's row
// here and is a first value for the component's index, which BuildPremiumWindow may replace with
// the place in the prize table.
PremiumUpgrade& BuildCard(Scene& scene, Transform* panel, int index, const PerkArt& art,
                          const RoulettePrize* prize, PremiumWindow& window) {
  engine::Image& card =
      ui::Picture(scene, panel, art.name, "ui/panel_inset",
                  {0, kFirstCardY + kCardStep * static_cast<float>(index)}, kCard, ui::kInset, 32);
  Transform* c = &card.gameObject().transform();
  auto& upgrade = card.gameObject().AddComponent<PremiumUpgrade>();
  upgrade.index = index;
  upgrade.upgradeType = art.type;
  upgrade.window = engine::Handle<PremiumWindow>(&window);

  // The perk's picture on a gold disc, with its idle animation.
  GameObject& badge = scene.CreateObject("Badge", c);
  badge.transform().localPosition = {-372, -20};
  badge.transform().size = {150, 150};
  ui::Picture(scene, &badge.transform(), "Disc", "ui/booster_circle_gold", {0, 0}, {150, 150},
              Color::Hex(0xF2C94C), 75);
  // The coin and the heart are drawn at 92 pixels so that the gold disc shows round them; the
  // other pictures take the disc's full 150.
  engine::Image& icon = ui::Picture(
      scene, &badge.transform(), "Icon", art.icon, {0, 0},
      art.type == UpgradeType::Gold50 || art.type == UpgradeType::Health7 ? Vec2{92, 92}
                                                                          : Vec2{150, 150},
      Color(1, 1, 1, 0));
  icon.preserveAspect = true;
  if (art.type == UpgradeType::Health7)
    ui::Label(scene, &icon.gameObject().transform(), "7", {0, -2}, {80, 70}, 46);
  if (art.type == UpgradeType::Gold50)
    ui::Label(scene, &badge.transform(), "50", {38, 48}, {90, 56}, 38);
  // The player is on the badge, not on the icon, so the disc, the picture and its number breathe
  // and hop as one.
  auto& player = badge.AddComponent<engine::AnimationPlayer>();
  player.SetUnscaled(true);
  AddIdleClips(player);
  auto& idle = badge.AddComponent<IdleAnimationController>();
  idle.animation = engine::Handle<engine::AnimationPlayer>(&player);
  idle.SpecialAnimationName = "hop";
  // The length of the "hop" clip in AddIdleClips; change both together, as well as the two clip
  // names.
  idle.SpecialDuration = 0.6f;
  idle.IdleAnimationName = "idle";
  // Gives 3.0 for the first card, then 3.7, 4.4, 5.1 and 5.8 for the fifth.
  idle.Rate = 3.0f + 0.7f * static_cast<float>(index);  // the cards never hop together
  upgrade.animation = engine::Handle<IdleAnimationController>(&idle);

  engine::Text& title = ui::OneLine(ui::Localized(
      ui::Label(scene, c, "", {-140, -70}, {300, 60}, 40, ui::kHeader, 0), art.title));
  // Name and rule have boxes of the same width and middle, so aligned left they share the edge x
  // -290, just right of the badge.
  title.alignment = engine::TextAlignment::MiddleLeft;
  title.gameObject().name = "Title";
  engine::Text& rule = ui::Body(scene, c, art.rule, {-140, 30}, {300, 150}, 32);
  rule.alignment = engine::TextAlignment::UpperLeft;
  rule.gameObject().name = "Rule";

  upgrade.premiumRoulette = engine::Handle<PremiumRoulette>(&BuildRoulette(scene, c, index, prize));
  return upgrade;
}

// A row of five stars (unlit places under them) centred at `y` on `parent`.
std::vector<engine::Handle<GameObject>> Stars(Scene& scene, Transform* parent, Vec2 at, float size,
                                              float step) {
  std::vector<engine::Handle<GameObject>> lit;
  for (int i = 0; i < 5; ++i) {
    // i - 2 puts the third star in the middle: a step of 78 gives x offsets -156, -78, 0, 78 and
    // 156.
    const Vec2 p{at.x + step * static_cast<float>(i - 2), at.y};
    ui::Picture(scene, parent, "Place", "perks/star_empty", p, {size, size}, ui::kInset, size / 2);
    engine::Image& star = ui::Picture(scene, parent, "Star", "ui/star", p, {size, size},
                                      Color::Hex(0xFFD36E), size / 2);
    // The lit stars are returned, from left to right. Each lies over its unlit place, so hiding
    // one uncovers the place, and a rating needs no other change.
    lit.push_back(star.gameObject().handle());
  }
  return lit;
}

// Opens the perk window once every object has started (play --screen perks).
class PerkWindowOpener : public engine::Component {
 public:
  explicit PerkWindowOpener(engine::Handle<PremiumWindow> window) : window_(window) {}
  void Start() override {
    // The handle gives null if the window is gone by then, and nothing is opened.
    if (PremiumWindow* w = window_.get()) w->Open();
  }

 private:
  engine::Handle<PremiumWindow> window_;
};

}  // namespace

// The opener gets an object of its own because the window's root is switched off until it is
// opened.
void OpenPremiumWindowAtStart(Scene& scene, PremiumWindow& window) {
  scene.CreateObject("PerkWindowOpener")
      .AddComponent<PerkWindowOpener>(engine::Handle<PremiumWindow>(&window));
}

// Builds the window switched off, with one card per perk, and fills two lists with the same cards:
// the window's own and that of the handler, which lives outside the window.
PremiumWindow& BuildPremiumWindow(Scene& scene, Transform* windows) {
  // Read on every visit of the main scene: the record is the one of this player folder.
  PremiumController::LoadInfo();
  engine::Image& dim =
      ui::Box(scene, windows, "PerkWindow", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  // The dim takes the taps that miss the panel. It has no action of its own, so tapping beside the
  // panel doesn't close the window.
  dim.raycastTarget = true;
  GameObject& root = dim.gameObject();
  root.AddComponent<engine::InputBlocker>();
  auto& window = root.AddComponent<PremiumWindow>();
  // On an object of its own that stays active: it hears the focus changes.
  auto& handler = scene.CreateObject("PremiumHandler", windows).AddComponent<PremiumHandler>();

  engine::Image& panel = ui::Picture(scene, &root.transform(), "Panel", "ui/panel", {0, 30}, kPanel,
                                     Color::White(), 48);
  panel.raycastTarget = true;
  Transform* p = &panel.gameObject().transform();
  window.panel = panel.gameObject().handle();
  engine::Image& ribbon =
      ui::Picture(scene, p, "Ribbon", "ui/ribbon", {0, -kPanel.y / 2}, {760, 150}, ui::kHeader, 40);
  ui::Caption(scene, &ribbon.gameObject().transform(), "Perks", {0, -8}, {600, 110}, 72,
              Color::White(), 3);
  engine::Image& close =
      ui::Picture(scene, p, "Close", "ui/close", {kPanel.x / 2 - 50, -kPanel.y / 2 + 30},
                  {110, 110}, ui::kRed, 55);
  close.raycastTarget = true;
  PremiumWindow* w = &window;
  close.gameObject().AddComponent<engine::Button>().onClick.Subscribe([w] {
    Music::Play("main_tap (2)");
    w->Close();
  });
  window.stars = Stars(scene, p, {0, -kPanel.y / 2 + 128}, 64, 78);

  const auto table = RoulettePrizes::FromContent();
  for (int i = 0; i < UPGRADE_COUNT; ++i) {
    const PerkArt& art = kPerks[i];
    // The table's roulette of this perk; its index is its place in the table.
    const RoulettePrize* prize = nullptr;
    // The card's row and its index can differ: if Gold50 is third in the table, its card stays
    // second on the screen but gets index 2. Without a table, or without an entry for the perk,
    // the index is the row and `prize` stays null.
    int index = i;
    if (table) {
      for (int k = 0; k < UPGRADE_COUNT; ++k)
        if ((*table)[static_cast<std::size_t>(k)].perk == art.type) {
          // Points into `table`, which ends with this function, so the prize must be handed over
          // while the card is built, as BuildRoulette does through SetPrize.
          prize = &(*table)[static_cast<std::size_t>(k)];
          index = k;
        }
    }
    PremiumUpgrade& card = BuildCard(scene, p, i, art, prize, window);
    // BuildCard was given the row for the layout; the card and its roulette now both get the
    // table's index, and the two must agree.
    card.index = index;
    if (auto* r = card.premiumRoulette.get()) r->Index = index;
    // Both lists are in screen order, so a card's place in them need not equal its index.
    window.upgrades.push_back(engine::Handle<PremiumUpgrade>(&card));
    handler.upgrades.push_back(engine::Handle<PremiumUpgrade>(&card));
  }
  // The handler's object is not under this root, so it stays active while the window is closed.
  root.SetActive(false);
  return window;
}

// Needs the window built first: the tap opens it, and the window gets a handle back to this
// button.
PremiumButton& BuildPremiumButton(Scene& scene, Transform* parent, float x, float y,
                                  PremiumWindow& window) {
  engine::Image& picture = ui::Picture(scene, parent, "PerkButton", "perks/perk_button", {x, y},
                                       {150, 150}, ui::kHeader, 75);
  picture.raycastTarget = true;
  GameObject& root = picture.gameObject();
  auto& button = root.AddComponent<PremiumButton>();
  // The stars overlap the picture's lower edge: it ends at y 75 and they cover y 68 to 104. At 36
  // pixels wide and 30 apart they also overlap each other by 6.
  button.stars = Stars(scene, &root.transform(), {0, 86}, 36, 30);
  PremiumWindow* w = &window;
  root.AddComponent<engine::Button>().onClick.Subscribe([w] {
    Music::Play("main_tap (2)");
    w->Open();
  });
  window.premiumButton = engine::Handle<PremiumButton>(&button);
  return button;
}

}  // namespace triptych
