#pragma once
// How a run of the game is hosted: in a window on the wall clock, or headless on a virtual
// clock advancing 1/60 s per frame. The backend makes the engine (with its services
// attached) and runs frames until the game quits or a limit is reached.

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Engine;

struct RunLimits {
  std::optional<double> seconds;  // game clock seconds (virtual when headless)
  std::optional<long> frames;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::unique_ptr<Engine> CreateEngine() = 0;
  // Returns the number of frames run.
  virtual long Run(Engine& engine, const RunLimits& limits) = 0;
  virtual bool headless() const = 0;
  // Logs what drawing costs (ms a frame, draw calls, texture switches) once a second,
  // and when each scene was first drawn, counted from the program's start; a window also
  // shows the figures in a label in the bottom-left corner.
  virtual void ShowFrameCost(bool on) { static_cast<void>(on); }
  // The window's size in screen pixels ({0, 0} without a window), and a new size for it.
  virtual std::pair<int, int> WindowSize() const { return {0, 0}; }
  virtual void SetWindowSize(int width, int height) {
    static_cast<void>(width);
    static_cast<void>(height);
  }

  // A window backend, or a headless one when asked or when no window can be opened.
  static std::unique_ptr<Backend> Create(bool headless, const std::string& assetsDir);
};

}  // namespace engine
