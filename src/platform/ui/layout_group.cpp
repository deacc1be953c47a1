// LayoutGroup: column, row and grid placement.
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {
namespace {

// Places a group's active children by writing their localPosition, and in a grid their size too.
// Rebuild collects the children, takes the padding off the rect, then either fills grid cells row
// by row or moves a cursor along a column or row, with Across choosing the position on the other
// axis. It runs at Start and again in LateUpdate, so positions set on these children by hand do
// not last.
float Across(LayoutGroup::Align a, float start, float room, float size) {
  switch (a) {
    case LayoutGroup::Align::Start:
      return start;
    case LayoutGroup::Align::Center:
      return start + (room - size) / 2;
    case LayoutGroup::Align::End:
      return start + room - size;
  }
  return start;
}

// Puts the child's rect with its top-left corner at (x, y) of the parent's local space.
void PlaceTopLeft(Transform& child, float x, float y, Vec2 size) {
  // localPosition is where the pivot goes, so a pivot of 0.5 on a width of 80 adds 40 to x.
  child.localPosition = Vec2{x + child.pivot.x * size.x, y + child.pivot.y * size.y};
}

}  // namespace

void LayoutGroup::Rebuild() {
  Transform& self = transform();
  std::vector<Transform*> items;
  for (Transform* c : self.children()) {
    // Skipped children take up no slot, so the later ones close the gap.
    if (c->gameObject().activeSelf() && !c->gameObject().isDestroying()) items.push_back(c);
  }
  Rect r = self.LocalRect();
  float innerW = r.w - paddingLeft - paddingRight;
  float innerH = r.h - paddingTop - paddingBottom;
  float x = r.x + paddingLeft, y = r.y + paddingTop;
  float extent = 0;
  if (kind == Kind::Grid) {
    // The last column needs no gap after it, hence the extra spacing: width 320, cells 100 and gap
    // 10 give 330 / 110 = 3 columns. The minimum of 1 keeps the divisions below from dividing by
    // zero.
    int cols =
        columns > 0
            ? columns
            : std::max(1, int(std::floor((innerW + gridSpacing.x) / (cellSize.x + gridSpacing.x))));
    for (std::size_t i = 0; i < items.size(); ++i) {
      int col = int(i) % cols, row = int(i) / cols;
      items[i]->size = cellSize;
      PlaceTopLeft(*items[i], x + float(col) * (cellSize.x + gridSpacing.x),
                   y + float(row) * (cellSize.y + gridSpacing.y), cellSize);
    }
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = items.empty() ? 0 : (int(items.size()) + cols - 1) / cols;
    extent = float(rows) * cellSize.y + float(std::max(0, rows - 1)) * gridSpacing.y;
    if (fitContent) self.size.y = extent + paddingTop + paddingBottom;
    return;
  }
  bool vertical = kind == Kind::Vertical;
  float cursor = vertical ? y : x;
  for (Transform* item : items) {
    // A mirrored child may have a negative size; its magnitude is what takes up room.
    Vec2 size{std::abs(item->size.x), std::abs(item->size.y)};
    if (vertical) {
      PlaceTopLeft(*item, Across(childAlignment, x, innerW, size.x), cursor, size);
      cursor += size.y + spacing;
    } else {
      PlaceTopLeft(*item, cursor, Across(childAlignment, y, innerH, size.y), size);
      cursor += size.x + spacing;
    }
  }
  // The loop adds spacing after the last item as well, so one is taken back unless there were no
  // items.
  extent = cursor - (vertical ? y : x) - (items.empty() ? 0 : spacing);
  if (fitContent) {
    if (vertical) {
      self.size.y = extent + paddingTop + paddingBottom;
    } else {
      self.size.x = extent + paddingLeft + paddingRight;
    }
  }
}

}  // namespace engine
