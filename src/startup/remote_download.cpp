// The start: migration, first-start copy, cloud check, download, main scene.
#include "startup/remote_download.h"

#include <chrono>
#include <cmath>

#include "core/core_random.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/io/config.h"
#include "platform/io/files.h"
#include "platform/io/io_services.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "services/download_setting.h"
#include "services/localizing_text.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"
#include "services/services_startup.h"
#include "startup/check_new_customer.h"
#include "startup/compare_versions.h"
#include "startup/level_update.h"
#include "startup/packaged_copy.h"
#include "startup/slider_effect.h"

namespace triptych {

// Runs the start from the first frame to the loading of the next scene. Run copies the shipped
// files if that is still due, then Init compares local and cloud versions and either goes on to
// play, starts the download or shows the confirm window. Every way out leads through ContinuePlay,
// which sets continued_; the coroutines test that flag after waiting, because a button may have
// ended the start meanwhile. waitingSince_ holds the time a network wait began, or -1, and Update
// shows PlayNow from it.
RemoteDownload::RemoteDownload() = default;
RemoteDownload::~RemoteDownload() = default;

// A missing key reads as 1, so a fresh install counts as a first start; ReadStreaming stores 0
// only after a complete copy.
bool RemoteDownload::FIRST_TIME() { return platform_access::GetInt(kFirstTimeKey, 1) == 1; }

void RemoteDownload::Awake() {
  // A seed of 0 means none was chosen, and the generator is left alone.
  if (seed != 0) SeedCoreRandom(seed);
  StartServices();
  CheckNewCustomer::Check();
  // A chosen level is a one-off: the stored level stays the player's.
  if (levelOverride > 0) GameManager::PlayOnce(levelOverride);
}

void RemoteDownload::Start() {
  if (RollerLoading != nullptr) RollerLoading->SetActive(true);
  if (PlayNow != nullptr) PlayNow->SetActive(false);
  StartRoutine(Run());
}

double RemoteDownload::Now() const { return time().realtimeSinceStartup(); }

int RemoteDownload::SecondsSince(double start) const {
  // Whole seconds, rounded down and not below 0: 12.9 seconds are reported as 12.
  return static_cast<int>(std::floor(std::max(0.0, Now() - start)));
}

engine::Task<> RemoteDownload::Run() {
  if (FIRST_TIME()) co_await ReadStreaming();
  if (!continued_) co_await Init();
}

engine::Task<> RemoteDownload::ReadStreaming() {
  const engine::Files* files = platform_access::FilesBackend();
  if (files == nullptr) co_return;
  co_await ShowWindow(WaitWindow);
  PackagedCopy copy(files->Content(), files->Data());
  copy.Begin();
  startedReadingStreaming = true;
  reading_start_time = Now();
  SetBar(WaitSlider, WaitSliderEffect, 0);
  // One slice per frame: the bar is redrawn between slices, and a single slow file can overrun the
  // budget because Step copies at least one.
  while (copy.Step(std::chrono::milliseconds(COPY_BUDGET_MS))) {
    SetBar(WaitSlider, WaitSliderEffect, copy.Progress());
    co_await engine::NextFrame();
  }
  // Step returns false along with the last file, so the loop body does not show the full bar.
  SetBar(WaitSlider, WaitSliderEffect, 1);
  if (copy.Finish()) {
    platform_access::SetInt(kFirstTimeKey, 0);
  } else {
    engine::log::Warning(
        "startup: the shipped level files were not all copied; the next start tries again");
  }
  // From here a loss of focus no longer reports the copy as interrupted.
  startedReadingStreaming = false;
  Metric::dwl_resource(true, SecondsSince(reading_start_time));
  CloseWindow();
}

void RemoteDownload::CloseWindow() {
  if (currentWindow != nullptr) currentWindow->SetActive(false);
  currentWindow = nullptr;
  if (RollerLoading != nullptr) RollerLoading->SetActive(true);
}

engine::Task<> RemoteDownload::Init() {
  const engine::Files* files = platform_access::FilesBackend();
  engine::IoServices* io = platform_access::IoBackend();
  const engine::Config* config = platform_access::ConfigBackend();
  // An empty record is the starting point, so with no readable file every cloud level differs and
  // is offered.
  CURRENT_VERSION = {};
  if (files != nullptr && files->Data().Exists(Version::Path())) {
    if (auto text = files->Data().ReadText(Version::Path())) {
      std::string why;
      if (auto held = Version::Parse(*text, &why)) {
        CURRENT_VERSION = *held;
      } else {
        engine::log::Warning("startup: " + Version::Path() + " is broken (" + why +
                             "); every cloud file counts as new");
      }
    }
  }
  // The null tests must stand before the call through io->cloud. Without a usable cloud the game
  // goes on with the files at hand.
  if (files == nullptr || io == nullptr || config == nullptr || !io->cloud->Available()) {
    ContinuePlay();
    co_return;
  }
  update_ = std::make_unique<LevelUpdate>(*io->cloud, *io->web, files->Data());
  // Set once for both the online check and the version request, so PLAY_NOW_AFTER is measured over
  // the two together.
  waitingSince_ = Now();
  const bool online = co_await update_->CheckOnline(config->ConnectivityCheckUrl());
  // PlayNow may have been pressed during the wait; going on would open windows over a start that
  // has already ended.
  if (continued_) co_return;
  if (!online) {
    ContinuePlay();
    co_return;
  }
  std::optional<Version> loaded = co_await update_->FetchVersion();
  if (continued_) co_return;
  if (!loaded) {
    ContinuePlay();
    co_return;
  }
  LOADED_VERSION = *loaded;
  // Local {1, 1, 2} against cloud {1, 2, 2, 1} gives files 2 and 4.
  needLoad = CompareVersions(CURRENT_VERSION, LOADED_VERSION);
  // The network wait is over, so Update hides PlayNow while the player decides.
  waitingSince_ = -1;
  if (needLoad.empty()) {
    ContinuePlay();
    co_return;
  }
  engine::log::Info("startup: " + std::to_string(needLoad.size()) +
                    " level files are new in the cloud");
  if (DownloadSetting::Automatic(config->GetBool(engine::Config::kCloudAutoDownload, false))) {
    StartDownloadLevels();
    co_return;
  }
  if (ConfirmMessage != nullptr) {
    ConfirmMessage->args = {std::to_string(needLoad.size())};
    ConfirmMessage->UpdateText();
  }
  // The coroutine ends with the window open; the start moves on only when StartDownloadLevels or
  // ContinuePlay is called.
  co_await ShowWindow(LoadingConfirmWindow);
}

void RemoteDownload::StartDownloadLevels() {
  // Init must have created update_ and filled needLoad before this can do anything.
  if (continued_ || startedDownloading || update_ == nullptr || needLoad.empty()) return;
  Music::Play("main_tap (2)");
  startedDownloading = true;
  downloading_start_time = Now();
  StartRoutine(Download());
}

engine::Task<> RemoteDownload::Download() {
  co_await ShowWindow(LoadingWaitWindow);
  // Restarts the PlayNow delay for the download itself.
  waitingSince_ = Now();
  update_->Start(needLoad, LOADED_VERSION);
  // The callbacks of update_ do the work; this loop only polls the counters once per frame to
  // redraw the bar and the text.
  while (!update_->Finished() && !continued_) {
    SetBar(LoadingIndicator, LoadingEffect, update_->Progress());
    SetLoadingMessage();
    co_await engine::NextFrame();
  }
  if (continued_) co_return;
  // The loop ends before drawing the last answers, so the final state is drawn here.
  SetBar(LoadingIndicator, LoadingEffect, update_->Progress());
  SetLoadingMessage();
  if (update_->Complete()) {
    // Reported whether or not a loss of focus reported the download as cut short before.
    startedDownloading = false;
    Metric::dwl_check(true, SecondsSince(downloading_start_time));
  } else {
    // Also reached when all files were stored but the version record was not; the failed count is
    // then 0.
    engine::log::Warning("startup: " + std::to_string(update_->Failed()) + " of " +
                         std::to_string(update_->Needed()) +
                         " level files could not be updated; playing with the files at hand");
    EndDownloadReport(false);
  }
  ContinuePlay();
}

void RemoteDownload::CancelDownload() {
  Music::Play("main_tap (2)");
  ContinuePlay();
}

void RemoteDownload::PlayNowPressed() {
  Music::Play("main_tap (2)");
  // Later answers are dropped; files already stored stay, and without a new version record they
  // are offered again.
  if (update_ != nullptr) update_->Cancel();
  EndDownloadReport(false);
  ContinuePlay();
}

void RemoteDownload::EndDownloadReport(bool completed) {
  // The flag lets an interrupted download be reported once: after a loss of focus has cleared it,
  // a later call here sends nothing.
  if (!startedDownloading) return;
  startedDownloading = false;
  Metric::dwl_check(completed, SecondsSince(downloading_start_time));
}

void RemoteDownload::ContinuePlay() {
  // Several buttons and coroutines can arrive here; only the first call loads the scene.
  if (continued_) return;
  continued_ = true;
  waitingSince_ = -1;
  CloseWindow();
  if (PlayNow != nullptr) PlayNow->SetActive(false);
  (void)engine().scenes().LoadSceneAsync(nextScene);
}

engine::Task<> RemoteDownload::ShowWindow(engine::GameObject* window) {
  if (currentWindow != nullptr) {
    CloseWindow();
    // The old window is gone for one frame before the next appears. ContinuePlay may run in that
    // frame, so continued_ is tested after it.
    co_await engine::NextFrame();
  }
  if (continued_ || window == nullptr) co_return;
  if (RollerLoading != nullptr) RollerLoading->SetActive(false);
  window->SetActive(true);
  currentWindow = window;
}

void RemoteDownload::Update() {
  if (PlayNow == nullptr) return;
  const bool show = !continued_ && waitingSince_ >= 0 && Now() - waitingSince_ >= PLAY_NOW_AFTER;
  // SetActive is called only when the state changes, not on every frame.
  if (PlayNow->activeSelf() != show) PlayNow->SetActive(show);
}

void RemoteDownload::OnApplicationFocus(bool focused) {
  // Losing focus only sends the reports; the copy or download itself is not stopped.
  if (focused) return;
  if (startedReadingStreaming) {
    startedReadingStreaming = false;
    Metric::dwl_resource(false, SecondsSince(reading_start_time));
  }
  EndDownloadReport(false);
}

void RemoteDownload::SetBar(engine::Image* bar, SliderEffect* effect, float fill) {
  if (bar == nullptr) return;
  bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  if (effect != nullptr) effect->UpdateEffect();
}

void RemoteDownload::SetLoadingMessage() {
  if (LoadingMessage == nullptr || update_ == nullptr) return;
  std::vector<std::string> args{std::to_string(update_->Stored()),
                                std::to_string(update_->Needed())};
  // Called every frame during a download, so the text is rebuilt only when a count has changed.
  if (LoadingMessage->args == args) return;
  LoadingMessage->args = std::move(args);
  LoadingMessage->UpdateText();
}

}  // namespace triptych
