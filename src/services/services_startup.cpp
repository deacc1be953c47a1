// Start-up of the process-wide services.

#include "services/services_startup.h"

#include "services/global_music.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Creates the localizer and the background music only when no instance exists, so a repeated call
// keeps both.
void StartServices() {
  if (Localizer::Instance() == nullptr) Localizer::CreateFromContent();
  Music::Instance();
  if (GlobalMusic::Instance() == nullptr) GlobalMusic::Create();
}

}  // namespace triptych
