// Widgets driven by injected pointer events: scroll view, slider, toggle, drop-down,
// layout group; and the recording services of headless runs.
#include <gtest/gtest.h>

#include "engine_helpers.h"
#include "platform/audio/recording_audio.h"
#include "platform/backend/platform_services.h"
#include "platform/device/recording_devices.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {
namespace {

using testing::HeadlessGame;
using testing::UiBox;
using testing::UiCanvas;

// A 600x800 viewport at (540, 960) over 2000 px of content in 20 rows.
struct ScrollFixture {
  // These members must stay above game. Its constructor runs the scene lambda, which fills them
  // in, and members are initialised in declaration order, so placed below it they would be reset
  // to null or used before they exist.
  ScrollView* view = nullptr;
  GameObject* content = nullptr;
  std::vector<float> reported;
  // The lambda and the subscription inside it keep this pointer, so the fixture must stay where it
  // was built and not be copied or moved.
  HeadlessGame game{[this](Scene& s) {
    Transform& canvas = UiCanvas(s);
    GameObject& viewport = UiBox(s, canvas, "view", {540, 960}, {600, 800});
    content = &s.CreateObject("content", &viewport.transform());
    // The height starts at 0 because fitContent makes the layout set it: 20 rows of 100 give 2000.
    content->transform().size = {600, 0};
    // With the pivot at the top centre, position().y is the top edge and the content grows
    // downwards.
    content->transform().pivot = {0.5f, 0};
    auto& layout = content->AddComponent<LayoutGroup>();
    layout.fitContent = true;
    for (int i = 0; i < 20; ++i) {
      GameObject& row = s.CreateObject("row", &content->transform());
      row.transform().size = {600, 100};
      row.AddComponent<Image>();
    }
    view = &viewport.AddComponent<ScrollView>();
    view->content = content->handle();
    view->onValueChanged.Subscribe([this](float v) { reported.push_back(v); });
  }};
};

TEST(ScrollViewTest, ClampsReportsAndSpringsBack) {
  ScrollFixture f;
  f.game.Steps(2);  // the layout sizes the content
  ScrollView& view = *f.view;
  // The furthest scroll is content minus viewport, 2000 - 800 = 1200.
  EXPECT_FLOAT_EQ(view.maxOffset(), 1200);
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1) << "starts at the top";

  // The normalized position runs from 1 at the top to 0 at the bottom, so 0.25 means an offset of
  // (1 - 0.25) * 1200 = 900.
  view.SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(view.scrollOffset(), 900);
  EXPECT_FLOAT_EQ(f.reported.back(), 0.25f);
  float contentTop = f.content->transform().position().y;
  // 560 is the viewport's top edge, 960 - 800 / 2, where the content's top lies at offset 0.
  EXPECT_FLOAT_EQ(contentTop, 560 - 900) << "content moved up by the offset";
  view.SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0) << "clamped to the bottom";

  // Pulled down past the top: it stretches less than the finger moves, then springs back.
  view.SetVerticalNormalizedPosition(1);
  f.game.input().InjectPointerDown({540, 700});
  // Ten moves of 40 take the finger from y 700 to 1100, 400 in all, before a single frame is run.
  for (int i = 1; i <= 10; ++i) f.game.input().InjectPointerMove({540, 700.f + 40.f * float(i)});
  f.game.Steps(1);
  EXPECT_LT(view.scrollOffset(), 0) << "stretched past the top";
  EXPECT_GT(view.scrollOffset(), -400) << "by less than the finger moved";
  f.game.input().InjectPointerUp({540, 1100});
  // Enough frames for the spring to settle; the offset must then be back at 0, not just close to
  // the edge.
  f.game.Steps(90);
  EXPECT_FLOAT_EQ(view.scrollOffset(), 0) << "back at the top";

  // A quick flick up glides on after release, then stops inside the bounds.
  view.SetVerticalNormalizedPosition(1);
  f.game.input().InjectPointerDown({540, 1200});
  // A frame runs after each move here, so the view sees the motion spread over time and has a
  // speed to carry on with after release.
  for (int i = 1; i <= 6; ++i) {
    f.game.input().InjectPointerMove({540, 1200.f - 40.f * float(i)});
    f.game.Steps(1);
  }
  f.game.input().InjectPointerUp({540, 960});
  f.game.Steps(1);
  // Read one frame after release, so growth beyond this value comes from gliding and not from the
  // finger. Moving up lowers y but raises the offset, which makes the velocity positive.
  float atRelease = view.scrollOffset();
  EXPECT_GT(view.velocity(), 0);
  f.game.Steps(240);
  EXPECT_GT(view.scrollOffset(), atRelease) << "inertia";
  EXPECT_GE(view.verticalNormalizedPosition(), 0);
  EXPECT_LE(view.verticalNormalizedPosition(), 1);
  EXPECT_EQ(view.velocity(), 0);
}

TEST(Widgets, SliderToggleDropdownAndLayout) {
  // Declared before game and so destroyed after it, since the handlers subscribed in the scene
  // lambda hold references to these locals.
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  Dropdown* dropdown = nullptr;
  std::vector<float> values;
  std::vector<bool> flips;
  std::vector<int> choices;
  HeadlessGame game([&](Scene& s) {
    Transform& canvas = UiCanvas(s);
    GameObject& track = UiBox(s, canvas, "slider", {540, 300}, {800, 60});
    slider = &track.AddComponent<Slider>();
    slider->fill = Handle<Component>(
        UiBox(s, track.transform(), "fill", {0, 0}, {800, 60}).GetComponent<Image>());
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    GameObject& box = UiBox(s, canvas, "toggle", {540, 600}, {120, 120});
    toggle = &box.AddComponent<Toggle>();
    toggle->checkmark = UiBox(s, box.transform(), "check", {0, 0}, {80, 80}).handle();
    toggle->onValueChanged.Subscribe([&](bool on) { flips.push_back(on); });
    GameObject& dd = UiBox(s, canvas, "dropdown", {540, 900}, {600, 110});
    dropdown = &dd.AddComponent<Dropdown>();
    dropdown->options = {"Русский", "English", "Deutsch"};
    dropdown->caption = Handle<Component>(&dd.AddComponent<Text>());
    dropdown->onValueChanged.Subscribe([&](int v) { choices.push_back(v); });
  });

  game.input().Swipe({140, 300}, {840, 300});  // from the left end to 7/8 of the track
  game.Steps(1);
  // The track is 800 wide around x 540, so it starts at 140, and a release at 840 gives (840 -
  // 140) / 800 = 0.875.
  EXPECT_NEAR(slider->value(), 0.875f, 1e-3f);
  EXPECT_NEAR(slider->fill.As<Image>()->fillAmount, 0.875f, 1e-3f);
  EXPECT_FALSE(values.empty());
  // The drag starts on the track and ends far past its right end at 940; the slider keeps
  // following the pointer outside its box.
  game.input().Swipe({540, 300}, {2000, 300});
  game.Steps(1);
  EXPECT_FLOAT_EQ(slider->value(), 1) << "clamped";

  EXPECT_FALSE(toggle->checkmark->activeSelf());
  game.Tap({540, 600});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->checkmark->activeSelf());
  toggle->SetIsOn(false, false);
  EXPECT_EQ(flips, std::vector<bool>{true}) << "a quiet set does not notify";

  game.Steps(1);
  EXPECT_EQ(dropdown->caption.As<Text>()->text, "Русский");
  game.Tap({540, 900});
  // The rest depends on an open list, so the test stops here if the tap did not open it.
  ASSERT_TRUE(dropdown->expanded());
  // A frame runs between opening the list and reading the row's rectangle, because the next tap
  // aims at the place where the row ends up.
  game.Steps(1);
  // Rows count from zero, so 2 is the third option, "Deutsch".
  GameObject* row = dropdown->Row(2);
  ASSERT_NE(row, nullptr);
  Rect r = row->transform().WorldRect();
  game.Tap(r.Center());
  game.Steps(1);
  EXPECT_EQ(choices, std::vector<int>{2});
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->caption.As<Text>()->text, "Deutsch");
}

TEST(Widgets, LayoutGroupPlacesColumnsRowsAndGrids) {
  GameObject* group = nullptr;
  HeadlessGame game([&](Scene& s) {
    Transform& canvas = UiCanvas(s);
    group = &s.CreateObject("group", &canvas);
    // With the pivot at the top left corner and the group at the origin, the expected positions
    // are just padding plus the steps between children.
    group->transform().pivot = {0, 0};
    group->transform().size = {500, 500};
    for (int i = 0; i < 5; ++i) {
      GameObject& c = UiBox(s, group->transform(), "c", {0, 0}, {100, 50});
      if (i == 3) c.SetActive(false);  // inactive children take no room
    }
  });
  auto& layout = group->AddComponent<LayoutGroup>();
  layout.spacing = 10;
  layout.paddingLeft = 20;
  layout.paddingTop = 30;
  // Rebuild places the children at once, so the positions can be read without running a frame.
  layout.Rebuild();
  auto topLeft = [&](int i) { return group->transform().GetChild(i)->WorldRect().Min(); };
  EXPECT_EQ(topLeft(0), (Vec2{20, 30}));
  // One child and one gap further down: 30 + 50 + 10 = 90.
  EXPECT_EQ(topLeft(1), (Vec2{20, 90}));
  // Child 3 is inactive and skipped, so child 4 takes the fourth place: 30 + 3 * (50 + 10) = 210.
  EXPECT_EQ(topLeft(4), (Vec2{20, 210}));
  layout.kind = LayoutGroup::Kind::Horizontal;
  layout.Rebuild();
  // In a row the step is width plus spacing: 20 + 2 * (100 + 10) = 240.
  EXPECT_EQ(topLeft(2), (Vec2{240, 30}));
  layout.kind = LayoutGroup::Kind::Grid;
  layout.cellSize = {150, 150};
  layout.gridSpacing = {10, 20};
  // Lets Rebuild replace the group's height of 500 with what the grid needs: 30 + 2 * 150 + 20 =
  // 350.
  layout.fitContent = true;
  layout.Rebuild();
  // The left padding leaves 500 - 20 = 480. Three cells with two gaps take 470, while a fourth
  // would need 630 and so wraps.
  EXPECT_EQ(topLeft(2), (Vec2{20 + 160 * 2, 30})) << "three columns fit in 480 px";
  EXPECT_EQ(topLeft(4), (Vec2{20, 30 + 150 + 20})) << "the fourth shown child opens row two";
  EXPECT_FLOAT_EQ(group->transform().size.y, 30 + 150 * 2 + 20) << "grown to two rows";
}

TEST(Widgets, HeadlessServicesRecordWhatTheyAreAsked) {
  HeadlessGame game([](Scene&) {});
  Engine& e = game.engine();
  RecordingAudio* audio = RecordedAudio(e);
  ASSERT_NE(audio, nullptr);
  audio->PlayEffect("core_tap");
  audio->PlayMusic("music_1");
  EXPECT_TRUE(audio->Played("core_tap"));
  // A name that was not played must give false, which shows that Played looks at the name and not
  // just at whether there was a sound.
  EXPECT_FALSE(audio->Played("pop_up_open"));
  EXPECT_EQ(audio->currentMusic(), "music_1");
  e.service<Vibration>()->Vibrate(40);
  e.service<Browser>()->Open("https://example.org/privacy");
  e.service<ReviewPrompt>()->Request();
  // Calls go through the general interface, and the casts reach the recorder behind it. They rely
  // on the headless game installing recording types; with another implementation the cast would
  // give null and be dereferenced.
  EXPECT_EQ(dynamic_cast<RecordingVibration*>(e.service<Vibration>())->requests,
            std::vector<int>{40});
  EXPECT_EQ(dynamic_cast<RecordingBrowser*>(e.service<Browser>())->opened.size(), 1u);
  EXPECT_EQ(dynamic_cast<RecordingReviewPrompt*>(e.service<ReviewPrompt>())->requests, 1);
}

}  // namespace
}  // namespace engine
