// Turning the spinner.
#include "startup/roller_loading.h"

#include "platform/core/transform.h"

namespace triptych {

void RollerLoading::Update() { transform().localRotation -= 1.0f; }

}  // namespace triptych
