#pragma once
// Attaches the platform's services to an engine and wires input into its frame:
//   engine.service<SpriteLibrary>(), <Input>, <FrameRenderer>, <AudioService>,
//   <Vibration>, <Browser>, <ReviewPrompt>, <Notifier>.
// Headless engines get recording stand-ins (RecordingAudio, RecordingVibration, ...) that
// tests can read back; desktop engines get SDL_mixer sound, the system browser and the
// desktop vibration and review prompt, and libnotify's notifications.

#include <functional>
#include <string>

namespace engine {

class Engine;
class RecordingAudio;

struct PlatformOptions {
  std::string assetsDir;
  bool headless = true;
};

// Also installs the input routing (below) with the window's event pump, if any.
void AttachPlatformServices(Engine& engine, const PlatformOptions& options,
                            std::function<void()> pumpEvents = {});
// The engine's input phase: pump (the window's events, or nothing) then route the pointer.
// The keyboard's "pressed this frame" is cleared at the end of every frame.
void InstallInputRouting(Engine& engine, std::function<void()> pump = {});
// The recording audio of a headless engine, or null.
RecordingAudio* RecordedAudio(Engine& engine);

}  // namespace engine
