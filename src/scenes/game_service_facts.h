#pragma once
// Tells the services what they report or plan from but cannot see themselves: the level,
// coins and hearts for the rewarded ads' report, and the hearts and their timer for the
// hearts notification. Every scene that may need them calls this when it is built.

namespace triptych {

void ConnectServiceFacts();

}  // namespace triptych
