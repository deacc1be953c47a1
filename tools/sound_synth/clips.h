#pragma once
// The recipes: one function per sound effect and per music loop, looked up by the clip name
// the game plays it under.

#include <functional>
#include <string>
#include <vector>

#include "voices.h"

namespace triptych::synth {

struct ClipRecipe {
  std::string name;  // file name without ".ogg", exactly as the game asks for it
  bool music = false;
  std::function<Track()> make;
};

// Every effect the game plays and the music playlist, in a fixed order.
const std::vector<ClipRecipe>& AllClips();

}  // namespace triptych::synth
