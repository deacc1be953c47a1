// Scene data of the auto-player: its header chip, the input blocker while it plays, and its
// window with the options and one row per level.

#include "scenes/bot_control.h"

#include "bot/dummy_machine.h"
#include "bot/stat_cell.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/app_context.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "screens/ui_manager.h"

namespace triptych {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// Distance from one row to the next. The band drawn in a row is 8 pixels shorter, so 76 pixels of
// it show and neighbours stay 8 apart. The height of the scrolled content is a multiple of this
// too.
constexpr float kRowHeight = 84;
constexpr float kListWidth = 860;
// Column centres of a row, from the list's left edge.
constexpr float kColumns[] = {80, 250, 420, 580, 750};

// Takes x from the list's left edge, as kColumns gives it, and turns it into an offset from the
// row's centre: 80 becomes -350 and 750 becomes 320. Neighbouring columns are at least 160 apart,
// so the 160-wide labels touch at most and do not overlap.
engine::Text& Cell(Scene& scene, Transform* row, float x, float fontSize, Color color) {
  engine::Text& t = ui::Label(scene, row, "", {x - kListWidth / 2, 0}, {160, kRowHeight - 12},
                              fontSize, color, 0, true);
  return ui::Fitted(t);
}

// Places the row by its index alone: row 0 is centred at y 42, row 1 at 126. That counts from the
// top of the content, whose pivot is its upper left corner. The texts stay empty here; the caller
// gets the cell and fills them.
StatCell& MakeRow(Scene& scene, Transform* parent, int row, engine::ScrollView* scroll) {
  engine::Image& band = ui::Box(
      scene, parent, "StatCell", {kListWidth / 2, kRowHeight * (static_cast<float>(row) + 0.5f)},
      {kListWidth - 8, kRowHeight - 8}, row % 2 == 0 ? ui::kInset : Color::White(), 18);
  // The band is what the row's button is tapped through, so it has to take part in hit tests.
  band.raycastTarget = true;
  auto& cell = band.gameObject().AddComponent<StatCell>();
  Transform* t = &band.gameObject().transform();
  cell.background = engine::Handle<engine::Image>(&band);
  cell.Name = engine::Handle<engine::Text>(&Cell(scene, t, kColumns[0], 40, ui::kHeader));
  cell.Attempts = engine::Handle<engine::Text>(&Cell(scene, t, kColumns[1], 38, ui::kInk));
  cell.Wins = engine::Handle<engine::Text>(&Cell(scene, t, kColumns[2], 38, ui::kGreen));
  cell.Loses = engine::Handle<engine::Text>(&Cell(scene, t, kColumns[3], 38, ui::kRed));
  cell.Winrate = engine::Handle<engine::Text>(&Cell(scene, t, kColumns[4], 36, ui::kInk));
  cell.scroll = engine::Handle<engine::ScrollView>(scroll);
  // The click handler holds a raw pointer. Button and cell sit on one object, so keep them
  // together: a cell removed on its own would leave the handler pointing at nothing.
  StatCell* c = &cell;
  band.gameObject().AddComponent<engine::Button>().onClick.Subscribe([c] { c->Click(); });
  return cell;
}

// Builds the controls first and the list last, storing in the machine the handles it needs later.
// The buttons call straight into the machine through a raw pointer, so the machine has to live as
// long as the window.
void BuildWindowContent(Scene& scene, const ui::Window& w, DummyMachine& machine) {
  DummyMachine* m = &machine;
  Transform* p = w.panel;
  ui::CloseCross(scene, w, [m] { m->CloseMachine(); });
  GameObject& start = ui::CodeButton(
      scene, p, "StartButton", "ui/button_green", "Start", {-220, -600}, {380, 130},
      [m] { m->StartMachine(); }, 48);
  // Same place and size as Start. The two cover each other, so one has to be hidden while the
  // other is in use; the machine gets both handles below.
  GameObject& stop = ui::CodeButton(
      scene, p, "StopButton", "ui/button_red", "Stop", {-220, -600}, {380, 130},
      [m] { m->StopMachine(); }, 48);
  ui::CodeButton(
      scene, p, "Reset", "ui/button_orange", "Reset", {220, -600}, {380, 130},
      [m] { m->ResetStat(); }, 48);
  machine.StartButton = start.handle();
  machine.StopButton = stop.handle();

  // Continue after a loss: a check box and its label.
  ui::Box(scene, p, "NeedReturnFrame", {-360, -460}, {98, 98}, ui::kHeader, 24);
  // Lies on the 98-pixel frame with the same centre, which leaves a border of 6 pixels on every
  // side.
  engine::Image& box = ui::Box(scene, p, "NeedReturn", {-360, -460}, {86, 86}, ui::kInset, 20);
  box.raycastTarget = true;
  engine::Image& check = ui::Picture(scene, &box.gameObject().transform(), "Check", "ui/check",
                                     {0, 0}, {70, 70}, ui::kGreen, 30);
  auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
  toggle.checkmark = check.gameObject().handle();
  toggle.onValueChanged.Subscribe([m](bool on) { m->SetReturn(on); });
  machine.NeedReturn = engine::Handle<engine::Toggle>(&toggle);
  engine::Text& label = ui::Label(scene, p, "", {60, -460}, {700, 80}, 40, ui::kInk, 0, false);
  label.alignment = engine::TextAlignment::MiddleLeft;
  ui::Localized(label, "Continue after a loss");
  // Replaces the x given at creation. With a width of 700 the left edge is now at -310, just right
  // of the frame's edge at -311, and the left-aligned text starts there.
  label.transform().localPosition = {40, -460};

  // Attempts: - N +.
  ui::Localized(ui::Label(scene, p, "", {-180, -340}, {440, 80}, 40, ui::kInk, 0, false),
                "Attempts per level");
  ui::TextButton(scene, p, "Fewer", "ui/button_purple", "-", {120, -340}, {110, 100},
                 [m] { m->DecreaseMaxAttempt(); });
  // The number is a starting text; later values come through MaxAttemptsText, the handle stored
  // next.
  engine::Text& attempts = ui::Label(scene, p, "3", {240, -340}, {110, 90}, 52, ui::kInk, 0);
  machine.MaxAttemptsText = engine::Handle<engine::Text>(&attempts);
  ui::TextButton(scene, p, "More", "ui/button_purple", "+", {360, -340}, {110, 100},
                 [m] { m->IncreaseMaxAttempt(); });

  // The column heads and the list.
  const char* heads[] = {"Level", "Attempts", "Wins", "Losses", "Win rate"};
  // The count has to match both heads and kColumns, and the order of the heads has to match the
  // order in which MakeRow fills the columns.
  for (int i = 0; i < 5; ++i) {
    // The list is centred in the panel, so the subtraction used for the cells also puts each head
    // above its column.
    engine::Text& head = ui::Label(scene, p, "", {kColumns[i] - kListWidth / 2, -240}, {165, 60},
                                   30, ui::kHeader, 0);
    ui::OneLine(ui::Localized(head, heads[i]));
  }
  engine::Image& viewport =
      ui::Box(scene, p, "Stats", {0, 250}, {kListWidth, 900}, Color(0, 0, 0, 0));
  // The box is fully transparent but still takes touches, so a drag can begin where no row lies
  // under the finger.
  viewport.raycastTarget = true;
  auto& scroll = viewport.gameObject().AddComponent<engine::ScrollView>();
  GameObject& content = scene.CreateObject("Content", &viewport.gameObject().transform());
  // With the pivot at the upper left corner, this puts the content's corner on the viewport's own:
  // half of 860 to the left and half of 900 up.
  content.transform().localPosition = {-kListWidth / 2, -450};
  // Room for 520 rows, 43,680 pixels in all. A row with index 520 or more would lie beyond the
  // content's end.
  content.transform().size = {kListWidth, kRowHeight * 520};
  content.transform().pivot = {0, 0};
  scroll.content = content.handle();
  machine.CellsHandler = content.handle();
  engine::ScrollView* list = &scroll;
  // Rows are not built here; this is a factory that makes one on each call. It keeps a reference
  // to the scene and a pointer to the scroll view, so it must not be called after either is gone.
  machine.CellPrefab = [&scene, list](Transform* parent, int row) -> StatCell& {
    return MakeRow(scene, parent, row, list);
  };
}

}  // namespace

// Works in two stages. With neither flag nothing is made; with either one the machine is created
// and tied to the level screen and the continue button; the blocker, window and chip follow with
// the dev flag alone. The manager's windows have to exist before this call, because the button is
// looked up at once.
void BuildBotControl(Scene& scene, UIManager& manager, const AppContext& context) {
  if (!context.dev && !context.bot) return;
  Transform& canvas = ui::MakeCanvas(scene, "Bot", 20);
  GameObject& root = scene.CreateObject("DummyMachine", &canvas);
  auto& machine = root.AddComponent<DummyMachine>();
  machine.levelScreen = manager.levelScreen;
  // Both the window and the child may be absent, and ContinueButton then stays unset. The path is
  // matched by name, so renaming the panel or its button breaks the link without any error here.
  if (auto* chance = manager.ChanceWindow.get()) {
    if (GameObject* b = chance->Find("Panel/ContinueButton"))
      machine.ContinueButton = engine::Handle<engine::Button>(b->GetComponent<engine::Button>());
  }
  // Past this point the machine gets its window, list, blocker and chip. Under the bot command
  // those handles and CellPrefab stay unset, so code in the machine must cope without them.
  if (!context.dev) return;  // the bot command: nobody looks

  // While the bot plays, the player's hands are off the level screen (the chip stays).
  engine::Image& blocker =
      ui::Box(scene, &canvas, "BlockInput", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0));
  // Invisible, yet it catches touches. The chip is created later on the same canvas and so lies
  // above it, which keeps the chip within reach.
  blocker.raycastTarget = true;
  blocker.gameObject().AddComponent<engine::InputBlocker>();
  machine.BlockInput = blocker.gameObject().handle();

  DummyMachine* m = &machine;
  ui::Window w = ui::BuildWindow(scene, &canvas, "MachineWindow", "Auto-player", {960, 1500}, 40);
  machine.MachineWindow = w.root->handle();
  // The level dims behind the window, and taps beside it go nowhere.
  engine::Image& dim =
      ui::Box(scene, &w.root->transform(), "Dim", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.55f));
  dim.raycastTarget = true;
  // The dim was created after the panel and would cover it; index 0 moves it behind its siblings.
  dim.transform().SetSiblingIndex(0);
  BuildWindowContent(scene, w, machine);

  // The header chip: opens the window while the bot is off, stops it while it plays.
  engine::Image& chip =
      ui::Box(scene, &canvas, "BotChip", {975, 70}, {170, 84}, Color::Hex(0xFF00FF, 0.85f), 42);
  chip.raycastTarget = true;
  engine::Text& chipText = ui::Label(scene, &chip.gameObject().transform(), "BOT", {0, -2},
                                     {150, 70}, 36, Color::White(), 2);
  ui::Fitted(chipText);
  engine::Handle<engine::Text> text(&chipText);
  chip.gameObject().AddComponent<engine::Button>().onClick.Subscribe([m, text] {
    // The state is read at the tap, not at build time, so one handler serves both uses of the
    // chip.
    if (DummyMachine::Active) {
      m->StopMachine();
    } else {
      m->OpenMachine();
    }
  });
  machine.chipText = text;
  machine.chip = chip.gameObject().handle();
  // The chip is built at the in-play place; the other place is 230 pixels lower. At x 975 and 170
  // wide it spans 890 to 1060, inside the 1080-pixel canvas.
  machine.chipInPlay = {975, 70};
  machine.chipAtStart = {975, 300};
}

}  // namespace triptych
