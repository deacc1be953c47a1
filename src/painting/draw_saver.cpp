// Rows, the stored current picture and the start-up progress load.

#include "painting/draw_saver.h"

#include "painting/current_paint.h"
#include "painting/paint_with_shapes.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {

// Stores the chosen picture as a pair of category and index and turns that pair back into the
// shared CurrentPaint state. getInfo looks the pair up in the catalogue's rows, SetLast makes the
// result current, and SetStartPicture may then put the first ANIMALS picture over it. Awake walks
// the rows once to check the progress of their pictures.
void DrawSaver::Awake() { CheckAll(); }

int DrawSaver::Type() { return platform_access::GetInt("SavedType", -1); }
int DrawSaver::Index() { return platform_access::GetInt("SavedIndex", -1); }

void DrawSaver::Save(PictureCategory type, int index) {
  // Category and index name one picture together: never one without the other.
  auto batch = platform_access::Batch();
  platform_access::SetInt("SavedType", static_cast<int>(type));
  platform_access::SetInt("SavedIndex", index);
  batch.Commit();
  engine::log::Debug("saved " + std::to_string(index));
}

const std::vector<PictureScriptable*>& DrawSaver::GetRow(PictureCategory category) {
  PictureCatalogue& catalogue = PictureCatalogue::Instance();
  // The static functions can be called without a DrawSaver having woken, so the load is ensured
  // here, before the row is read.
  catalogue.EnsureLoaded();
  return catalogue.Row(category);
}

PictureScriptable* DrawSaver::getInfo() {
  const int type = Type();
  // The range check comes before the cast, so -1 or a number past the six categories names no row.
  // A valid category whose row lacks the stored index also falls through to ANIMALS.
  if (type >= 0 && type <= 5) {
    const int index = Index();
    for (PictureScriptable* p : GetRow(static_cast<PictureCategory>(type)))
      if (p->index == index) return p;
  }
  const auto& animals = GetRow(PictureCategory::ANIMALS);
  return animals.empty() ? nullptr : animals.front();
}

void DrawSaver::SetLast() {
  PictureScriptable* info = getInfo();
  if (info == nullptr) return;
  CurrentPaint::currentIndex = Index();
  CurrentPaint::currentPaint = info->PaintPrefab;
  CurrentPaint::pictureScriptable = info;
  // Only the address is kept, so the row must stay in place for as long as CurrentPaint points to
  // it.
  CurrentPaint::currentRow = &getRow(Type());
}

void DrawSaver::SetStartPicture(bool paintingTutorialPassed) {
  SetLast();
  // The saved picture stands only when both hold: with the lesson passed, a stored index of 3 is
  // kept, while -1 goes on to the first ANIMALS picture.
  if (paintingTutorialPassed && Chosen()) return;
  const auto& animals = GetRow(PictureCategory::ANIMALS);
  if (animals.empty()) return;
  CurrentPaint::pictureScriptable = animals.front();
  CurrentPaint::currentPaint = animals.front()->PaintPrefab;
  CurrentPaint::currentRow = &animals;
  // A player who never chose a picture paints the first one of the row.
  if (!Chosen()) CurrentPaint::currentIndex = 0;
}

void DrawSaver::CheckAll() {
  const PictureCategory order[] = {PictureCategory::LANDSCAPES, PictureCategory::ANIMALS,
                                   PictureCategory::INTERIORS,  PictureCategory::CLASSIC,
                                   PictureCategory::CITIES,     PictureCategory::STILLLIFE};
  for (PictureCategory category : order)
    for (PictureScriptable* p : GetRow(category))
      if (p->PaintPrefab != nullptr) PaintWithShapes::CheckData(*p->PaintPrefab);
}

}  // namespace triptych
