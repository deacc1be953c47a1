// Booster presses: the charge (free use, stock, coins), the events and the buttons.

#include "core/boosters/busters.h"

#include "core/boosters/booster_policy.h"
#include "core/game_manager.h"
#include "core/lesson_hooks.h"
#include "core/lower.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"

namespace triptych {

namespace {

// The button's name in the coin report.
const char* Placement(Boosters booster) {
  switch (booster) {
    case Boosters::RELEASE:
      return "clean_booster";
    case Boosters::RELEASELAST:
      return "back_booster";
    case Boosters::REFRESH:
      return "mix_booster";
  }
  return "";
}

// BoosterVision computes the same level for its "∞" badge; the two formulas must change together,
// or the badge would promise a free use that is charged here.
int FreeLevel(Boosters booster) { return 5 + 2 * static_cast<int>(booster); }

}  // namespace

void Busters::Awake() {
  instance_ = this;
  UsedSomething = false;
}

void Busters::OnDestroy() {
  // Clears the pointer only if it is still this object's, because a newer instance may already
  // have woken and taken it over.
  if (instance_ == this) instance_ = nullptr;
}

// An explicitly assigned context wins over the current one, which lets a board run on its own
// rules.
LevelContext& Busters::Context() const {
  return context != nullptr ? *context : LevelContext::Current();
}

int Busters::Stock(Boosters booster) const { return Context().Policy().Stock(booster); }

void Busters::ExecuteRelease() { Execute(Boosters::RELEASE); }
void Busters::ExecuteReleaseLast() { Execute(Boosters::RELEASELAST); }
void Busters::ExecuteRefresh() { Execute(Boosters::REFRESH); }

// Returns a reference so that Execute can set the flag through it; a value outside the enum falls
// to the release flag.
bool& Busters::UsedFree(Boosters booster) {
  switch (booster) {
    case Boosters::RELEASELAST:
      return usedFreeReleaseLast;
    case Boosters::REFRESH:
      return usedFreeRefresh;
    case Boosters::RELEASE:
      break;
  }
  return usedFreeRelease;
}

bool Busters::FreeUseLeft(Boosters booster) const {
  // The cast only lets a const method reuse the lookup; the flag is read, not changed.
  return !const_cast<Busters*>(this)->UsedFree(booster) && Context().Policy().HasFreeUse(booster);
}

bool Busters::FreeUseSpent(Boosters booster) const { return !FreeUseLeft(booster); }

// Applies to every way of paying. Taking back the last tile needs a tile at the end of the row
// that may return and is not already leaving with a match; both lists are checked first, since
// back() on an empty row is undefined.
bool Busters::ExtraPrecondition(Boosters booster) const {
  switch (booster) {
    case Boosters::RELEASE:
      return lower != nullptr && !lower->Cards.empty();
    case Boosters::RELEASELAST: {
      if (lower == nullptr || lower->Cards.empty() || lower->CardsRow.empty()) return false;
      const Card* last = lower->CardsRow.back();
      return last->Returnable && !last->ReadyToRemove;
    }
    case Boosters::REFRESH:
      return true;
  }
  return false;
}

// An additional check for coin purchases. It matters for the refresh, which ExtraPrecondition
// always lets through: coins are not taken for mixing a board with no cards left.
bool Busters::CoinCondition(Boosters booster) const {
  if (booster == Boosters::REFRESH) return gameManager != nullptr && !gameManager->Cards.empty();
  return lower != nullptr && !lower->Cards.empty();
}

// Listeners run before the animation and the report, so the booster's effect has been started by
// the time the use is reported.
void Busters::Fire(Boosters booster) {
  switch (booster) {
    case Boosters::RELEASE:
      Release.Invoke(false);
      break;
    case Boosters::RELEASELAST:
      ReleaseLast.Invoke();
      break;
    case Boosters::REFRESH:
      Refresh.Invoke();
      break;
  }
  if (auto* vision = Vision(booster)) vision->PlayAnim();
  Context().Policy().Report(booster, GameManager::Level());
  SetUsed();
}

// A press runs through the gates first (no movement in progress, the lesson allows it, there is
// something to act on), then tries the ways to pay in order: stock, lesson level or free use, and
// after those coins. A press stopped by a gate changes nothing and makes no sound.
void Busters::Execute(Boosters booster) {
  const bool lerping = gameManager != nullptr && gameManager->isLerping;
  LevelContext& level = Context();
  if (!lerping && level.Lessons().CanUse(booster) && ExtraPrecondition(booster)) {
    BoosterPolicy& policy = level.Policy();
    const int stock = Stock(booster);
    const int cost = policy.Cost(booster);
    if (stock > 0 || GameManager::Level() == FreeLevel(booster) || FreeUseLeft(booster)) {
      Fire(booster);
      // Set whichever of the three reasons let the press through, so a use on the lesson level or
      // from stock also ends this screen's free use.
      UsedFree(booster) = true;
    } else if (CoinCondition(booster) && policy.Coins() >= cost) {
      // Coins go before the event fires, so listeners already see the reduced balance.
      policy.SpendCoins(cost, Placement(booster));
      Fire(booster);
    } else if (stock == 0 && policy.Coins() < cost) {
      level.Settings().PlaySound("core_boosterr");
      if (BoosterVision* vision = Vision(booster)) vision->ShakePrice();
      Unaffordable.Invoke(booster);
    }
  }
  // Runs after refused presses too, so the buttons always match the current stock and free uses.
  CheckBustersAmount();
}

BoosterVision* Busters::Vision(Boosters booster) const {
  switch (booster) {
    case Boosters::RELEASE:
      return ReleaseVision.get();
    case Boosters::RELEASELAST:
      return ReleaseLastVision.get();
    case Boosters::REFRESH:
      return RefreshVision.get();
  }
  return nullptr;
}

void Busters::CheckOne(Boosters booster) {
  BoosterVision* vision = Vision(booster);
  if (vision == nullptr) return;
  vision->amount = Stock(booster);
  // Comes before the free look, because it rewrites the badge and shows the price at zero stock;
  // SetFreeText then replaces both.
  vision->UpdateVision();
  // A locked button does not advertise its free use.
  if (FreeUseLeft(booster) && !vision->blocked) {
    vision->SetFreeText(Context().Policy().FreeText());
    vision->SetPremium();
  } else {
    vision->SetBasic();
  }
}

void Busters::CheckRelease() { CheckOne(Boosters::RELEASE); }
void Busters::CheckReturn() { CheckOne(Boosters::RELEASELAST); }
void Busters::CheckRefresh() { CheckOne(Boosters::REFRESH); }

void Busters::CheckBustersAmount() {
  CheckReturn();
  CheckRelease();
  CheckRefresh();
}

Vec3 Busters::GetPos(Boosters booster) const {
  const int k = static_cast<int>(booster);
  // The range is tested before the lookup, so a bad number is logged and answered with the origin,
  // as is a booster that has no button.
  BoosterVision* vision = k >= 0 && k < 3 ? Vision(booster) : nullptr;
  if (k < 0 || k >= 3) engine::log::Warning("Busters::GetPos: no booster " + std::to_string(k));
  if (vision == nullptr) return {};
  const engine::Vec2 screen = vision->transform().position();
  engine::Camera* camera = engine::Camera::Main(engine().scenes());
  // Without a main camera the screen position is returned unconverted.
  if (camera == nullptr) return {screen.x, screen.y, 0};
  const engine::Vec2 world = camera->ScreenToWorldPoint(screen);
  return {world.x, world.y, 0};
}

}  // namespace triptych
