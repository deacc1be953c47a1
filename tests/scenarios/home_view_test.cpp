// The home view in the whole game: the level path and the bar of sections, the settings
// windows with their controls, the language switch, the Esc key, and the pictures of them
// in every language (build/screenshots/home/).

#include <filesystem>

#include "core/game_manager.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "headless_game.h"
#include "painting/section_links.h"
#include "platform/backend/screenshot.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/io/config.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "screens/level_scroll.h"
#include "screens/lower_buttons.h"
#include "screens/river_level.h"
#include "services/custom_button.h"
#include "services/custom_slider.h"
#include "services/global_music.h"
#include "services/localizer.h"
#include "services/music.h"
#include "services/platform_access.h"
#include "tutorials/gallery_tutorial.h"
#include "tutorials/meta_tutorial_manager.h"

namespace triptych::testing {
namespace {

class HomeViewTest : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    autoStart = false;
  }
  void Save(const std::string& name) { Shot("home/" + name + ".png"); }
  void Escape() {
    game->service<engine::Input>()->keyboard().Press(engine::Key::Escape);
    game->Step();
    game->service<engine::Input>()->keyboard().Release(engine::Key::Escape);
    Run(0.5);
  }
  LevelScroll& Path() { return *Find("Start/StartWindow/LevelPath")->GetComponent<LevelScroll>(); }
  UIManager& ui() const { return *UIManager::Instance(); }
  // Every label under `path` fits its rect.
  void ExpectTextsFit(const std::string& path, int language) {
    engine::GameObject* root = Find(path);
    ASSERT_NE(root, nullptr) << path;
    for (engine::Text* label : root->GetComponentsInChildren<engine::Text>()) {
      const engine::Vec2 size = label->PreferredSize();
      const engine::Vec2 rect = label->transform().size;
      EXPECT_TRUE(size.x <= rect.x + 0.5f && size.y <= rect.y + 0.5f)
          << "language " << language << ", " << path << ": \"" << label->text << "\" takes "
          << size.x << " x " << size.y << " px in " << rect.x << " x " << rect.y;
    }
  }
  static constexpr const char* kLanguages[] = {"ru", "en", "de"};
};

TEST_F(HomeViewTest, ThePathShowsThePlayersPlaceAndTheBarItsSections) {
  ASSERT_FALSE(ShippedLevelBytes(40).empty()) << "content not baked";
  // A player well on the road: the painting and gallery lessons are behind them.
  store->SetInt(MetaTutorialManager::PASSED_KEY, 1);
  store->SetInt(GalleryTutorial::PASSED_KEY, 1);
  StartWindowOf(40);
  LevelScroll& path = Path();
  EXPECT_EQ(path.Bottom()->Level, 39);
  EXPECT_EQ(path.levels[path.levels.size() - 2]->look(), RiverLevel::Look::Current);
  EXPECT_TRUE(Shown("Sections/LowerButtons"));
  LowerButtons& bar = *LowerButtons::Instance();
  EXPECT_EQ(bar.currentSection, CurrentSection::HOME);
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    Run(0.1);
    ExpectTextsFit("Start/StartWindow", language);
    ExpectTextsFit("Sections/LowerButtons", language);
    Save(std::string("home_level40_") + kLanguages[language]);
  }
  // The bar's buttons lead to the three screens and back home.
  TapObject(*Find("Sections/LowerButtons/Gallery/Button"));
  Run(0.5);
  EXPECT_EQ(bar.currentSection, CurrentSection::GALLERY);
  EXPECT_TRUE(bar.SectionOpen());
  TapObject(*Find("Sections/LowerButtons/Create/Button"));
  Run(0.5);
  EXPECT_EQ(bar.currentSection, CurrentSection::CREATE);
  EXPECT_EQ((*metrics)->Count("progress_open"), 1);
  TapObject(*Find("Sections/LowerButtons/Home/Button"));
  Run(0.5);
  EXPECT_FALSE(bar.SectionOpen());
  // A quick flick down the path runs on towards the later levels.
  auto* input = game->service<engine::Input>();
  input->InjectPointerDown({540, 400});
  for (int i = 1; i <= 10; ++i) {
    input->InjectPointerMove({540, 400.0f + 40.0f * float(i)});
    game->Step();
  }
  input->InjectPointerUp({540, 800});
  Run(4);
  EXPECT_GT(path.Top()->Level, 45);
  // The node of the current level opens the level's difficulty window.
  path.Open(40);
  const engine::Vec2 node = path.levels[path.levels.size() - 2]->transform().position();
  input->Tap(node);
  game->Step();
  Run(0.5);
  EXPECT_TRUE(Shown("StartWindows/DifficultyWindow"));
  // Its dim covers the perk button and the bar: a tap there opens nothing behind it.
  for (const char* below :
       {"Start/StartWindow/PerkButton", "Sections/LowerButtons/Gallery/Button"}) {
    input->Tap(Find(below)->transform().position());
    game->Step();
    Run(0.5);
  }
  EXPECT_EQ(bar.currentSection, CurrentSection::HOME);
  EXPECT_FALSE(Shown("Windows/PerkWindow"));
  EXPECT_TRUE(Shown("StartWindows/DifficultyWindow"));
}

TEST_F(HomeViewTest, TheFirstHomeViewShowsTheStartOfThePath) {
  ASSERT_FALSE(ShippedLevelBytes(3).empty()) << "content not baked";
  StartWindowOf(3);
  EXPECT_EQ(Path().Bottom()->Level, 2);
  Save("home_level3");
}

// A page the configuration names opens from its link; one it leaves out greys its link out.
TEST_F(HomeViewTest, OnlyTheConfiguredPagesLinksTakeTaps) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  auto config = std::make_unique<engine::Config>();
  config->Set("support_url", "https://example.org/help");
  game->SetService<engine::Config>(std::move(config));
  StartWindowOf(12);
  ui().StartPause();
  Run(0.5);
  const auto link = [this](const char* name) {
    return Find(std::string("Windows/Settings/Panel/Links/") + name)
        ->GetComponent<engine::Button>()
        ->interactable;
  };
  EXPECT_TRUE(link("Support"));
  EXPECT_FALSE(link("Privacy"));
}

TEST_F(HomeViewTest, SettingsAreStoredAndAppliedAtOnce) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  ui().StartPause();
  Run(0.5);
  ASSERT_TRUE(Shown("Windows/Settings"));
  EXPECT_FALSE(Shown("Windows/Pause"));
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    Run(0.1);
    ExpectTextsFit("Windows/Settings", language);
    Save(std::string("settings_") + kLanguages[language]);
  }
  Localizer::Instance()->ChooseLanguage(1);
  Run(0.1);
  // The music slider pressed a quarter along: stored and heard at once.
  const std::string rows = "Windows/Settings/Panel/Settings/";
  engine::GameObject& music = *Find(rows + "MusicSlider");
  const engine::Vec2 at = music.transform().position();
  game->service<engine::Input>()->Tap({at.x - music.transform().size.x / 4, at.y});
  game->Step();
  const float v = music.GetComponent<CustomSlider>()->Value;
  EXPECT_GT(v, 0.1f);
  EXPECT_LT(v, 0.4f);
  EXPECT_FLOAT_EQ(platform_access::GetFloat(Music::kMusicVolumeKey, 1), v);
  EXPECT_FLOAT_EQ(audio->musicVolume(), v);
  // The effects slider dragged by its knob to the left end: silence.
  engine::GameObject& effects = *Find(rows + "EffectsSlider");
  engine::GameObject& knob = *Find(rows + "EffectsSlider/Knob");
  auto* input = game->service<engine::Input>();
  const engine::Vec2 k = knob.transform().position();
  input->InjectPointerDown(k);
  for (int i = 1; i <= 10; ++i) {
    input->InjectPointerMove({k.x - 60.0f * float(i), k.y});
    game->Step();
  }
  input->InjectPointerUp({k.x - 600, k.y});
  game->Step();
  EXPECT_FLOAT_EQ(effects.GetComponent<CustomSlider>()->Value, 0);
  EXPECT_FLOAT_EQ(platform_access::GetFloat(Music::kEffectVolumeKey, 1), 0);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
  // Vibration off, then on again.
  TapObject(*Find(rows + "Vibration"));
  EXPECT_EQ(platform_access::GetInt(Music::kVibratingKey, 1), 0);
  TapObject(*Find(rows + "Vibration"));
  EXPECT_EQ(platform_access::GetInt(Music::kVibratingKey, 1), 1);
  // The tracks go round; the title follows.
  GlobalMusic* playlist = GlobalMusic::Instance();
  ASSERT_NE(playlist, nullptr);
  const int tracks = int(playlist->clips().size());
  const int first = playlist->currentIndex();
  for (int i = 0; i < tracks; ++i) TapObject(*Find(rows + "NextTrack"));
  EXPECT_EQ(playlist->currentIndex(), first);
  TapObject(*Find(rows + "PreviousTrack"));
  EXPECT_EQ(playlist->currentIndex(), (first + tracks - 1) % tracks);
  EXPECT_EQ(audio->currentMusic(), playlist->GetClipName());
  // Level downloads by themselves.
  TapObject(*Find(rows + "Downloads"));
  EXPECT_EQ(platform_access::GetInt("cloud_auto_download", 0), 1);
  // The panel shows the stored settings when it opens again.
  ui().EndPause();
  Run(0.5);
  platform_access::SetFloat(Music::kMusicVolumeKey, 0.75f);
  ui().StartPause();
  Run(0.5);
  EXPECT_FLOAT_EQ(music.GetComponent<CustomSlider>()->Value, 0.75f);
}

TEST_F(HomeViewTest, ChoosingALanguageChangesEveryLabelAtOnce) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  EXPECT_EQ(Localizer::Instance()->language(), Languages::en);
  ui().StartPause();
  Run(0.5);
  engine::GameObject& box = *Find("Windows/Settings/Panel/Settings/Language");
  auto* dropdown = box.GetComponent<engine::Dropdown>();
  EXPECT_EQ(dropdown->value(), 1);
  TapObject(box);
  ASSERT_TRUE(dropdown->expanded());
  const engine::GameObject& row = *dropdown->Row(2);
  game->service<engine::Input>()->Tap(row.transform().position() + row.transform().size * 0.5f);
  game->Step();
  EXPECT_EQ(Localizer::Instance()->language(), Languages::de);
  EXPECT_EQ(platform_access::GetInt("Language", 1), 2);
  game->Step();
  auto text = [this](const std::string& path) {
    return Find(path)->GetComponentInChildren<engine::Text>()->text;
  };
  EXPECT_EQ(text("Windows/Settings/Panel/Ribbon"), "Einstellungen");
  EXPECT_EQ(text("Start/StartWindow/BotHandler/StartButton"), "Spielen");
  EXPECT_EQ(text("Sections/LowerButtons/Gallery"), "Galerie");
  EXPECT_EQ(text("Windows/Settings/Panel/Settings/Vibration"), "an");
}

TEST_F(HomeViewTest, EscClosesTheWindowPausesTheLevelOrAsksBeforeQuitting) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  store->SetInt(GalleryTutorial::PASSED_KEY, 1);  // no lesson dialogue over the gallery
  StartWindowOf(12);
  // The home view: a question first.
  Escape();
  EXPECT_TRUE(Shown("Windows/QuitWindow"));
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    game->Step();
    ExpectTextsFit("Windows/QuitWindow", language);
  }
  Escape();
  EXPECT_FALSE(Shown("Windows/QuitWindow"));
  EXPECT_FALSE(game->quitRequested());
  Escape();
  TapObject(*Find("Windows/QuitWindow/Panel/Quit"));
  EXPECT_TRUE(game->quitRequested());
  ui().HideWindow(Find("Windows/QuitWindow"), false);
  Run(0.5);
  // A section: back home; from a category's cards, back to the gallery's tiles first.
  TapObject(*Find("Sections/LowerButtons/Gallery/Button"));
  Run(0.5);
  ASSERT_EQ(LowerButtons::Instance()->currentSection, CurrentSection::GALLERY);
  SectionLinks::OpenCertain(PictureCategory::ANIMALS);
  Run(0.5);
  ASSERT_TRUE(Gallery::instance->category->gameObject().activeInHierarchy());
  Escape();
  EXPECT_FALSE(Gallery::instance->category->gameObject().activeInHierarchy());
  EXPECT_EQ(LowerButtons::Instance()->currentSection, CurrentSection::GALLERY);
  Escape();
  EXPECT_EQ(LowerButtons::Instance()->currentSection, CurrentSection::HOME);
  EXPECT_FALSE(Shown("Windows/QuitWindow"));
  // A window: closed.
  ui().StartPause();
  Run(0.5);
  Escape();
  EXPECT_FALSE(Shown("Windows/Settings"));
  // During a level: the pause, and Esc again goes on playing.
  ui().StartGame();
  ASSERT_TRUE(WaitForPlay());
  Escape();
  EXPECT_TRUE(Shown("Windows/Pause"));
  EXPECT_EQ(game->time().timeScale(), 0);
  Escape();
  EXPECT_FALSE(Shown("Windows/Pause"));
  EXPECT_EQ(game->time().timeScale(), 1);
}

}  // namespace
}  // namespace triptych::testing
