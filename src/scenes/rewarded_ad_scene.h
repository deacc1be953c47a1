#pragma once
// The stand-in rewarded ad of a scene: a canvas above the windows with the ad panel. A
// scene that offers ads builds it once.

namespace engine {
class Scene;
}

namespace triptych {

class RewardedAdPanel;

RewardedAdPanel& BuildRewardedAd(engine::Scene& scene);

}  // namespace triptych
