#pragma once
// The painting screen: the current picture on the easel, the paint button, the progress
// counter, and the completion with its window once more than 95 % of the parts are
// painted; then the next picture or the category's summary is offered.

#include <string>

#include "painting/painting_host.h"
#include "painting/window_parent.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class EndOfPaints;
class PaintAnimation;
class NextDraw;
class PaintComplete;
class PaintWithShapes;
struct PictureTemplate;

class Draw : public engine::Component, public PaintingHost, public WindowParent {
 public:
  static inline Draw* instance = nullptr;

  // Scene references.
  engine::Handle<engine::GameObject> easel;  // where the picture is made
  float pictureSize = 900;
  engine::Handle<engine::GameObject> mainBG;
  engine::Handle<engine::Text> FillAmount;
  engine::Handle<engine::Image> FillImage;
  engine::Handle<engine::Text> TitleText;
  engine::Handle<engine::Text> PaintsText;
  engine::Handle<engine::Button> MainButton;
  engine::Handle<engine::Image> MainButtonImage;
  std::string MainButtonGreen = "ui/button_green";
  std::string MainButtonGray = "ui/button_gray";
  engine::Handle<engine::Text> ButtonText;
  engine::Handle<engine::GameObject> ButtonPaletteImage;
  engine::Handle<engine::GameObject> NextButton;
  engine::Handle<engine::GameObject> GalleryButton;
  engine::Handle<engine::GameObject> noPaints;
  engine::Handle<engine::GameObject> noPaintsClose;
  PaintComplete* paintComplete = nullptr;
  PaintAnimation* splashes = nullptr;  // beside the easel, at every painted part
  NextDraw* nextDraw = nullptr;
  EndOfPaints* endPaints = nullptr;

  PaintWithShapes* paint = nullptr;
  PictureTemplate* referencePaint = nullptr;
  bool isOpened = false;
  double openTime = 0;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;

  void Open() override;
  void Close() override;
  void Init();

  void UpdateButton(bool flag, int cost) override;
  void UpdateFill(int current, int max) override;
  void ShowNoPaint(bool withClose) override;
  void CloseNoPaint();

  int FindNextIndex() const;
  void ChoseNext();
  // Buttons.
  void OpenNextArt();
  void OpenToGallery();
  void ToNext();
  void ToGallery();
  void ShowNextButton();
  void ShowGalleryButton();
  void PressPaint();
  void Addpaints();
  void CheatClick();

  bool completing() const { return completing_; }

 private:
  engine::Task<> WhenWin();
  void UpdateTexts();
  void ReportOpenTime();
  bool completing_ = false;
  int lastFilled_ = -1;  // the counter before this paint; -1 until the picture is shown
  engine::Connection resourcesChanged_;
  engine::Connection languageChanged_;
};

}  // namespace triptych
