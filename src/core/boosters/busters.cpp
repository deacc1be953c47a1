// Booster presses: the charge (free use, stock, coins), the events and the buttons.

#include "core/boosters/busters.h"

#include "core/game_manager.h"
#include "core/lower.h"
#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {

namespace {

struct BoosterTerms {
  int cost;
  const char* placement;
};

BoosterTerms Terms(Boosters booster) {
  switch (booster) {
    case Boosters::RELEASE:
      return {ResourcesManager::RELEASE_COST, "clean_booster"};
    case Boosters::RELEASELAST:
      return {ResourcesManager::RELEASELAST_COST, "back_booster"};
    case Boosters::REFRESH:
      return {ResourcesManager::REFRESH_COST, "mix_booster"};
  }
  return {0, ""};
}

int Stock(Boosters booster) {
  const auto& resources = ResourcesManager::Instance();
  switch (booster) {
    case Boosters::RELEASE:
      return resources.ReleaseAmount();
    case Boosters::RELEASELAST:
      return resources.ReleaseLastAmount();
    case Boosters::REFRESH:
      return resources.RefreshAmount();
  }
  return 0;
}

int FreeLevel(Boosters booster) { return 5 + 2 * static_cast<int>(booster); }

void Report(Boosters booster) {
  const int level = GameManager::Level();
  switch (booster) {
    case Boosters::RELEASE:
      Metric::BoosterCleanEvent(level);
      break;
    case Boosters::RELEASELAST:
      Metric::BoosterBackEvent(level);
      break;
    case Boosters::REFRESH:
      Metric::BoosterMixEvent(level);
      break;
  }
}

}  // namespace

void Busters::Awake() {
  instance_ = this;
  UsedSomething = false;
  // "Free" is a text of the chosen language.
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([this] { CheckBustersAmount(); });
}

void Busters::OnDestroy() {
  languageChanged_.Reset();
  if (instance_ == this) instance_ = nullptr;
}

void Busters::ExecuteRelease() { Execute(Boosters::RELEASE); }
void Busters::ExecuteReleaseLast() { Execute(Boosters::RELEASELAST); }
void Busters::ExecuteRefresh() { Execute(Boosters::REFRESH); }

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

bool Busters::FreeUseSpent(Boosters booster) const {
  return const_cast<Busters*>(this)->UsedFree(booster);
}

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

bool Busters::CoinCondition(Boosters booster) const {
  if (booster == Boosters::REFRESH) return gameManager != nullptr && !gameManager->Cards.empty();
  return lower != nullptr && !lower->Cards.empty();
}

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
  Report(booster);
  SetUsed();
}

void Busters::Execute(Boosters booster) {
  const bool lerping = gameManager != nullptr && gameManager->isLerping;
  if (!lerping && TutorialManager::Instance().CanUse(booster) && ExtraPrecondition(booster)) {
    const int stock = Stock(booster);
    const BoosterTerms terms = Terms(booster);
    auto& resources = ResourcesManager::Instance();
    if (stock > 0 || GameManager::Level() == FreeLevel(booster) || !UsedFree(booster)) {
      Fire(booster);
      UsedFree(booster) = true;
    } else if (CoinCondition(booster) && resources.Coins() >= terms.cost) {
      resources.SpendCoins(terms.cost, terms.placement);
      Fire(booster);
    } else if (stock == 0 && resources.Coins() < terms.cost) {
      Music::Play("core_boosterr");
    }
  }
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
  vision->UpdateVision();
  if (!UsedFree(booster)) {
    vision->SetFreeText();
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
  BoosterVision* vision = k >= 0 && k < 3 ? Vision(booster) : nullptr;
  if (k < 0 || k >= 3) engine::log::Warning("Busters::GetPos: no booster " + std::to_string(k));
  if (vision == nullptr) return {};
  const engine::Vec2 screen = vision->transform().position();
  engine::Camera* camera = engine::Camera::Main(engine().scenes());
  if (camera == nullptr) return {screen.x, screen.y, 0};
  const engine::Vec2 world = camera->ScreenToWorldPoint(screen);
  return {world.x, world.y, 0};
}

}  // namespace triptych
