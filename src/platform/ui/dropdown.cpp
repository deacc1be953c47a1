// Dropdown: caption, list and rows.
#include "platform/ui/dropdown.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

// Holds a chosen index into options and builds the open list on demand as ordinary scene objects.
// A click switches between Show and Hide, and a click on a row goes through SetValue and then
// Hide. SetValue clamps the index and raises onValueChanged only when the stored index changes,
// after the caption is refreshed. list_ alone decides whether the list counts as open, and rows_
// is filled and cleared along with it.
void Dropdown::SetValue(int index, bool notify) {
  if (options.empty()) return;
  if (index < 0) index = 0;
  if (index >= int(options.size())) index = int(options.size()) - 1;
  if (index == value_) {
    RefreshShownValue();
    return;
  }
  value_ = index;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  auto* text = dynamic_cast<Text*>(caption.get());
  if (text == nullptr) return;
  // value_ can lie past the end if options was shortened after the choice; the caption then goes
  // blank.
  text->text = value_ >= 0 && value_ < int(options.size()) ? options[value_] : std::string();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!interactable || !isActiveAndEnabled()) return;
  if (expanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (expanded() || options.empty()) return;
  Transform& self = transform();
  Rect r = self.LocalRect();
  // The list hangs from the canvas itself, last, so it draws over everything and no mask
  // around the drop-down cuts it off.
  Transform& top = self.root();
  GameObject& list = gameObject().scene().CreateObject("Dropdown List", &top);
  list.transform().pivot = Vec2{0, 0};
  // The list's pivot is its top-left corner, so it is placed on the lower left corner of this
  // rect, converted to world space.
  list.transform().SetPosition(self.TransformPoint(Vec2{r.x, r.y + r.h}));
  list.transform().size = Vec2{r.w, rowHeight * float(options.size())};
  auto& back = list.AddComponent<Image>();
  back.color = Color::Hex(0xF3EEF9);
  back.cornerRadius = 24;
  list_ = list.handle();
  rows_.clear();
  for (int i = 0; i < int(options.size()); ++i) {
    GameObject& row =
        gameObject().scene().CreateObject("Item " + std::to_string(i), &list.transform());
    row.transform().pivot = Vec2{0, 0};
    row.transform().localPosition = Vec2{0, rowHeight * float(i)};
    row.transform().size = Vec2{r.w, rowHeight};
    auto& bg = row.AddComponent<Image>();
    // The highlight is chosen while the row is built; a later SetValue does not recolour an open
    // list.
    bg.color = i == value_ ? Color::Hex(0xE4DAF5) : Color::Clear().WithAlpha(0.001f);
    auto& label = row.AddComponent<Text>();
    label.text = options[i];
    label.fontSize = fontSize;
    label.wrap = false;
    label.raycastTarget = false;
    auto& button = row.AddComponent<Button>();
    button.pressScale = 1;
    // The row's callback holds a handle instead of this, so if the handle no longer resolves the
    // cast gives null and the click does nothing.
    Handle<Component> owner = handle();
    button.onClick.Subscribe([owner, i] {
      if (auto* dd = dynamic_cast<Dropdown*>(owner.get())) {
        dd->SetValue(i);
        dd->Hide();
      }
    });
    rows_.push_back(row.handle());
  }
}

void Dropdown::Hide() {
  if (GameObject* list = list_.get()) list->Destroy();
  // Resetting the handle here makes expanded() false at once, so a following Show can build a new
  // list.
  list_.Reset();
  rows_.clear();
}

GameObject* Dropdown::Row(int index) const {
  if (index < 0 || index >= int(rows_.size())) return nullptr;
  return rows_[index].get();
}

}  // namespace engine
