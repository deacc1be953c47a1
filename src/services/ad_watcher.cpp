// The process-wide rewarded-ads watcher.

#include "services/ad_watcher.h"

#include "platform/log.h"
#include "services/metric.h"
#include "services/platform_access.h"
#include "services/stand_in_ad_provider.h"

namespace triptych {

// Takes one rewarded ad at a time through initialising, loading and showing, and hands the result
// to the caller's callback. The provider answers through the listener methods, which move the
// flags; a set pending_ means that an ad is in progress. Both endings of a show go through Answer,
// which waits briefly, starts the next load and then calls back.
AdWatcher& AdWatcher::Instance() {
  static AdWatcher watcher;
  return watcher;
}

AdWatcher::AdWatcher() : provider_(std::make_unique<StandInAdProvider>()) {
  // This flag makes the first end count: OnShowComplete and OnShowFailure return early once it is
  // set, so a repeated answer changes nothing.
  AdEnded.Subscribe([this] { adEnded = true; });
}

AdProvider& AdWatcher::provider() { return *provider_; }

void AdWatcher::SetProvider(std::unique_ptr<AdProvider> provider) {
  // A delayed answer still waiting from the old provider compares this number and drops out.
  ++generation_;
  provider_ = std::move(provider);
  AdvertismentIninted = AdvertismentLoaded = adEnded = Rewarded = false;
  initializing_ = loading_ = false;
  LastPlacement.clear();
  // A caller still waiting hears false instead of nothing. The callback is moved out first, so
  // while it runs no ad counts as in progress.
  auto pending = std::move(pending_);
  pending_ = nullptr;
  if (pending) pending(false);
}

void AdWatcher::Reset() { SetProvider(std::make_unique<StandInAdProvider>()); }

void AdWatcher::Initialize() {
  if (AdvertismentIninted) {
    // A load that failed earlier is tried again here, but not during a show, since Answer loads
    // the next ad itself.
    if (!AdvertismentLoaded && !pending_) Load();
    return;
  }
  if (initializing_) return;
  projectID = platform_access::ConfigString("ad_app_id");
  rewardUnit = platform_access::ConfigString("ad_rewarded_unit_id");
  if (rewardUnit.empty()) rewardUnit = kDefaultUnit;
  initializing_ = true;
  engine::log::Info("rewarded ads: " + provider_->Name() + ", unit \"" + rewardUnit + "\"");
  provider_->Initialize(projectID, testMode, *this);
}

bool AdWatcher::ReadyToShow() const {
  return AdvertismentIninted && AdvertismentLoaded && !pending_;
}

void AdWatcher::Load() {
  if (loading_) return;
  loading_ = true;
  provider_->Load(rewardUnit, *this);
}

void AdWatcher::Show(std::function<void(bool)> done, const std::string& placement, AdType type) {
  if (!ReadyToShow()) {
    if (done) done(false);
    return;
  }
  // An empty callback becomes one that does nothing, because pending_ also marks the ad as showing
  // and an empty one would make the end of the ad be ignored.
  pending_ = done ? std::move(done) : [](bool) {};
  adEnded = false;
  Rewarded = false;
  LastShownType = type;
  LastPlacement = placement;
  AdvertismentLoaded = false;  // this ad is used up; the next one loads after it
  // Until facts are installed, the report carries zeros.
  const Facts facts = facts_ ? facts_() : Facts{};
  Metric::AdsRwEvent(facts.level, facts.gold, facts.lifes);
  provider_->Show(rewardUnit, *this);
}

void AdWatcher::Answer() {
  // A short pause after the ad's end, then the next ad loads and the caller hears.
  const int generation = generation_;
  platform_access::AfterRealSeconds(static_cast<float>(kAfterEndSeconds), [this, generation] {
    if (generation != generation_ || !pending_) return;
    auto done = std::move(pending_);
    // Emptied before the callback runs, so showing() is already false for the caller.
    pending_ = nullptr;
    Load();
    done(Rewarded);
  });
}

void AdWatcher::OnInitializationComplete() {
  initializing_ = false;
  AdvertismentIninted = true;
  Load();
}

void AdWatcher::OnInitializationFailed(const std::string& message) {
  // Cleared so that a later Initialize can try again.
  initializing_ = false;
  AdvertismentIninted = false;
  engine::log::Warning("rewarded ads: the ad service did not start: " + message);
}

void AdWatcher::OnAdLoaded(const std::string& /*unit*/) {
  loading_ = false;
  AdvertismentLoaded = true;
}

void AdWatcher::OnAdFailedToLoad(const std::string& unit, const std::string& message) {
  loading_ = false;
  AdvertismentLoaded = false;
  engine::log::Info("rewarded ads: no ad for \"" + unit + "\": " + message);
}

void AdWatcher::OnShowStart(const std::string& /*unit*/) {}

void AdWatcher::OnShowClick(const std::string& /*unit*/) {}

void AdWatcher::OnShowComplete(const std::string& /*unit*/, AdCompletion state) {
  if (!pending_ || adEnded) return;
  // SKIPPED and UNKNOWN both give no reward. Set before AdEnded fires, so its listeners can read
  // the result.
  Rewarded = state == AdCompletion::COMPLETED;
  AdEnded();
  Answer();
}

void AdWatcher::OnShowFailure(const std::string& unit, const std::string& message) {
  if (!pending_ || adEnded) return;
  engine::log::Warning("rewarded ads: \"" + unit + "\" could not be shown: " + message);
  Rewarded = false;
  AdEnded();
  Answer();
}

}  // namespace triptych
