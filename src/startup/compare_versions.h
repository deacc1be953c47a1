#pragma once
// Which level files the cloud has newer (or more of) than the data folder.

#include <vector>

#include "startup/version.h"

namespace triptych {

// The numbers (1-based) of the files whose cloud version differs from the local one or
// that the local record does not list. Only the cloud array's length is compared: files
// past its end are never offered.
std::vector<int> CompareVersions(const Version& current, const Version& loaded);

}  // namespace triptych
