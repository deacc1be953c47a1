#pragma once
// The desktop forms of vibration, browser and review prompt, in one include.

#include "platform/device/desktop_review_prompt.h"
#include "platform/device/desktop_vibration.h"
#include "platform/device/system_browser.h"
