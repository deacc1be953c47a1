#pragma once
// Renders the engine's current frame through SDL's software renderer into a PNG the size
// of the engine's canvas. Needs no display; works the same for windowed and headless runs.

#include <string>

namespace engine {

class Engine;

// False, with a warning, when the image cannot be rendered or written.
bool SaveScreenshot(Engine& engine, const std::string& path);
// Keeps the current frame's draw list and its textures in a folder (see frame_record.h).
bool SaveFrameRecord(Engine& engine, const std::string& dir);

}  // namespace engine
