// Tile state, its shade and glow, and the stack event of a stack head.

#include "core/card.h"

#include <algorithm>

namespace triptych {

// Keeps a tile's logical state and pushes each change of its look to the view at once, so the
// rules never have to ask the view. Init sets up face, layer and stack; Open and Hide then switch
// the flag that the touch surface checks. A null view is replaced by the do-nothing base class,
// which is why no method tests the pointer. MoveTo and ScaleTo store the target immediately, so
// Position and Scale give the destination while the animation still runs.
Card::Card(LevelContext& context, LevelClock* clock, std::unique_ptr<CardView> view)
    : context_(context),
      clock_(clock),
      view_(view ? std::move(view) : std::make_unique<CardView>()) {}

void Card::Init(Vec2i p, Type t, int c, int l, std::vector<CardColor> colors,
                std::vector<int> nums) {
  pos = p;
  layer = l;
  count = c;
  type = t;
  NormalView();
  colorNumbers = std::move(nums);
  cardColors = std::move(colors);
  if (!colorNumbers.empty()) Index = colorNumbers[0];
  // Must come last: the stack event is built from the position, layer, type and lists set above.
  CheckCount();
}

void Card::CheckCount() {
  if (count < 2) return;
  // The head is shifted by one step of 0.2 for each tile above it. With count 3 the offset is 0.4
  // along the stack direction and the event goes out for n = 1 and 2, because entry 0 is the
  // head's own face.
  const Vec3 offset = StackDirection(type) * (0.2f * static_cast<float>(count - 1));
  for (int n = 1; n < count; ++n) {
    ColorNumber face{CardColor::NULL_, 0};
    if (!cardColors.empty()) {
      // Stack records carry at least `count` entries; a short list reads as no colour.
      const auto i = static_cast<std::size_t>(n);
      face.cardColor = i < cardColors.size() ? cardColors[i] : CardColor::NULL_;
      face.cardNumber = i < colorNumbers.size() ? colorNumbers[i] : 0;
    }
    context_.Order.Invoke(face, PosTypeLayerI{pos, type, layer, n}, offset);
  }
}

void Card::NormalView() {
  pictureOrder_ = layer;
  canvasOrder_ = layer + 1;
  view_->SetOrders(pictureOrder_, canvasOrder_);
}

void Card::BigView() {
  pictureOrder_ = 1000;
  canvasOrder_ = 1001;
  view_->SetOrders(pictureOrder_, canvasOrder_);
}

void Card::Open() {
  shadeAlpha_ = 0;
  view_->FadeShade(0, SHADE_TIME);
  Hidden = false;
}

void Card::Hide() {
  shadeAlpha_ = COVERED_ALPHA;
  view_->FadeShade(COVERED_ALPHA, SHADE_TIME);
  Hidden = true;
}

void Card::DisableBlackoutFor(float time) {
  // Hidden and the stored shade stay as they are, so the tile remains untappable during the flash.
  if (Hidden) view_->FlashOpenFor(time);
}

bool Card::HasCardsHigher(const std::vector<Cell*>& cells) const {
  // A null cell counts as free, and so does an empty list.
  return std::all_of(cells.begin(), cells.end(),
                     [this](const Cell* c) { return c == nullptr || HasCardsHigher(*c); });
}

bool Card::HasCardsHigher(const Cell& cell) const {
  return std::none_of(cell.AssignedCards.begin(), cell.AssignedCards.end(),
                      [this](const Card* c) { return c != this && c->layer > layer; });
}

CardColor Card::FaceColor() const { return cardColors.empty() ? CardColor::NULL_ : cardColors[0]; }

int Card::FaceNumber() const { return colorNumbers.empty() ? Index : colorNumbers[0]; }

bool Card::SameFace(const Card& other) const {
  return Index == other.Index && FaceColor() == other.FaceColor();
}

CardInfoBuffer Card::GetRefreshInfo() const { return {Index, FaceColor(), sprite_}; }

void Card::PasteInfo(const CardInfoBuffer& info) {
  Index = info.index;
  // Both lists shrink to one entry so that FaceNumber and FaceColor agree with Index, which
  // SameFace compares.
  colorNumbers = {info.index};
  cardColors = {info.cardColor};
  SetSprite(info.sprite);
}

void Card::SetInfo(std::vector<CardColor> colors, std::vector<int> nums) {
  cardColors = std::move(colors);
  colorNumbers = std::move(nums);
}

void Card::SetSprite(const std::string& sprite) {
  sprite_ = sprite;
  view_->SetFace(sprite_);
}

void Card::StartWait(double time) {
  locked_input = true;
  // Only the newest wait may unlock. If a 0.5 wait is followed 0.3 later by another 0.5 wait, the
  // first callback finds an old token and the tile unlocks at 0.8.
  const int token = ++waitToken_;
  clock_->After(
      time, TimeKind::Game,
      [this, token] {
        if (token == waitToken_) locked_input = false;
      },
      life_);
}

void Card::StartShine(bool withPulse, bool tutor) {
  shine_ = true;
  shineInside_ = !tutor;
  pulse_ = withPulse;
  view_->SetShine(shine_, shineInside_, pulse_);
}

void Card::StopShine() {
  shine_ = shineInside_ = pulse_ = false;
  view_->SetShine(false, false, false);
}

void Card::PlaceAt(Vec3 p) {
  position_ = p;
  view_->Place(p);
}

void Card::MoveTo(Vec3 p, float seconds, Ease ease) {
  position_ = p;
  view_->MoveTo(p, seconds, ease);
}

void Card::ScaleTo(Vec3 s, float seconds, Ease ease) {
  scale_ = s;
  view_->ScaleTo(s, seconds, ease);
}

void Card::SetVisible(bool visible) {
  visible_ = visible;
  view_->SetVisible(visible);
}

}  // namespace triptych
