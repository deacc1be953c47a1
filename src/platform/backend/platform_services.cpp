// Platform services: which implementation each engine gets.
#include "platform/backend/platform_services.h"

#include "platform/audio/mixer_audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/backend/frame_renderer.h"
#include "platform/core/engine.h"
#include "platform/device/desktop_devices.h"
#include "platform/device/desktop_notifier.h"
#include "platform/device/recording_devices.h"
#include "platform/device/recording_notifier.h"
#include "platform/input/input.h"
#include "platform/render/sprite_library.h"

namespace engine {

void AttachPlatformServices(Engine& engine, const PlatformOptions& options,
                            std::function<void()> pumpEvents) {
  engine.SetService<SpriteLibrary>(std::make_unique<SpriteLibrary>(options.assetsDir))
      .SetPrefetch(false);
  engine.SetService<Input>(std::make_unique<Input>());
  engine.SetService<FrameRenderer>(std::make_unique<FrameRenderer>());
  // Both branches register under the same interface types, so code asking for AudioService or
  // Notifier need not know which kind of engine it runs in.
  if (options.headless) {
    engine.SetService<AudioService>(std::make_unique<RecordingAudio>());
    engine.SetService<Vibration>(std::make_unique<RecordingVibration>());
    engine.SetService<Browser>(std::make_unique<RecordingBrowser>());
    engine.SetService<ReviewPrompt>(std::make_unique<RecordingReviewPrompt>());
    engine.SetService<Notifier>(std::make_unique<RecordingNotifier>());
  } else {
    // The true opens the sound device on another thread, so attaching the services does not wait
    // for it.
    engine.SetService<AudioService>(std::make_unique<MixerAudio>(options.assetsDir, true));
    engine.SetService<Vibration>(std::make_unique<DesktopVibration>());
    engine.SetService<Browser>(std::make_unique<SystemBrowser>());
    engine.SetService<ReviewPrompt>(std::make_unique<DesktopReviewPrompt>());
    engine.SetService<Notifier>(
        std::make_unique<DesktopNotifier>("Triptych", options.assetsDir + "/icon.png"));
  }
  InstallInputRouting(engine, std::move(pumpEvents));
}

void InstallInputRouting(Engine& engine, std::function<void()> pump) {
  // Both hooks keep this bare pointer, so the engine must stay at the same address for as long as
  // they can run.
  Engine* e = &engine;
  engine.SetInputHook([e, pump = std::move(pump)] {
    // Pumping comes first so that input the pump delivers is routed in the same frame instead of
    // the next one.
    if (pump) pump();
    // The service is looked up every frame rather than captured, so the hook does not hold on to a
    // particular Input object, and having none is tolerated.
    if (Input* input = e->service<Input>()) input->Process(e->scenes());
  });
  // Clearing waits for the end of the frame so that code running earlier in it can still see the
  // keys pressed.
  static_cast<void>(engine.AddFrameHook(FramePhase::EndOfFrame, [e] {
    if (Input* input = e->service<Input>()) input->keyboard().EndFrame();
  }));
}

RecordingAudio* RecordedAudio(Engine& engine) {
  // The cast gives null for any other AudioService, such as the MixerAudio of a desktop engine.
  return dynamic_cast<RecordingAudio*>(engine.service<AudioService>());
}

}  // namespace engine
