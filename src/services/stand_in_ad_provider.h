#pragma once
// The ad provider of this build. There is no ad network: a panel of the running scene
// (RewardedAdPanel) plays a short countdown in place of the video, clearly marked as a
// stand-in, and answers as a rewarded ad does: watched to the end, or closed early. An ad
// is "loaded" exactly while a scene has such a panel; without one loading fails, so
// nothing offers an ad that cannot come.

#include <functional>

#include "services/ad_provider.h"

namespace triptych {

class StandInAdProvider : public AdProvider {
 public:
  // Shows one ad and calls `ended(watched)` once, when it ends.
  using Presenter = std::function<void(std::function<void(bool)> ended)>;

  StandInAdProvider();
  ~StandInAdProvider() override;

  // The panel of the scene that opened (null when it goes).
  static void SetPresenter(Presenter presenter);
  static bool HasPresenter();

  void Initialize(const std::string& gameId, bool testMode, AdListener& listener) override;
  void Load(const std::string& unit, AdListener& listener) override;
  void Show(const std::string& unit, AdListener& listener) override;
  std::string Name() const override { return "the stand-in ad panel (no ad network)"; }

 private:
  void PresenterChanged();

  AdListener* listener_ = nullptr;
  std::string unit_;
  bool loadWanted_ = false;  // a load that waits for a panel
  bool loaded_ = false;
};

}  // namespace triptych
