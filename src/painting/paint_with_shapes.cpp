// The paintable picture: building it from a template, selection, painting, saving.

#include "painting/paint_with_shapes.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "painting/current_paint.h"
#include "painting/new_point_blue.h"
#include "painting/painting_host.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/progress_file.h"
#include "painting/shape.h"
#include "painting/shape_filler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {
namespace {

// Builds the easel picture as layers of scene images and runs its painting loop. A tapped point
// reaches CheckPoint, which keeps it in currentPoint; Paint then spends a paint, adds the point's
// index to currentData, saves, and has the shape filler uncover the part. currentData is the
// working copy of the progress, and it is copied to the template and the definition so that other
// screens read the same state. Create has to run before Init, because LoadData hides parts through
// the points list.
constexpr engine::Color kWaiting = engine::Color::Hex(0xD0D9EA);  // the selected part's tint
constexpr float kFillerSize = 40;

engine::Image& MakeImage(engine::Scene& scene, engine::Transform* parent, const char* name,
                         const std::string& sprite, engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject& g = scene.CreateObject(name, parent);
  g.transform().localPosition = at;
  g.transform().size = size;
  auto& image = g.AddComponent<engine::Image>();
  image.sprite = SpriteSource::Get(scene, sprite);
  image.raycastTarget = false;
  return image;
}

}  // namespace

PaintWithShapes& PaintWithShapes::Create(engine::Scene& scene, engine::Transform* parent,
                                         PictureTemplate& prefab, float size) {
  engine::GameObject& root = scene.CreateObject("Paint", parent);
  root.transform().size = {size, size};
  const float s = prefab.width > 0 ? size / float(prefab.width) : 1;
  const float width = float(prefab.width), height = float(prefab.height);
  const engine::Vec2 half{width / 2.0f, height / 2.0f};
  MakeImage(scene, &root.transform(), "Main", prefab.main(), {0, 0}, {width * s, height * s});
  std::vector<Shape*> shapes;
  for (int i = 0; i < prefab.PointCount(); ++i) {
    const PartGeometry& g = prefab.parts[size_t(i)];
    const float w = float(g.w), h = float(g.h);
    // Part boxes are measured in template pixels from a corner, while scene positions count from
    // the picture's centre. With a 720 pixel template drawn at 360, s is 0.5, and a part with x
    // 100 and w 40 gets its centre at (100 + 20 - 360) * 0.5 = -120.
    const engine::Vec2 centre{(float(g.x) + w / 2.0f - half.x) * s,
                              (float(g.y) + h / 2.0f - half.y) * s};
    engine::Image& cover =
        MakeImage(scene, &root.transform(), "Shape", prefab.PartSprite(i), centre, {w * s, h * s});
    auto& shape = cover.gameObject().AddComponent<Shape>();
    shape.startPoint = {(float(g.pointX) - half.x) * s, (float(g.pointY) - half.y) * s};
    // The volume is the reach on both sides measured in filler widths and rounded up: a reach of
    // 50 at scale 1 gives 100 / 40 = 2.5, so 3. The lower bound keeps it at 1 for a part whose
    // reach is 0.
    shape.volume = std::max(1, int(std::ceil(float(g.reach) * s * 2 / kFillerSize)));
    shapes.push_back(&shape);
  }
  engine::Image& filler = MakeImage(scene, &root.transform(), "Filler", "ui/fill_splash", {0, 0},
                                    {kFillerSize, kFillerSize});
  filler.color = engine::Color(1, 1, 1, 0.55f);
  auto& paint = root.AddComponent<PaintWithShapes>();
  paint.shapeFiller = &filler.gameObject().AddComponent<ShapeFiller>();
  filler.gameObject().SetActive(false);
  for (int i = 0; i < prefab.PointCount(); ++i) {
    const Shape* shape = shapes[size_t(i)];
    engine::Image& dot = MakeImage(scene, &root.transform(), "Point", "ui/paint_point",
                                   shape->startPoint, {POINT_SIZE, POINT_SIZE});
    // MakeImage switches raycasts off so that covers and decoration let taps through; the dot
    // carries the button and needs them on.
    dot.raycastTarget = true;
    engine::Image& big =
        MakeImage(scene, &dot.gameObject().transform(), "Big", "ui/paint_point_big", {0, 0},
                  {POINT_SIZE * 1.6f, POINT_SIZE * 1.6f});
    big.gameObject().SetActive(false);
    auto& point = dot.gameObject().AddComponent<NewPointBlue>();
    point.big = big.gameObject().handle();
    point.shape = shape->gameObject().handle();
    point.main = &paint;
    // The index ties the point to its part and is what the progress stores, so reordering a
    // template's parts would make saved progress uncover different ones.
    point.index = i;
    auto& button = dot.gameObject().AddComponent<engine::Button>();
    NewPointBlue* p = &point;
    button.onClick.Subscribe([p] { p->CheckThis(); });
    paint.points.push_back(&point);
  }
  paint.Index = prefab.Index;
  paint.Category = prefab.Category;
  paint.prefab = &prefab;
  paint.scriptable = prefab.scriptable;
  return paint;
}

void PaintWithShapes::CheckData(PictureTemplate& prefab) {
  prefab.currentData = ProgressFile::Load(prefab);
  if (prefab.scriptable != nullptr) prefab.scriptable->SetActual(prefab.currentData);
}

// The host is set before loading, since LoadData reports the restored count to it.
void PaintWithShapes::Init(PaintingHost* host) {
  draw = host;
  LoadData();
}

void PaintWithShapes::LoadData() {
  if (prefab == nullptr) return;
  if (!ProgressFile::Exists(*prefab)) {
    currentData = {};
    if (draw != nullptr) draw->UpdateFill(0, int(points.size()));
    return;
  }
  currentData = ProgressFile::Load(*prefab);
  prefab->currentData = currentData;
  if (scriptable != nullptr) scriptable->SetActual(currentData);
  for (int i : currentData.data) HidePart(i);
  if (draw != nullptr) draw->UpdateFill(PaintedCount(), int(points.size()));
}

void PaintWithShapes::HidePart(int index) {
  // Indices can come from a progress file that does not match this template. With 12 points, an
  // index of 12 or -1 is passed over instead of reading outside the list.
  if (index < 0 || index >= int(points.size())) return;
  NewPointBlue* point = points[size_t(index)];
  point->gameObject().SetActive(false);
  if (auto* s = point->shape.get()) s->SetActive(false);
}

void PaintWithShapes::StopWait() {
  if (currentPoint == nullptr) return;
  if (auto* s = currentPoint->shape.get())
    if (auto* image = s->GetComponent<engine::Image>()) image->color = engine::Color::White();
}

void PaintWithShapes::WaitPaint() {
  if (currentPoint == nullptr) return;
  if (auto* s = currentPoint->shape.get())
    if (auto* image = s->GetComponent<engine::Image>()) image->color = kWaiting;
}

void PaintWithShapes::CheckPoint(NewPointBlue* point) {
  // The old tint has to go while currentPoint still names the previous part; after the assignment
  // below, that cover would stay tinted.
  StopWait();
  currentPoint = point;
  if (draw != nullptr) draw->UpdateButton(true, 1);
  WaitPaint();
  Music::Vibrate();
}

void PaintWithShapes::Paint() {
  if (currentPoint == nullptr) return;
  StopWait();
  ResourcesManager& resources = ResourcesManager::Instance();
  // Without paints, nothing is spent or saved and currentPoint stays set, so a later Paint can use
  // the same part without another tap. The window gets its close flag from level 4 on.
  if (resources.PaintsAmount() <= 0) {
    Music::Play("core_boosterr");
    if (draw != nullptr) draw->ShowNoPaint(GameManager::Level() > 3);
    return;
  }
  Music::Play("main_tap (2)");
  Music::Play("meta_paint");
  resources.SpendPaints(1, true);
  currentData.Add(currentPoint->index);
  // The paint is spent in the settings store at once; the part it bought is kept as surely.
  SaveData();
  if (auto* s = currentPoint->shape.get())
    if (auto* shape = s->GetComponent<Shape>(); shape != nullptr && shapeFiller != nullptr)
      shapeFiller->Fill(*shape, true);
  currentPoint->gameObject().SetActive(false);
  // Listeners run with the progress already saved and currentPoint still set, but before the
  // definition and the host's counter are updated.
  Clicked.Invoke();
  // Clearing the selection makes a second press return at the top of Paint, so one selection
  // cannot spend two paints.
  currentPoint = nullptr;
  // Template and definition are brought up to date before UpdateFill, because that call may start
  // the completion, which should find the new progress.
  if (prefab != nullptr) prefab->currentData = currentData;
  if (scriptable != nullptr) scriptable->SetActual(currentData);
  if (draw != nullptr) {
    draw->UpdateButton(false, 1);
    draw->UpdateFill(PaintedCount(), int(points.size()));
  }
  if (const PictureScriptable* current = CurrentPaint::pictureScriptable) {
    // The cast keeps the fraction: 3 of 12 points gives 0.25, where integer division would give 0.
    // A picture without points reports 0 instead of dividing by zero.
    const double progress =
        current->MaxPoints > 0 ? double(current->FilledPoints()) / current->MaxPoints : 0.0;
    Metric::paint(GameManager::Level(),
                  MetricEnum{CategoryName(current->category), int(current->category)}, progress);
  }
  // A Clicked listener or the host may have switched this object off during the calls above, so
  // the routine starts only if it is still active.
  if (isActiveAndEnabled()) StartRoutine(WaitFill());
}

// Shrinks and fades every point out of the way while the part fills, then brings back the
// unpainted ones after 1.1 seconds of real time, whatever the game's time scale.
engine::Task<> PaintWithShapes::WaitFill() {
  auto& tweens = engine().tweens();
  for (NewPointBlue* p : points) {
    if (auto* image = p->GetComponent<engine::Image>()) tweens.Fade(*image, 0, 0.3f);
    tweens.Scale(p->transform(), 0, 0.3f);
  }
  co_await engine::WaitForSecondsRealtime(1.1f);
  for (NewPointBlue* p : points) {
    // Checked after the wait, so a part painted in the meantime keeps its point hidden.
    if (currentData.Contains(p->index)) continue;
    if (auto* image = p->GetComponent<engine::Image>()) tweens.Fade(*image, 1, 0.3f);
    tweens.Scale(p->transform(), 1, 0.3f);
  }
}

// Hands the painted shapes to the filler in the order of the progress list, skipping indices
// without a point. With no filler the callback runs at once, so a caller waiting for the end of
// the animation still goes on.
void PaintWithShapes::PlayWinAnimation(std::function<void()> a) {
  if (scriptable != nullptr) scriptable->SetActual(currentData);
  std::vector<Shape*> shapes;
  for (int i : currentData.data) {
    if (i < 0 || i >= int(points.size())) continue;
    if (auto* s = points[size_t(i)]->shape.get())
      if (auto* shape = s->GetComponent<Shape>()) shapes.push_back(shape);
  }
  if (shapeFiller == nullptr) {
    if (a) a();
    return;
  }
  shapeFiller->FillNoRow(std::move(shapes), std::move(a));
}

void PaintWithShapes::SaveData() {
  if (prefab == nullptr) return;
  ProgressFile::Save(*prefab, currentData);
}

// The test is whether a progress file exists, not how many parts are painted.
bool PaintWithShapes::HasChosen() const {
  return prefab != nullptr && ProgressFile::Exists(*prefab);
}

// Follows Paint's order of updating the progress copies before the host, but writes no file
// itself; that is left to OnDisable or the loss of focus.
void PaintWithShapes::CheatClick() {
  for (NewPointBlue* p : points) {
    currentData.Add(p->index);
    HidePart(p->index);
  }
  if (prefab != nullptr) prefab->currentData = currentData;
  if (scriptable != nullptr) scriptable->SetActual(currentData);
  if (draw != nullptr) draw->UpdateFill(PaintedCount(), int(points.size()));
}

void PaintWithShapes::OnDisable() {
  // If the easel closes in the middle of the win animation, all points and covers are hidden here,
  // so the picture does not stay half covered.
  if (shapeFiller != nullptr && shapeFiller->isWinAnimating) {
    for (NewPointBlue* p : points) {
      p->gameObject().SetActive(false);
      if (auto* s = p->shape.get()) s->SetActive(false);
    }
  }
  if (prefab != nullptr) prefab->currentData = currentData;
  if (scriptable != nullptr) scriptable->SetActual(currentData);
  SaveData();
}

void PaintWithShapes::OnApplicationFocus(bool focused) {
  // A game in the background may be ended without further notice, so the progress is written on
  // the way out.
  if (!focused) SaveData();
}

}  // namespace triptych
