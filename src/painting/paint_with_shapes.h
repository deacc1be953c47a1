#pragma once
// A picture on the easel: the full-colour picture under one cover per part and one point
// per part. Selecting a point and pressing paint spends one paint, uncovers the part and
// adds its index to the progress, which is written when the easel closes or the game
// loses focus.

#include <functional>
#include <vector>

#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/task.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class NewPointBlue;
class PaintingHost;
class PictureScriptable;
class ShapeFiller;
struct PictureTemplate;

class PaintWithShapes : public engine::Component {
 public:
  static constexpr float POINT_SIZE = 76;  // the point's dot; its tap area is larger

  int Index = 0;
  PictureCategory Category = PictureCategory::ANIMALS;
  std::vector<NewPointBlue*> points;
  ShapeFiller* shapeFiller = nullptr;
  PictureScriptable* scriptable = nullptr;
  PictureTemplate* prefab = nullptr;
  PaintingHost* draw = nullptr;
  NewPointBlue* currentPoint = nullptr;
  PaintingInfo currentData;

  static inline engine::Event<> Clicked;  // after every successful paint

  // Builds the picture from its template, `size` canvas pixels wide, under `parent`.
  static PaintWithShapes& Create(engine::Scene& scene, engine::Transform* parent,
                                 PictureTemplate& prefab, float size);
  // Loads the template's progress file into the template and its definition.
  static void CheckData(PictureTemplate& prefab);

  void Init(PaintingHost* host);
  void LoadData();
  void CheckPoint(NewPointBlue* point);
  void Paint();
  void PlayWinAnimation(std::function<void()> a);
  void SaveData();
  bool HasChosen() const;
  // Development aid: every part painted at once, no paints spent.
  void CheatClick();

  int PaintedCount() const { return static_cast<int>(currentData.data.size()); }

  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void StopWait();
  void WaitPaint();
  engine::Task<> WaitFill();
  void HidePart(int index);
};

}  // namespace triptych
