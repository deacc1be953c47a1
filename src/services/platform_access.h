#pragma once
// The one place where the services reach the engine: the settings store, sound, vibration,
// delayed calls and the data folder of the engine the game attached. Every call is safe
// without one (reads give the default, writes and sounds are dropped with a warning once).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/task.h"
#include "platform/io/settings_store.h"

namespace engine {
class Engine;
class AudioService;
class Vibration;
class Files;
class Config;
class Notifier;
struct IoServices;
}  // namespace engine

namespace triptych::platform_access {

// Backends given explicitly (tools, tests) win over the running engine's services. A null
// member means "ask the engine".
struct Backends {
  engine::SettingsStore* settings = nullptr;
  engine::AudioService* audio = nullptr;
  engine::Vibration* vibration = nullptr;
  const engine::Files* files = nullptr;
  const engine::Config* config = nullptr;
};
void UseBackends(const Backends& backends);

// The engine whose services, clock and routines these calls use (the game's scene set-up
// attaches its engine; tools and tests that make their own engine attach it here). The
// newest attachment wins; it ends by itself when its engine is destroyed.
void AttachEngine(engine::Engine& engine);
// The attached engine, or nullptr.
engine::Engine* AttachedEngine();

int GetInt(std::string_view key, int def);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float def);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view def);
void SetString(std::string_view key, std::string_view value);
// A stored integer that must lie in lo..hi: one outside is mended to the nearest bound,
// written back, and logged (see engine::SettingsStore::GetIntInRange).
int GetIntInRange(std::string_view key, int def, int lo, int hi);

// Several writes that belong together (a reward and its claimed mark, hearts and bought
// hearts), stored all at once or not at all:
//   auto batch = platform_access::Batch();
//   ... SetInt(...) calls, here or in helpers, on this thread ...
//   batch.Commit();
// See engine::SettingsBatch for the rules (one thread, nesting, rollback without Commit).
[[nodiscard]] engine::SettingsBatch Batch();

// True while the player's progress cannot be saved (read-only or full data folder): the
// game plays on with its values in memory, and says so on screen.
bool ProgressUnsaved();

void PlayEffect(const std::string& name, float volume);
void PlayMusic(const std::string& name, float volume);
void SetMusicVolume(float volume);
void SetEffectsVolume(float volume);
void Vibrate(int milliseconds);

// Runs `call` after `seconds` of real time on the main thread (at once when seconds <= 0).
void AfterRealSeconds(float seconds, std::function<void()> call);

// Runs a routine on the running engine, owned by no object (false, routine dropped,
// without an engine).
bool RunDetached(engine::Task<> task);

// The device clock: wall time in milliseconds since 1970 (the engine's clock, virtual in
// headless runs; the system clock without an engine) and monotonic real seconds.
std::int64_t DeviceUnixMillis();
double RealSeconds();

// An HTTP GET through the engine's web client; `done(success, dateHeader)` runs later on
// the main thread. False (nothing runs) when there is no web client.
bool WebGetDate(const std::string& url, std::function<void(bool, std::string)> done);

// A configuration value ("" when unset or without configuration).
std::string ConfigString(std::string_view key);
bool ConfigBool(std::string_view key, bool def);

// The system browser and the store's review prompt. OpenUrl is false when the address is
// empty, refused, or there is no browser.
bool OpenUrl(const std::string& url);
void RequestReview();
// The engine's desktop notifications (null without an engine).
engine::Notifier* NotifierBackend();

// The player's data folder and the read-only content folder ("" when unknown).
std::string DataFolder();
std::string ContentFolder();
// The configured analytics endpoint ("" when none).
std::string AnalyticsEndpoint();

// The backends themselves, for code that needs more than single values: a batch of
// settings, whole folders, the configuration, the web and cloud side. The store is never
// missing (the stand-in above); the others are null when nothing provides them.
engine::SettingsStore& SettingsBackend();
const engine::Files* FilesBackend();
const engine::Config* ConfigBackend();
engine::IoServices* IoBackend();

}  // namespace triptych::platform_access
