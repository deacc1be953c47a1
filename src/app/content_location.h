#pragma once
// Where the game content (sprites, sounds, texts, level files) is found when --assets does
// not say: beside an installed binary first (<prefix>/bin/triptych reads
// <prefix>/share/triptych/content, wherever the prefix was moved), else the content baked
// by the build that made this binary, so `./build/src/triptych` keeps working from a
// checkout.

#include <string>

namespace triptych::app {

// `requested` when it is not empty, else the content folder found as above.
std::string ContentFolder(const std::string& requested);

}  // namespace triptych::app
