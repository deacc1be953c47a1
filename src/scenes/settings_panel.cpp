// The rows of the settings panels.

#include "scenes/settings_panel.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/ui_parts.h"
#include "scenes/window_parts.h"
#include "services/chose_language.h"
#include "services/custom_button.h"
#include "services/custom_slider.h"
#include "services/download_setting.h"
#include "services/music_settings.h"
#include "services/platform_access.h"
#include "services/slider_togle.h"

namespace triptych::ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Labels span x = -410 to -130 and controls -100 to 400 (150 plus or minus 250). That leaves 30 px
// between the columns and keeps both inside a panel 900 px wide, which reaches from -450 to 450.
constexpr float kLabelX = -410;  // the labels' left edge
constexpr float kLabelWidth = 280;
constexpr float kControlX = 150;  // the controls' centre
constexpr float kControlWidth = 500;
constexpr Color kTrack = Color::Hex(0xE4DAF5);
constexpr Color kFill = Color::Hex(0x8E5BD6);

engine::Text& RowLabel(Scene& scene, engine::Transform* parent, const char* code, float y,
                       float width = kLabelWidth) {
  // Boxes are placed by their centre, so half the width is added to hold the left edge at kLabelX:
  // a width of 280 gives x = -270 and a width of 560 gives -130.
  engine::Text& label =
      Label(scene, parent, "", {kLabelX + width / 2, y}, {width, 84}, 42, kInk, 0, true);
  label.alignment = engine::TextAlignment::MiddleLeft;
  return Localized(label, code);
}

engine::Button& RoundButton(Scene& scene, engine::Transform* parent, const char* name,
                            const char* sprite, Vec2 at, std::function<void()> onClick) {
  engine::Image& image =
      Picture(scene, parent, name, sprite, at, {84, 84}, Color::Hex(0x7B61FF), 42);
  image.raycastTarget = true;
  auto& button = image.gameObject().AddComponent<engine::Button>();
  // The callback is moved into the button and stays there, so whatever it captures has to live as
  // long as the button.
  button.onClick.Subscribe(std::move(onClick));
  return button;
}

}  // namespace

// The CustomSlider sits on the touch area and holds handles to the knob and the filler, while the
// SliderTogle on the knob holds a handle back to the slider. The track and the filler have the
// same rectangle, so the filler covers the track as far as it is filled.
CustomSlider& BuildSlider(Scene& scene, engine::Transform* parent, const char* name, Vec2 at,
                          float width) {
  // An alpha of 0.001 makes the area practically invisible, yet it is still an image that can
  // catch touches. It is 90 px high against the track's 40, which gives the finger more room.
  engine::Image& area = Box(scene, parent, name, at, {width, 90}, Color(1, 1, 1, 0.001f));
  area.raycastTarget = true;
  engine::Transform* a = &area.gameObject().transform();
  Box(scene, a, "Track", {0, 0}, {width, 40}, kTrack, 20);
  engine::Image& filler = Box(scene, a, "Filler", {0, 0}, {width, 40}, kFill, 20);
  filler.fillMethod = engine::FillMethod::Horizontal;
  engine::Image& knob = Box(scene, a, "Knob", {0, 0}, {72, 72}, Color::Hex(0x6C4AB6), 36);
  knob.raycastTarget = true;
  Box(scene, &knob.gameObject().transform(), "Face", {0, -2}, {56, 56}, Color::White(), 28);
  auto& slider = area.gameObject().AddComponent<CustomSlider>();
  slider.knob = knob.gameObject().handle();
  slider.filler = engine::Handle<engine::Image>(&filler);
  knob.gameObject().AddComponent<SliderTogle>().slider = engine::Handle<CustomSlider>(&slider);
  // The slider starts at 1, and only after its handles are set, so the knob and the filler are
  // already known when the first value arrives.
  slider.SetValue(1);
  return slider;
}

// Only the parts are built and connected here; no on or off state is chosen. The downloads row
// sets one itself, and the vibration switch is handed to MusicSettings.
CustomButton& BuildSwitch(Scene& scene, engine::Transform* parent, const char* name, Vec2 at) {
  engine::Image& track = Box(scene, parent, name, at, {200, 84}, Color::Hex(0xCFC6E0), 42);
  track.raycastTarget = true;
  engine::Transform* t = &track.gameObject().transform();
  engine::Image& filler = Box(scene, t, "Filler", {0, 0}, {200, 84}, kGreen, 42);
  filler.fillMethod = engine::FillMethod::Horizontal;
  engine::Text& label = OneLine(Label(scene, t, "", {0, -2}, {116, 64}, 34, Color::White(), 3));
  engine::Image& knob = Box(scene, t, "Knob", {-58, 0}, {72, 72}, Color::White(), 36);
  auto& button = track.gameObject().AddComponent<CustomButton>();
  button.knob = knob.gameObject().handle();
  button.filler = engine::Handle<engine::Image>(&filler);
  button.label = engine::Handle<engine::Text>(&label);
  // The two rest positions leave the same margin at either end: the track reaches 100 px from its
  // centre, and the knob reaches 58 + 36 = 94, so 6 px remain. Above and below the knob it is (84
  // - 72) / 2 = 6 px as well. A change to the track's or the knob's size needs new values here and
  // in the knob's first position.
  button.knobLeft = -58;
  button.knobRight = 58;
  button.labelShift = 24;
  return button;
}

// Rows are laid from the top down with a running `y` that is relative to `root`, so moving `root`
// moves them all. The returned struct holds plain pointers to scene objects and owns nothing.
SettingsControls BuildSettingsControls(Scene& scene, engine::Transform* panel, float top,
                                       bool withDownloads) {
  SettingsControls c;
  GameObject& root = scene.CreateObject("Settings", panel);
  root.transform().localPosition = {0, top};
  engine::Transform* r = &root.transform();
  c.root = &root;
  float y = 0;

  RowLabel(scene, r, "Music", y);
  c.musicSlider = &BuildSlider(scene, r, "MusicSlider", {kControlX, y}, kControlWidth);
  y += kSettingsRow * 0.9f;
  auto& music = root.AddComponent<MusicSettings>();
  // The arrow buttons capture this pointer before the component has its handles. That is fine
  // because they run only on a tap, and the handles are set before this function returns.
  MusicSettings* m = &music;
  RoundButton(scene, r, "PreviousTrack", "ui/arrow_left", {kControlX - 200, y},
              [m] { m->PreviousTrack(); });
  RoundButton(scene, r, "NextTrack", "ui/arrow_right", {kControlX + 200, y},
              [m] { m->NextTrack(); });
  Picture(scene, r, "Note", "ui/note", {kLabelX + 40, y}, {64, 64});
  // The title fits between the arrows: their inner edges are at x = -8 and 308, and the text runs
  // from 0 to 300.
  engine::Text& title =
      Fitted(OneLine(Label(scene, r, "", {kControlX, y - 2}, {300, 70}, 38, kHeader, 0)));
  y += kSettingsRow;

  RowLabel(scene, r, "Sounds", y);
  c.effectsSlider = &BuildSlider(scene, r, "EffectsSlider", {kControlX, y}, kControlWidth);
  y += kSettingsRow;

  RowLabel(scene, r, "Vibration", y);
  // The switch is 200 px wide, so its centre is 100 px in from the right edge of the control
  // column: 150 + 250 - 100 = 300. Its right edge then lines up with the sliders' at 400.
  c.vibration = &BuildSwitch(scene, r, "Vibration", {kControlX + kControlWidth / 2 - 100, y});
  y += kSettingsRow;

  RowLabel(scene, r, "Language", y);
  engine::Image& box = Box(scene, r, "Language", {kControlX, y}, {kControlWidth, 88}, kInset, 30);
  box.raycastTarget = true;
  // The caption is moved left to make room for the chevron: it ends at x = 170, and the chevron
  // begins at 180.
  engine::Text& caption =
      OneLine(Label(scene, &box.gameObject().transform(), "", {-30, -2}, {400, 70}, 42, kInk, 0));
  Picture(scene, &box.gameObject().transform(), "Open", "ui/chevron_down",
          {kControlWidth / 2 - 44, 0}, {52, 52});
  auto& dropdown = box.gameObject().AddComponent<engine::Dropdown>();
  dropdown.caption = engine::Handle<engine::Component>(&caption);
  // Row height and font size repeat those of the closed box and its caption, so the open list
  // matches it; change them together.
  dropdown.rowHeight = 88;
  dropdown.fontSize = 42;
  auto& language = box.gameObject().AddComponent<ChoseLanguage>();
  language.Dropdown = engine::Handle<engine::Dropdown>(&dropdown);
  c.language = &language;

  if (withDownloads) {
    y += kSettingsRow;
    // This label is wider than the others and runs into the control column, up to x = 150. It can
    // do so because the switch beside it begins only at 200.
    engine::Text& label = RowLabel(scene, r, "Download new levels by themselves", y, 560);
    label.fontSize = 36;
    c.downloads = &BuildSwitch(scene, r, "Downloads", {kControlX + kControlWidth / 2 - 100, y});
    CustomButton* downloads = c.downloads;
    // The handler stores isOn as it stands when onClick fires, so it relies on CustomButton
    // changing the state before it calls its subscribers. It captures the switch itself, since `c`
    // is a local that is gone after the return.
    downloads->onClick.Subscribe([downloads] { DownloadSetting::Set(downloads->isOn); });
    if (DownloadSetting::Automatic(platform_access::ConfigBool(DownloadSetting::kKey, false)))
      downloads->SetOn();
    else
      downloads->SetOff();
  }

  // Connected last, once every control exists. `c.downloads` is left out because its own handler
  // above stores the setting.
  music.musicSlider = engine::Handle<CustomSlider>(c.musicSlider);
  music.effectsSlider = engine::Handle<CustomSlider>(c.effectsSlider);
  music.vibroButton = engine::Handle<CustomButton>(c.vibration);
  music.musicTitle = engine::Handle<engine::Text>(&title);
  c.music = &music;
  // `y` now stands at the last row's centre: 88.2 + 3 * 98 = 382.2 without downloads and 480.2
  // with them. A caller placing something below must add the last row's lower half itself.
  c.height = y;
  return c;
}

void BuildSettingsLinks(Scene& scene, engine::Transform* panel, float y,
                        std::function<void()> support, std::function<void()> privacy) {
  GameObject& links = scene.CreateObject("Links", panel);
  links.transform().localPosition = {0, y};
  // A page the configuration does not name cannot open: its button is shown greyed out.
  const auto link = [&](const char* name, float x, std::string_view urlKey,
                        std::function<void()> open) {
    // `name` is used twice, as the object's name and as the code of its text, so renaming the
    // object would also change which text is looked up.
    GameObject& button = CodeButton(scene, &links.transform(), name, "ui/button_purple", name,
                                    {x, 0}, {400, 110}, std::move(open), 40);
    if (platform_access::ConfigString(urlKey).empty())
      button.GetComponent<engine::Button>()->SetInteractable(false);
  };
  // Buttons 400 px wide centred at -215 and 215 leave a gap of 30 px in the middle.
  link("Support", -215, "support_url", std::move(support));
  link("Privacy", 215, "privacy_url", std::move(privacy));
}

}  // namespace triptych::ui
