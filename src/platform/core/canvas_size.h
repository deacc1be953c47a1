#pragma once
// The size of the canvas a game lays its frames out on, in pixels (y down). The game gives
// its own to the engine (Engine::SetCanvasSize); an engine it was not given to uses this
// default portrait canvas.

namespace engine {

struct CanvasSize {
  int width = 1080;
  int height = 1920;
  bool operator==(const CanvasSize&) const = default;
};

}  // namespace engine
