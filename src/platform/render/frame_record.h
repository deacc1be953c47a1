#pragma once
// A frame's draw list kept on disk: frame.json (commands, vertices, indices) and one PNG
// per texture it draws from. Benchmarks replay a real frame of the game with it, on any
// renderer, without building the game's scenes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace engine {

struct RecordedFrame {
  DrawList list;
  std::vector<std::shared_ptr<Texture>> textures;  // what the list draws from
};

// False, with a warning, when the folder cannot be written.
bool SaveFrameRecord(const DrawList& list, const std::string& dir);
// Nullopt, with a warning, when the folder holds no readable frame.
std::optional<RecordedFrame> LoadFrameRecord(const std::string& dir);

}  // namespace engine
