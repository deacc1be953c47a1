#pragma once
// The headless stand-ins for vibration, browser and review prompt, in one include.

#include "platform/device/recording_browser.h"
#include "platform/device/recording_review_prompt.h"
#include "platform/device/recording_vibration.h"
