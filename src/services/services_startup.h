#pragma once
// Brings up the services that live across scene loads: the localizer (texts from the
// content folder, stored language applied), the effects player and the background music.
// Call once when the first scene is built; later calls change nothing.

namespace triptych {

void StartServices();

}  // namespace triptych
