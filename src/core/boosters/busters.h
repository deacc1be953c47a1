#pragma once
// The booster controller of a level screen: decides whether a press of one of the three
// booster buttons fires and what it costs (this screen's free use, then the stock, then
// coins), raises the booster events the tray and the level controller carry out, reports
// the press and keeps the three buttons up to date. Lessons and prices come through the
// level context's LessonHooks and BoosterPolicy; whoever owns the bar calls
// CheckBustersAmount when the language changes (the "Free" badge is a text).

#include "core/boosters/booster_vision.h"
#include "core/buster_events.h"
#include "core/core_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace triptych {

class GameManager;
class Lower;

class Busters : public engine::Component {
 public:
  // The booster events (Release carries isFree: a continue after a loss is never charged).
  static constexpr auto Release = BusterEvents::Release;
  static constexpr auto ReleaseLast = BusterEvents::ReleaseLast;
  static constexpr auto Refresh = BusterEvents::Refresh;

  // A press the player cannot pay for (no stock, too few coins): the price tag shakes and
  // whoever shows the coins may say so too.
  static inline engine::Event<Boosters> Unaffordable;

  // Some booster was used during this level (reported with the level's result).
  static constexpr ContextValue<&LevelContext::UsedSomething> UsedSomething{};
  // The controller of the running level screen, or nullptr.
  static Busters* Instance() { return instance_; }

  engine::Handle<BoosterVision> ReleaseVision;
  engine::Handle<BoosterVision> ReleaseLastVision;
  engine::Handle<BoosterVision> RefreshVision;
  Lower* lower = nullptr;
  GameManager* gameManager = nullptr;
  // The level screen's context: its lessons and booster policy (the current one if unset).
  LevelContext* context = nullptr;

  bool usedFreeRelease = false;
  bool usedFreeReleaseLast = false;
  bool usedFreeRefresh = false;

  void Awake() override;
  void OnDestroy() override;

  // The three buttons' handlers.
  void ExecuteRelease();
  void ExecuteReleaseLast();
  void ExecuteRefresh();
  void Execute(Boosters booster);

  void CheckBustersAmount();
  void CheckRelease();
  void CheckReturn();
  void CheckRefresh();

  // Where the booster's button is, in world units (reward flights end there). A value
  // outside the three boosters gives a warning and (0, 0).
  Vec3 GetPos(Boosters booster) const;
  void SetUsed() { UsedSomething = true; }

  // This screen's free use of the booster is still there (never without the perk).
  bool FreeUseLeft(Boosters booster) const;
  bool FreeUseSpent(Boosters booster) const;
  BoosterVision* Vision(Boosters booster) const;

 private:
  LevelContext& Context() const;
  int Stock(Boosters booster) const;
  bool& UsedFree(Boosters booster);
  bool ExtraPrecondition(Boosters booster) const;
  bool CoinCondition(Boosters booster) const;
  void Fire(Boosters booster);
  void CheckOne(Boosters booster);

  static inline Busters* instance_ = nullptr;
};

}  // namespace triptych
