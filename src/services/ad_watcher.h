#pragma once
// Rewarded ads: asks the ad provider for an ad and tells the caller whether the player
// watched it to the end. The provider shipped is the stand-in (StandInAdProvider: a
// countdown panel); `ad_app_id` and `ad_rewarded_unit_id` are the settings a real one
// reads. One ad at a time; answers come on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "services/ad_provider.h"
#include "services/service_event.h"

namespace triptych {

class AdWatcher : private AdListener {
 public:
  static AdWatcher& Instance();

  // When the level screen starts: initialises the provider once, then loads a unit; later
  // calls load again when no ad is ready.
  void Initialize();
  bool initialized() const { return AdvertismentIninted; }
  // Initialised, an ad loaded, and no ad showing.
  bool ReadyToShow() const;
  bool IsReady() const { return ReadyToShow(); }

  // `done(true)` when the player watched the whole ad; false at once when none is ready.
  void Show(std::function<void(bool)> done, const std::string& placement = "",
            AdType type = AdType::Rewarded);
  bool showing() const { return static_cast<bool>(pending_); }

  // The facts the "ads_rw" report carries (level, coins, hearts); the game installs them.
  struct Facts {
    int level = 0;
    int gold = 0;
    int lifes = 0;
  };
  void SetFacts(std::function<Facts()> facts) { facts_ = std::move(facts); }

  // Replaces the provider (tests, a real ad service); forgets every state.
  void SetProvider(std::unique_ptr<AdProvider> provider);
  AdProvider& provider();
  // Back to a fresh process: the stand-in provider, nothing initialised (tests).
  void Reset();

  // Fired when a shown ad ends (watched or not).
  ServiceEvent<> AdEnded;

  bool AdvertismentIninted = false;
  bool AdvertismentLoaded = false;
  bool adEnded = false;
  bool Rewarded = false;
  AdType LastShownType = AdType::Rewarded;
  std::string LastPlacement;
  std::string projectID;
  std::string rewardUnit;
  bool testMode = false;

  static constexpr const char* kDefaultUnit = "Rewarded";
  static constexpr double kAfterEndSeconds = 0.1;

 private:
  AdWatcher();
  void Load();
  void Answer();

  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& message) override;
  void OnAdLoaded(const std::string& unit) override;
  void OnAdFailedToLoad(const std::string& unit, const std::string& message) override;
  void OnShowStart(const std::string& unit) override;
  void OnShowClick(const std::string& unit) override;
  void OnShowComplete(const std::string& unit, AdCompletion state) override;
  void OnShowFailure(const std::string& unit, const std::string& message) override;

  std::unique_ptr<AdProvider> provider_;
  std::function<Facts()> facts_;
  std::function<void(bool)> pending_;
  bool initializing_ = false;
  bool loading_ = false;
  int generation_ = 0;  // an answer of a provider that was replaced is ignored
};

}  // namespace triptych
