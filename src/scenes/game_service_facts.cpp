// The services' view of the player's state.

#include "scenes/game_service_facts.h"

#include "core/game_manager.h"
#include "economy/hearts_timer.h"
#include "economy/resources_manager.h"
#include "services/ad_watcher.h"
#include "services/notification_manager.h"

namespace triptych {

// Gives AdWatcher and NotificationManager callbacks that read the singletons only when invoked, so
// a report carries the values of that moment. The lambdas capture nothing and so hold no pointer
// into the scene that registered them.
void ConnectServiceFacts() {
  AdWatcher::Instance().SetFacts([] {
    auto& resources = ResourcesManager::Instance();
    return AdWatcher::Facts{GameManager::Level(), resources.Coins(), resources.Hearts()};
  });
  NotificationManager::SetHeartsSource([] {
    return NotificationManager::HeartsFacts{ResourcesManager::Instance().Hearts(),
                                            ResourcesManager::HeartsCap(),
                                            HeartsTimer::Instance().currentSec};
  });
}

}  // namespace triptych
