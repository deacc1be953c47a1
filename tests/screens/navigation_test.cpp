// The home view's pieces on a headless engine: the level path's numbering, wrap-around and
// limits, its drag and fling, the bar of sections, and the shared helpers.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "painting/tutorial_state.h"
#include "painting/window_parent.h"
#include "platform/audio/recording_audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/io/settings_store.h"
#include "platform/ui/button.h"
#include "screens/custom_scroll.h"
#include "screens/extentions.h"
#include "screens/indexer.h"
#include "screens/level_scroll.h"
#include "screens/lower_button.h"
#include "screens/lower_buttons.h"
#include "screens/river_level.h"
#include "services/metric.h"
#include "services/platform_access.h"
#include "services/recording_metric_sink.h"

namespace triptych {
namespace {

using engine::Vec2;

// Drives the level path, its drag handler, the bar of sections and the small helpers on a headless
// engine, where time moves only when a test steps it. The fixture builds a fresh engine with an
// in-memory store and a recording audio service, and a recorder collects the metrics sent
// meanwhile. Tests build their objects in the active scene, call the handlers directly and step
// frames between calls so that starts, flings and delayed removals can take effect. Static state,
// the metric sinks and the gallery lesson hook, is reset around each test.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = engine::Engine::Headless();
    platform_access::AttachEngine(*game);
    game->SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory());
    auto recording = std::make_unique<engine::RecordingAudio>();
    audio = recording.get();
    // The engine takes ownership here; the raw audio pointer kept for counting plays is valid only
    // until the engine is reset.
    game->SetService<engine::AudioService>(std::move(recording));
    // Sinks are static, so leftovers go first. Clearing after the recorder is made would remove
    // the recorder's own sink as well.
    Metric::ClearSinks();
    metrics = std::make_unique<MetricRecorder>();
  }
  void TearDown() override {
    metrics.reset();
    Metric::ClearSinks();
    // A test may install a lambda that captures its local variables by reference; it must not
    // survive into the next test.
    TutorialState::galleryPassed = nullptr;
    game.reset();
  }
  engine::Scene& scene() { return game->scenes().activeScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }

  // A straight path down the screen, a waypoint every 40 px, with `nodes` nodes.
  LevelScroll& Path(int nodes) {
    engine::GameObject& root = scene().CreateObject("Path");
    auto& scroll = root.AddComponent<LevelScroll>();
    std::vector<Vec2> waypoints;
    // Six nodes give 22 waypoints: 0 to 18 lie at 40 * i, down to y 720, and the last three are
    // half a step early, at 740, 780 and 820.
    const int count = 3 * nodes + 4;
    for (int i = 0; i < count; ++i) {
      const float s = i <= 3 * nodes ? float(i) : float(i) - 0.5f;
      waypoints.push_back({300, 40 * s});
    }
    scroll.SetPath(waypoints);
    // Nodes are added from the top of the screen downwards, so levels[0] is the top node and the
    // last entry the bottom one.
    for (int i = 0; i < nodes; ++i)
      scroll.levels.push_back(
          &scene().CreateObject("Node", &root.transform()).AddComponent<RiverLevel>());
    return scroll;
  }
  static std::vector<int> Numbers(const LevelScroll& scroll) {
    std::vector<int> out;
    for (const RiverLevel* node : scroll.levels) out.push_back(node->Level);
    return out;
  }
  // The invariant of the path: numbers fall by one from each node to the next one down,
  // and the nodes stay in their order down the screen, a node spacing apart.
  static void ExpectInOrder(const LevelScroll& scroll) {
    for (std::size_t i = 1; i < scroll.levels.size(); ++i) {
      EXPECT_EQ(scroll.levels[i]->Level, scroll.levels[i - 1]->Level - 1);
      const float gap = scroll.levels[i]->transform().localPosition.y -
                        scroll.levels[i - 1]->transform().localPosition.y;
      // Nodes are three waypoints apart, 3 * 40 = 120 px. The half pixel allows for float error
      // that builds up over many small drags.
      EXPECT_NEAR(gap, 120, 0.5f) << "between node " << i - 1 << " and " << i;
    }
  }

  std::unique_ptr<engine::Engine> game;
  engine::RecordingAudio* audio = nullptr;
  std::unique_ptr<MetricRecorder> metrics;
};

// Hours are not folded into days, so 36 hours stay 36, and the field grows past two digits at 100.
// A negative duration is shown as zero.
TEST(ExtentionsTest, ParseGivesWholeHoursMinutesAndSeconds) {
  using std::chrono::hours;
  using std::chrono::minutes;
  using std::chrono::seconds;
  const struct {
    seconds duration;
    const char* text;
  } cases[] = {
      {hours(36) + minutes(5) + seconds(7), "36:05:07"},
      {hours(9) + minutes(59) + seconds(59), "09:59:59"},
      {seconds(0), "00:00:00"},
      {hours(100), "100:00:00"},
      {seconds(-5), "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Extentions::Parse(c.duration), c.text);
}

// Each channel is rounded to two decimals and must then be above 0.9; a single low channel is
// enough to fail.
TEST(ExtentionsTest, AvailableMeansNearWhiteAfterRounding) {
  EXPECT_TRUE(Extentions::Available({1, 1, 1}));
  EXPECT_TRUE(Extentions::Available({0.91f, 0.95f, 0.999f}));
  EXPECT_FALSE(Extentions::Available({0.9f, 1, 1}));    // 0.90 is not above 0.9
  EXPECT_FALSE(Extentions::Available({0.904f, 1, 1}));  // rounds to 0.90
  EXPECT_TRUE(Extentions::Available({0.906f, 1, 1}));   // rounds to 0.91
  EXPECT_FALSE(Extentions::Available({1, 0.5f, 1}));
}

TEST_F(NavigationTest, DestroyAndDeactiveWaitTheTimeAndTwentyMilliseconds) {
  engine::GameObject& a = scene().CreateObject("A");
  engine::GameObject& b = scene().CreateObject("B");
  // Handles turn null once their object is removed, so they can be asked after the destruction,
  // when the references a and b can no longer be used.
  engine::Handle<engine::GameObject> ha = a.handle(), hb = b.handle();
  Extentions::Destroy(&a, 0.5f);
  Extentions::Deactive(&b, 0.5f);
  // The delay is 0.5 + 0.02 = 0.52 s, so at 0.51 s neither call has acted yet.
  game->StepBy(0.51);
  EXPECT_TRUE(ha.get() != nullptr);
  EXPECT_TRUE(hb->activeSelf());
  // The total is now 0.53 s, past the delay; one more step lets the destruction of A take effect.
  game->StepBy(0.02);
  game->Step();
  EXPECT_EQ(ha.get(), nullptr);
  ASSERT_NE(hb.get(), nullptr);
  EXPECT_FALSE(hb->activeSelf());  // hidden at once, removed a moment later
  Frames(3);
  EXPECT_EQ(hb.get(), nullptr);
  // An object removed meanwhile is no trouble.
  engine::GameObject& c = scene().CreateObject("C");
  // The zero delay still leaves work for a later frame, and c is destroyed before that frame
  // comes.
  Extentions::Deactive(&c, 0);
  c.Destroy();
  Frames(5);
}

TEST(IndexerTest, MovesOneEntryToEitherEnd) {
  int a = 0, b = 1, c = 2, d = 3;
  std::vector<int*> arr{&a, &b, &c, &d};
  // Entries are compared by address, not by the number they point to. An absent one gives the size
  // of the vector, here 4.
  EXPECT_EQ(Indexer::Index(arr, &c), 2);
  int absent = 9;
  EXPECT_EQ(Indexer::Index(arr, &absent), 4);
  // The moved entry goes to the end asked for and the others keep their order among themselves.
  Indexer::SetFirst(arr, &c);
  EXPECT_EQ(arr, (std::vector<int*>{&c, &a, &b, &d}));
  Indexer::SetLast(arr, &a);
  EXPECT_EQ(arr, (std::vector<int*>{&c, &b, &d, &a}));
  Indexer::SetLast(arr, &a);  // already last
  EXPECT_EQ(arr, (std::vector<int*>{&c, &b, &d, &a}));
}

// The bottom node gets the number before the player's level, but never below 1: level 10 puts 9 at
// the bottom and 14 at the top, while levels 1 and 2 both give 6 down to 1.
TEST_F(NavigationTest, OpenNumbersTheNodesAroundThePlayersLevel) {
  LevelScroll& scroll = Path(6);
  const struct {
    int level;
    std::vector<int> numbers;
  } cases[] = {
      {1, {6, 5, 4, 3, 2, 1}},       {2, {6, 5, 4, 3, 2, 1}},        {3, {7, 6, 5, 4, 3, 2}},
      {10, {14, 13, 12, 11, 10, 9}}, {40, {44, 43, 42, 41, 40, 39}},
  };
  for (const auto& c : cases) {
    scroll.Open(c.level);
    EXPECT_EQ(Numbers(scroll), c.numbers) << "level " << c.level;
    ExpectInOrder(scroll);
  }
  scroll.Open(10);
  // With 10 open the nodes read 14 to 9, so index 4 is the player's level, index 5 the one already
  // passed and index 3 the next.
  EXPECT_EQ(scroll.levels[4]->look(), RiverLevel::Look::Current);
  EXPECT_EQ(scroll.levels[5]->look(), RiverLevel::Look::Passed);
  EXPECT_EQ(scroll.levels[3]->look(), RiverLevel::Look::Ahead);
  // Node j sits between waypoints 3j + 1 and 3j + 2.
  EXPECT_FLOAT_EQ(scroll.levels[0]->transform().localPosition.y, 60);
  // Node 5 lies between waypoints 16 and 17, at 640 and 680, hence the middle, 660.
  EXPECT_FLOAT_EQ(scroll.levels[5]->transform().localPosition.y, 660);
}

TEST_F(NavigationTest, DraggingUpStopsOnceTheBottomNodeShowsZero) {
  LevelScroll& scroll = Path(6);
  scroll.Open(3);  // bottom node 2
  Frames(1);
  // 400 drags of 150 px are far more than the two numbers left below the bottom node, so the path
  // is certainly at its limit afterwards.
  for (int i = 0; i < 400; ++i) {
    scroll.OnScroll(150, 1);
    Frames(1);
  }
  EXPECT_EQ(scroll.Bottom()->Level, 0);
  ExpectInOrder(scroll);
  const std::vector<int> numbers = Numbers(scroll);
  const float y = scroll.Top()->transform().localPosition.y;
  // At the limit a further drag is refused as a whole: neither the numbers nor the position may
  // change.
  scroll.OnScroll(150, 1);
  EXPECT_EQ(Numbers(scroll), numbers);
  EXPECT_FLOAT_EQ(scroll.Top()->transform().localPosition.y, y);
  // A node below level 1 is not drawn; a downward drag still moves the path.
  EXPECT_FALSE(scroll.Bottom()->body.get() != nullptr && scroll.Bottom()->body->activeSelf());
  RiverLevel* middle = scroll.levels[2];
  const float before = middle->transform().localPosition.y;
  scroll.OnScroll(-150, 1);
  EXPECT_GT(middle->transform().localPosition.y, before);
}

TEST_F(NavigationTest, DraggingDownHasNoEndAndKeepsNumberingUpwards) {
  LevelScroll& scroll = Path(6);
  scroll.Open(1);
  Frames(1);
  int wraps = 0;
  int top = scroll.Top()->Level;
  for (int i = 0; i < 1000; ++i) {
    scroll.OnScroll(-120, 1);
    if (scroll.Top()->Level != top) {
      // A drag of 120 px, one node spacing, may bring in one new number at most; a jump by two
      // would mean a skipped level.
      EXPECT_EQ(scroll.Top()->Level, top + 1);
      top = scroll.Top()->Level;
      ++wraps;
    }
    Frames(1);
  }
  // Open(1) puts 6 on top, so after more than 100 wraps the bottom number is above 101 and no node
  // can still be the player's level 1.
  EXPECT_GT(wraps, 100);
  ExpectInOrder(scroll);  // many turns round later, still a spacing apart
  for (const RiverLevel* node : scroll.levels)
    EXPECT_EQ(node->look(), RiverLevel::Look::Ahead) << node->Level;
}

TEST_F(NavigationTest, FlingRunsOnAfterAQuickFlickUntilANewPress) {
  LevelScroll& scroll = Path(6);
  scroll.Open(30);
  auto& drag = scroll.gameObject().AddComponent<CustomScroll>();
  drag.levelScroll = engine::Handle<LevelScroll>(&scroll);
  Frames(1);
  // Presses at y 900, sends one drag event per frame and releases at endY. The release height is
  // given apart from the drags, but here it agrees with them: 900 - 6 * 40 = 660 and 900 + 6 * 30
  // = 1080.
  auto flick = [&](float dy, int frames, float endY) {
    engine::PointerEvent e;
    e.x = 300;
    e.y = 900;
    drag.OnPointerDown(e);
    for (int i = 0; i < frames; ++i) {
      e.deltaY = dy;
      e.y += dy;
      drag.OnDrag(e);
      Frames(1);
    }
    e.y = endY;
    drag.OnPointerUp(e);
  };
  flick(-40, 6, 660);  // 240 px down in a tenth of a second
  EXPECT_TRUE(drag.flinging());
  Frames(60);
  const float during = scroll.Top()->transform().localPosition.y;
  Frames(1);
  EXPECT_NE(scroll.Top()->transform().localPosition.y, during) << "the fling goes on";
  // A new press holds the path where it is.
  engine::PointerEvent press;
  press.x = 300;
  press.y = 500;
  drag.OnPointerDown(press);
  Frames(1);
  EXPECT_FALSE(drag.flinging());
  // Numbers and position are read after the frame that follows the press, so the 30 frames below
  // compare a path that should already be at rest.
  const std::vector<int> numbers = Numbers(scroll);
  const float held = scroll.Top()->transform().localPosition.y;
  Frames(30);
  EXPECT_FLOAT_EQ(scroll.Top()->transform().localPosition.y, held);
  EXPECT_EQ(Numbers(scroll), numbers);
  drag.OnPointerUp(press);

  // A fling left to itself ends after 180 frames.
  flick(30, 6, 1080);
  ASSERT_TRUE(drag.flinging());
  // 179 frames are one short of the end and the two after them go one past it, which pins the
  // length without depending on the exact frame of the last move.
  Frames(179);
  EXPECT_TRUE(drag.flinging());
  Frames(2);
  EXPECT_FALSE(drag.flinging());
  EXPECT_EQ(drag.lastPower, 0);
}

// The first case flings: 240 px in 6 frames, 0.1 s. The other two each change one thing, the time
// or the distance, and that alone must stop the fling.
TEST_F(NavigationTest, SlowOrShortReleasesDoNotFling) {
  LevelScroll& scroll = Path(6);
  scroll.Open(30);
  auto& drag = scroll.gameObject().AddComponent<CustomScroll>();
  drag.levelScroll = engine::Handle<LevelScroll>(&scroll);
  Frames(1);
  const struct {
    int frames;  // of the drag, 1/60 s each
    float endY;  // where the pointer is released (pressed at 900)
    bool flings;
  } cases[] = {
      {6, 660, true},
      {24, 660, false},  // 0.4 s after the press
      {6, 840, false},   // 60 px from the press point
  };
  for (const auto& c : cases) {
    engine::PointerEvent e;
    e.x = 300;
    e.y = 900;
    drag.OnPointerDown(e);
    for (int i = 0; i < c.frames; ++i) {
      // The same small step is sent in every case and y is left alone until the release, so the
      // cases differ only in duration and release point.
      e.deltaY = -10;
      drag.OnDrag(e);
      Frames(1);
    }
    e.y = c.endY;
    drag.OnPointerUp(e);
    EXPECT_EQ(drag.flinging(), c.flings) << c.frames << " frames, released at " << c.endY;
    drag.OnPointerDown(e);  // stops a fling before the next case
    Frames(1);
    drag.OnPointerUp(e);
  }
}

TEST_F(NavigationTest, PressingANodePlaysTheTapAndTheCurrentOneStartsItsLevel) {
  LevelScroll& scroll = Path(6);
  scroll.Open(10);
  int started = 0;
  scroll.currentPressed = [&] { ++started; };
  // Any node answers with the tap sound, but only the player's own level, 10 here, calls
  // currentPressed.
  scroll.PressAt(scroll.levels[2]->transform().localPosition);  // level 12
  EXPECT_EQ(audio->PlayCount("main_tap (2)"), 1);
  EXPECT_EQ(started, 0);
  scroll.PressAt(scroll.levels[4]->transform().localPosition);  // level 10
  EXPECT_EQ(started, 1);
  scroll.PressAt({900, 300});  // beside the path
  // The two presses on nodes make two taps; the one at x 900 hits no node and adds none.
  EXPECT_EQ(audio->PlayCount("main_tap (2)"), 2);
}

// A section window that counts what the bar asks of it.
class CountingWindow : public engine::Component, public WindowParent {
 public:
  int opened = 0;
  int closed = 0;
  // Only counts and does not switch the object on, so a window found active after opening was
  // activated by the bar.
  void Open() override { ++opened; }
  void Close() override {
    ++closed;
    gameObject().SetActive(false);
  }
};

// Builds a bar with four sections, numbered 1 to 4 like CurrentSection, each with a button, a
// blocker and an alert that start hidden. Section 2, HOME, has no window of its own. The windows
// start inactive, so opening one is visible in its state as well as in its counter.
class BarTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    engine::GameObject& root = scene().CreateObject("Bar");
    bar = &root.AddComponent<LowerButtons>();
    for (int i = 1; i <= 4; ++i) {
      engine::GameObject& g = scene().CreateObject("Section", &root.transform());
      auto& b = g.AddComponent<LowerButton>();
      b.button = engine::Handle<engine::Button>(&g.AddComponent<engine::Button>());
      b.blocker = scene().CreateObject("Blocker", &g.transform()).handle();
      b.alert = scene().CreateObject("Alert", &g.transform()).handle();
      b.blocker->SetActive(false);
      b.alert->SetActive(false);
      if (i != 2) {
        engine::GameObject& w = scene().CreateObject("Window");
        windows[i] = &w.AddComponent<CountingWindow>();
        b.window = engine::Handle<engine::Component>(windows[i]);
        w.SetActive(false);
      }
      bar->lowerButtons[std::size_t(i)] = engine::Handle<LowerButton>(&b);
    }
  }
  LowerButton& Button(CurrentSection s) { return *bar->Button(s); }
  // Must not be called for HOME: its slot in windows stays null, as does the unused slot 0.
  CountingWindow& Window(CurrentSection s) { return *windows[int(s)]; }
  LowerButtons* bar = nullptr;
  CountingWindow* windows[5] = {};
};

TEST_F(BarTest, ASectionOpensItsWindowAndClosesThePreviousOne) {
  // One frame lets the bar and its buttons start before they are used.
  Frames(1);
  bar->OpenGallery();
  EXPECT_EQ(bar->currentSection, CurrentSection::GALLERY);
  EXPECT_EQ(Window(CurrentSection::GALLERY).opened, 1);
  EXPECT_TRUE(Window(CurrentSection::GALLERY).gameObject().activeSelf());
  bar->OpenCreateByButton();
  EXPECT_EQ(Window(CurrentSection::GALLERY).closed, 1);
  EXPECT_EQ(Window(CurrentSection::CREATE).opened, 1);
  bar->OpenMain();
  EXPECT_EQ(Window(CurrentSection::CREATE).closed, 1);
  EXPECT_EQ(bar->currentSection, CurrentSection::HOME);
  EXPECT_FALSE(bar->SectionOpen());
}

TEST_F(BarTest, TheSectionAlreadyShownChangesNothingButCreateStillReports) {
  Frames(1);
  bar->OpenGallery();
  // Recorded sounds and metrics are dropped here, so the counts below cover only the calls that
  // follow, while the window counters keep running.
  audio->Clear();
  (*metrics)->Clear();
  bar->OpenGallery();
  bar->OpenMain();
  bar->OpenMain();
  bar->OpenCustomize();
  // Read after the first call has switched to CUSTOMISE; the repeated call must add neither a tap
  // nor an opening.
  const int taps = audio->PlayCount("main_tap (2)");
  const int opens = Window(CurrentSection::CUSTOMISE).opened;
  bar->OpenCustomize();
  EXPECT_EQ(audio->PlayCount("main_tap (2)"), taps);
  EXPECT_EQ(Window(CurrentSection::CUSTOMISE).opened, opens);
  bar->OpenCreateByButton();
  const int created = Window(CurrentSection::CREATE).opened;
  bar->OpenCreateByButton();
  bar->OpenCreate();
  EXPECT_EQ(Window(CurrentSection::CREATE).opened, created);
  // Three calls to CREATE follow the clearing and give two reports, although the window's counter
  // stays where the first call left it.
  EXPECT_EQ((*metrics)->Count("progress_open"), 2);
  EXPECT_EQ(Window(CurrentSection::GALLERY).opened, 1);
}

TEST_F(BarTest, BlockingFollowsTheGalleryLessonAndInstaBlockedStaysShut) {
  bool passed = false;
  // The hook reads passed by reference, so changing the variable later is enough; the bar notices
  // at its next CheckCustom.
  TutorialState::galleryPassed = [&] { return passed; };
  Frames(1);  // the bar's start checks the CUSTOMISE button
  EXPECT_TRUE(Button(CurrentSection::CUSTOMISE).blocked());
  passed = true;
  bar->CheckCustom();
  EXPECT_FALSE(Button(CurrentSection::CUSTOMISE).blocked());

  Button(CurrentSection::GALLERY).instaBlocked = true;
  // The list holds the section numbers to leave open, and every other section is blocked.
  bar->BlockAllExcept({int(CurrentSection::CREATE)});
  EXPECT_FALSE(Button(CurrentSection::CREATE).blocked());
  EXPECT_TRUE(Button(CurrentSection::HOME).blocked());
  EXPECT_TRUE(Button(CurrentSection::GALLERY).blocked());
  // All four sections are allowed, yet GALLERY stays blocked because instaBlocked outranks the
  // list.
  bar->BlockAllExcept({1, 2, 3, 4});
  EXPECT_FALSE(Button(CurrentSection::HOME).blocked());
  EXPECT_TRUE(Button(CurrentSection::GALLERY).blocked()) << "instaBlocked";

  bar->LockAll();
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(bar->Button(CurrentSection(i))->locked());
  bar->UnlockAll();
  // Unlocking reaches GALLERY too, although it is still marked instaBlocked.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(bar->Button(CurrentSection(i))->locked());
}

}  // namespace
}  // namespace triptych
