#pragma once
// The painting lesson on the easel with the first picture: the hand points at one part,
// then at the paint button; then the rest of the parts pulse one after another like a
// garland while the player paints them, with a hint for the first few. The lesson is
// passed when the first picture's completion is claimed; after that the garland keeps
// hinting at unpainted parts on every picture. Its progress survives a restart.
// It plugs itself into the painting screen through TutorialState.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class NewPointBlue;
class PaintWithShapes;
class TutorialPointer;

class MetaTutorialManager : public engine::Component {
 public:
  static constexpr const char* PASSED_KEY = "tutorialDrawPassed";
  static constexpr const char* INDEX_KEY = "MetaTutorialManagerIndex";
  static constexpr const char* HINT = "Paint over the rest of the areas!";
  static constexpr float GARLAND_SCALE = 1.3f;
  static constexpr float STEP = 0.5f;
  static constexpr float POINTER_WAIT = 3;  // real seconds without painting

  engine::Handle<TutorialPointer> pointer;
  engine::Handle<engine::GameObject> button;  // the paint button
  engine::Handle<engine::GameObject> textHandler;
  engine::Handle<engine::Text> text;

  static bool tutorialDrawPassed();
  static int currentIndex();

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  // A picture is on the easel: the lesson (not passed yet) or the garland (passed).
  void Init(PaintWithShapes& paint);
  void StartGarlandOutside(PaintWithShapes& paint);
  bool garlandRunning() const { return garland_.isRunning(); }

 private:
  void KeepToCreate();
  void StartDrawTutorial();
  void OnFirstSelect(NewPointBlue* point);
  void OnFirstPaint();
  void StartSecondStage();
  void IncIndex();
  void StopGarlandOutside();
  void StopAll();
  void ShowText(bool shown);
  void PointAt(engine::GameObject& target, bool pulse);
  int Parts() const;
  engine::Task<> FirstPoint();
  engine::Task<> PointerWait();
  engine::Task<> GarlandPoints(float delay);
  engine::Task<> OutsideWait();
  engine::Task<> ResetScales();

  engine::Handle<PaintWithShapes> paint_;
  engine::ScopedConnection select_;
  engine::ScopedConnection clicked_;
  engine::Routine first_;
  engine::Routine wait_;
  engine::Routine garland_;
  engine::Routine outside_;
};

}  // namespace triptych
