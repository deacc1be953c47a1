#pragma once
// The start screen's controller: the one-time migration, the first-start copy of the
// shipped level files (with its wait window), the level versions compared with the cloud
// folder when online, the confirm window, the download of the new files with its bar, and
// then the main scene in the background.
//
// Nothing the network does can hold the start: every request has a time limit, and after a
// few seconds of waiting a "Play now" button goes straight on with the files at hand.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/task.h"
#include "startup/version.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace triptych {

class LevelUpdate;
class LocalizingText;
class SliderEffect;

class RemoteDownload : public engine::Component {
 public:
  static constexpr const char* kFirstTimeKey = "FIRST_TIME";
  // Seconds of waiting on the network before "Play now" shows.
  static constexpr float PLAY_NOW_AFTER = 3.0f;
  // Wall time per frame the first-start copy may take, so the bar keeps moving.
  static constexpr int COPY_BUDGET_MS = 12;

  RemoteDownload();
  ~RemoteDownload() override;

  // True until the shipped level files have been copied once.
  static bool FIRST_TIME();

  // Set by the scene builder.
  engine::GameObject* WaitWindow = nullptr;
  engine::Image* WaitSlider = nullptr;
  SliderEffect* WaitSliderEffect = nullptr;
  engine::GameObject* LoadingConfirmWindow = nullptr;
  LocalizingText* ConfirmMessage = nullptr;  // "{0}": how many files
  engine::GameObject* LoadingWaitWindow = nullptr;
  engine::Image* LoadingIndicator = nullptr;
  SliderEffect* LoadingEffect = nullptr;
  LocalizingText* LoadingMessage = nullptr;  // "{0} of {1}"
  engine::GameObject* RollerLoading = nullptr;
  engine::GameObject* PlayNow = nullptr;
  // From the command line: seed of the deals, and a level to start at (0: the stored one).
  unsigned seed = 0;
  int levelOverride = 0;
  // The scene that follows the start-up: the main scene, or the endless one (play --endless).
  int nextScene = 1;

  Version CURRENT_VERSION;
  Version LOADED_VERSION;
  std::vector<int> needLoad;
  bool startedReadingStreaming = false;
  double reading_start_time = 0;
  bool startedDownloading = false;
  double downloading_start_time = 0;
  engine::GameObject* currentWindow = nullptr;

  // The confirm window's buttons, and the way on to the main scene.
  void StartDownloadLevels();
  void CancelDownload();
  void ContinuePlay();
  // "Play now": stops whatever is being waited for and goes on.
  void PlayNowPressed();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

  bool Continued() const { return continued_; }

 private:
  engine::Task<> Run();
  engine::Task<> ReadStreaming();
  engine::Task<> Init();
  engine::Task<> Download();
  engine::Task<> ShowWindow(engine::GameObject* window);
  // Hides the current window; the spinner shows instead.
  void CloseWindow();
  void SetBar(engine::Image* bar, SliderEffect* effect, float fill);
  void SetLoadingMessage();
  void EndDownloadReport(bool completed);
  int SecondsSince(double start) const;
  double Now() const;

  std::unique_ptr<LevelUpdate> update_;
  double waitingSince_ = -1;  // when the current network wait began, -1 when none
  bool continued_ = false;
};

}  // namespace triptych
