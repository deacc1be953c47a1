#pragma once
// One tile of the board: grid block, drawing layer, face and the flags that decide whether
// the player may take it. It keeps its resting look (position, scale, shade, drawing order,
// glow) and hands the motion to its view.

#include <memory>
#include <string>
#include <vector>

#include "core/card_view.h"
#include "core/cell.h"
#include "core/face_values.h"
#include "core/level_clock.h"
#include "core/level_context.h"

namespace triptych {

class Card {
 public:
  static constexpr float COVERED_ALPHA = 0.353f;
  static constexpr float SHADE_TIME = 0.1f;

  // Place the n-th further tile of a stack: face, placement record, offset of the head
  // (the current level context's event; a tile raises its own context's).
  static constexpr ContextEvent<&LevelContext::Order> Order{};

  Card(LevelContext& context, LevelClock* clock, std::unique_ptr<CardView> view);

  void Init(Vec2i pos, Type type, int count, int layer, std::vector<CardColor> colors,
            std::vector<int> nums);
  void CheckCount();

  void NormalView();
  void BigView();
  void Open();
  void Hide();
  void DisableBlackoutFor(float time);

  // True when nothing of a strictly higher layer lies on any of the cells.
  bool HasCardsHigher(const std::vector<Cell*>& cells) const;
  bool HasCardsHigher(const Cell& cell) const;

  CardInfoBuffer GetRefreshInfo() const;
  void PasteInfo(const CardInfoBuffer& info);
  void SetInfo(std::vector<CardColor> colors, std::vector<int> nums);
  const std::string& GetSprite() const { return sprite_; }
  // The face's picture, as the dealer gives it.
  void SetSprite(const std::string& sprite);
  // The face: element 0 of the colour and number lists.
  CardColor FaceColor() const;
  int FaceNumber() const;
  bool SameFace(const Card& other) const;

  void SetLastPos() { lastPos = position_; }
  void SetReturnable() { Returnable = true; }
  void SetNonreturnable() { Returnable = false; }
  void SetReadyRemove() { ReadyToRemove = true; }
  void SetTutorialUnavailable() { TutorialBlock = true; }
  void SetTutorialAvailable() { TutorialBlock = false; }
  void Return() { Active = true; }
  void SetAfterRelease() { NormalView(); }
  void StartCard() { gameStarted = true; }
  void SetRefreshing() { Refreshing = true; }
  void SetNormal() { Refreshing = false; }
  void StartWait(double time);
  void WaitLerp(double time) { StartWait(time); }

  void StartShine(bool withPulse, bool tutor);
  void StopShine();
  bool ShineShown() const { return shine_; }
  bool ShineInsideShown() const { return shineInside_; }
  bool Pulsing() const { return pulse_; }

  // Resting look; the view animates towards it.
  Vec3 Position() const { return position_; }
  Vec3 Scale() const { return scale_; }
  void PlaceAt(Vec3 position);
  void MoveTo(Vec3 position, float seconds, Ease ease);
  void ScaleTo(Vec3 scale, float seconds, Ease ease);
  // The size the tile rests at where it is now (board, side buffer or tray); a press lifts
  // it from there.
  void SetRestScale(Vec3 scale, float seconds, Ease ease) {
    restScale = scale;
    ScaleTo(scale, seconds, ease);
  }
  Vec3 restScale{1, 1, 1};
  float ShadeAlpha() const { return shadeAlpha_; }
  int PictureOrder() const { return pictureOrder_; }
  int CanvasOrder() const { return canvasOrder_; }
  // The scene object's activation (a vanished tile is deactivated, not destroyed).
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  CardView& View() { return *view_; }
  LevelClock& Clock() { return *clock_; }
  std::weak_ptr<void> Guard() const { return life_; }

  int GetLayer() const { return layer; }

  int layer = 0;
  int count = 0;
  Type type = Type::SIMPLE;
  Vec2i pos;
  bool Active = true;
  bool Hidden = true;
  int Index = 0;
  std::vector<CardColor> cardColors;
  std::vector<int> colorNumbers;
  Vec3 lastPos;
  int bufferIndex = -1;
  bool ReadyToRemove = false;
  bool Returnable = true;
  bool Refreshing = false;
  bool TutorialBlock = false;
  bool gameStarted = false;
  bool locked_input = false;
  static constexpr Vec3 shineScale{0.8f, 0.7f, 1.0f};

 private:
  LevelContext& context_;
  LevelClock* clock_;
  std::unique_ptr<CardView> view_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::string sprite_;
  Vec3 position_;
  Vec3 scale_{1, 1, 1};
  float shadeAlpha_ = COVERED_ALPHA;
  int pictureOrder_ = 0;
  int canvasOrder_ = 1;
  bool visible_ = true;
  bool shine_ = false;
  bool shineInside_ = false;
  bool pulse_ = false;
  int waitToken_ = 0;
};

}  // namespace triptych
