// The stand-in ad provider.

#include "services/stand_in_ad_provider.h"

namespace triptych {
namespace {

// Links a scene's panel, held in a static that outlives providers, with the newest provider, which
// reports to its listener. A Load without a panel fails but is remembered, and SetPresenter then
// completes it with OnAdLoaded.
StandInAdProvider::Presenter& ThePresenter() {
  static StandInAdProvider::Presenter presenter;
  return presenter;
}

StandInAdProvider*& Live() {
  static StandInAdProvider* live = nullptr;
  return live;
}

}  // namespace

StandInAdProvider::StandInAdProvider() { Live() = this; }

StandInAdProvider::~StandInAdProvider() {
  // An older provider going away must not unregister a newer one.
  if (Live() == this) Live() = nullptr;
}

void StandInAdProvider::SetPresenter(Presenter presenter) {
  ThePresenter() = std::move(presenter);
  // Runs after the assignment, because PresenterChanged judges by the panel now stored.
  if (Live() != nullptr) Live()->PresenterChanged();
}

bool StandInAdProvider::HasPresenter() { return static_cast<bool>(ThePresenter()); }

void StandInAdProvider::PresenterChanged() {
  if (listener_ == nullptr) return;
  if (HasPresenter() && loadWanted_) {
    // Both flags are settled before the listener hears of it, so a Load or Show from its callback
    // sees current state.
    loadWanted_ = false;
    loaded_ = true;
    listener_->OnAdLoaded(unit_);
  } else if (!HasPresenter() && loaded_) {
    // The panel went with its scene: the ad it would play is gone until the next one.
    loaded_ = false;
    // Lets the next scene's panel report the ad loaded without another Load.
    loadWanted_ = true;
    listener_->OnAdFailedToLoad(unit_, "no ad panel in this scene");
  }
}

void StandInAdProvider::Initialize(const std::string& /*gameId*/, bool /*testMode*/,
                                   AdListener& listener) {
  listener_ = &listener;
  listener.OnInitializationComplete();
}

void StandInAdProvider::Load(const std::string& unit, AdListener& listener) {
  listener_ = &listener;
  unit_ = unit;
  if (HasPresenter()) {
    loadWanted_ = false;
    loaded_ = true;
    listener.OnAdLoaded(unit);
    return;
  }
  loadWanted_ = true;
  loaded_ = false;
  listener.OnAdFailedToLoad(unit, "no ad panel in this scene");
}

void StandInAdProvider::Show(const std::string& unit, AdListener& listener) {
  // Each load serves one show, whether it succeeds or not.
  loaded_ = false;
  if (!HasPresenter()) {
    listener.OnShowFailure(unit, "no ad panel in this scene");
    return;
  }
  listener.OnShowStart(unit);
  AdListener* target = &listener;
  // The pointer and a copy of the unit are captured because the ad may end after Show returns; the
  // listener must live until then.
  ThePresenter()([target, unit](bool watched) {
    target->OnShowComplete(unit, watched ? AdCompletion::COMPLETED : AdCompletion::SKIPPED);
  });
}

}  // namespace triptych
