#pragma once
// The tray under the board: takes every tapped tile, keeps equal tiles side by side,
// removes triples with their vanish, reports a loss when no slot is left, and carries out
// the Release and return boosters (the side buffer below the board takes released tiles).

#include <memory>
#include <vector>

#include "core/card.h"
#include "core/level_clock.h"
#include "core/level_context.h"
#include "core/listener_slot.h"
#include "core/uniq_card.h"
#include "platform/core/connection.h"

namespace triptych {

class CardsCreator;
class GameManager;
class LevelServices;

class Lower {
 public:
  static constexpr float LERP_TIME = 0.3f;
  static constexpr int LERP_TIME_MSEC = 360;
  // Size of one slot and of a tile in the tray: twice the nominal cell pitch.
  static constexpr float SLOT = 0.9796492f;
  static constexpr double REMOVE_DELAY = 0.46;
  static constexpr double REMOVE_STEP = 0.12;

  // A full group has left the tray (the current level context's event).
  static constexpr ContextEvent<&LevelContext::CardRemoved> CardRemoved{};

  // `position` is the tray's centre in the world.
  Lower(LevelContext& context, LevelClock* clock, LevelServices* services, Vec3 position);
  ~Lower();
  Lower(const Lower&) = delete;
  Lower& operator=(const Lower&) = delete;

  int Capacity() const { return capacity; }
  void SetCapacity(int value);
  float Scale() const { return SLOT; }
  Vec3 TrayScale() const { return trayScale_; }
  Vec3 Position() const { return position_; }
  // The centre of slot k (0 = leftmost).
  Vec3 SlotPosition(int k) const;

  void Add(Card* card);
  void Release(bool isFree);
  void ReleaseLast();
  void SetCardsNonreturnable();
  void CheckLastCard();

  bool HasUniq(const Card* card) const;
  bool HasFullUniq() const;
  int FullUniqAmount() const;
  int GetUniqCount(const Card* card) const;
  std::shared_ptr<UniqCard> GetUniq(const Card* card) const;
  std::vector<std::shared_ptr<UniqCard>> GetUniqQueue(const Card* card) const;
  static void Inject(std::vector<Card*>& list, std::size_t i1, std::size_t i2);

  void Layout();

  int capacity = 0;
  std::vector<Card*> Cards;
  std::vector<Card*> CardsRow;
  std::vector<std::shared_ptr<UniqCard>> UniqCards;
  int _j = 0;

  CardsCreator* creator = nullptr;
  GameManager* gameManager = nullptr;

 private:
  void CheckInjection(Card* card);
  void CheckMatches(const std::shared_ptr<UniqCard>& group);
  void CheckLose();
  void RemoveUniq(std::shared_ptr<UniqCard> group);
  LevelRoutine RemoveGroup(std::shared_ptr<UniqCard> group);
  void DeactivateCard(Card* card);
  void SubLayout(const std::vector<Card*>& released, bool needEmpty);
  void LeaveGroup(Card* card);
  void TakeOut(Card* card);
  bool HintOn() const;

  LevelContext& context_;
  LevelClock* clock_;
  LevelServices* services_;
  Vec3 position_;
  Vec3 trayScale_{0, SLOT, 1};
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  engine::ScopedConnection releaseSubscription_;
  engine::ScopedConnection releaseLastSubscription_;
};

}  // namespace triptych
