#pragma once
// The event type of the services' events (`SomethingChanged`, `ChoseLanguage`): the engine's
// ordered multicast event.

#include "platform/core/event.h"

namespace triptych {

template <class... Args>
using ServiceEvent = engine::Event<Args...>;

}  // namespace triptych
