// Rewarded ads through AdWatcher and the stand-in provider: what a caller hears for an ad
// watched to the end, closed early, or not there at all, what is reported, and that one ad
// runs at a time.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "services/ad_watcher.h"
#include "services/service_fixture.h"
#include "services/stand_in_ad_provider.h"

namespace triptych::testing {
namespace {

class RewardedAdsTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    AdWatcher::Instance().Reset();
    AdWatcher::Instance().SetFacts([] { return AdWatcher::Facts{12, 340, 2}; });
  }
  void TearDown() override {
    StandInAdProvider::SetPresenter(nullptr);
    AdWatcher::Instance().SetFacts(nullptr);
    AdWatcher::Instance().Reset();
    ServiceFixture::TearDown();
  }
  // A panel that keeps the ad running until the test ends it.
  void InstallPanel() {
    StandInAdProvider::SetPresenter([this](std::function<void(bool)> ended) {
      ++panelShows;
      end = std::move(ended);
    });
  }
  std::optional<bool> Ask() {
    auto answer = std::make_shared<std::optional<bool>>();
    AdWatcher::Instance().Show([answer](bool watched) { *answer = watched; });
    last = answer;
    return *answer;
  }
  int Reports() { return metrics().Count("ads_rw"); }

  std::function<void(bool)> end;
  int panelShows = 0;
  std::shared_ptr<std::optional<bool>> last;
};

TEST_F(RewardedAdsTest, TheCallerHearsWhetherTheAdRanToItsEnd) {
  struct Case {
    const char* what;
    bool watched;
  };
  for (const Case c : {Case{"watched to the end", true}, Case{"closed early", false}}) {
    SCOPED_TRACE(c.what);
    AdWatcher::Instance().Reset();
    InstallPanel();
    AdWatcher::Instance().Initialize();
    ASSERT_TRUE(AdWatcher::Instance().ReadyToShow());
    EXPECT_FALSE(Ask().has_value());  // the panel runs
    EXPECT_FALSE(AdWatcher::Instance().ReadyToShow());
    end(c.watched);
    EXPECT_TRUE(AdWatcher::Instance().adEnded);
    EXPECT_FALSE(last->has_value());  // a short pause after the end, then the answer
    Advance(AdWatcher::kAfterEndSeconds + 0.02);
    ASSERT_TRUE(last->has_value());
    EXPECT_EQ(**last, c.watched);
    EXPECT_EQ(AdWatcher::Instance().Rewarded, c.watched);
    // The next ad is loaded for next time.
    EXPECT_TRUE(AdWatcher::Instance().ReadyToShow());
  }
}

TEST_F(RewardedAdsTest, WithoutAPanelNoAdLoadsAndAskingAnswersFalseAtOnce) {
  AdWatcher::Instance().Initialize();
  EXPECT_TRUE(AdWatcher::Instance().initialized());
  EXPECT_FALSE(AdWatcher::Instance().ReadyToShow());
  EXPECT_EQ(Ask(), std::optional<bool>(false));
  EXPECT_EQ(Reports(), 0);  // nothing was shown, nothing reported
  // A scene with a panel opens: the ad that could not load is there now; it goes with it.
  InstallPanel();
  EXPECT_TRUE(AdWatcher::Instance().ReadyToShow());
  StandInAdProvider::SetPresenter(nullptr);
  EXPECT_FALSE(AdWatcher::Instance().ReadyToShow());
}

TEST_F(RewardedAdsTest, AStartedAdIsReportedOnceAndASecondRequestIsRefused) {
  InstallPanel();
  AdWatcher::Instance().Initialize();
  AdWatcher::Instance().Initialize();  // every level screen start asks again
  Ask();
  auto first = last;
  EXPECT_EQ(Ask(), std::optional<bool>(false));  // one ad at a time
  EXPECT_EQ(panelShows, 1);
  ASSERT_EQ(Reports(), 1);
  EXPECT_TRUE(metrics().Sent("ads_rw", "level", "12"));
  EXPECT_TRUE(metrics().Sent("ads_rw", "gold", "340"));
  EXPECT_TRUE(metrics().Sent("ads_rw", "lifes", "2"));
  end(true);
  end(true);  // a provider that answers twice is heard once
  Advance(0.2);
  EXPECT_EQ(*first, std::optional<bool>(true));
}

}  // namespace
}  // namespace triptych::testing
