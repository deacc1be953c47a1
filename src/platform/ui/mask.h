#pragma once
// Clips the object's children to its rect (axis-aligned), for reveals and scroll views.
// The object's own graphic, if any, is drawn unclipped.

#include "platform/core/component.h"

namespace engine {

class Mask : public Component {};

}  // namespace engine
