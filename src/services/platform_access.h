#pragma once
// The one place where the services reach the engine: the settings store, sound, vibration,
// delayed calls and the data folder of the running engine. Every call is safe without an
// engine (reads give the default, writes and sounds are dropped with a warning once).

#include <functional>
#include <string>
#include <string_view>

#include "platform/io/settings_store.h"

namespace engine {
class SettingsStore;
class AudioService;
class Vibration;
class Files;
class Config;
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

int GetInt(std::string_view key, int def);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float def);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view def);
void SetString(std::string_view key, std::string_view value);
// Several writes that belong together (a reward and its claimed mark): every Set made on
// this thread until Commit is stored at once, or none of them (see SettingsBatch).
[[nodiscard]] engine::SettingsBatch Batch();

void PlayEffect(const std::string& name, float volume);
void PlayMusic(const std::string& name, float volume);
void SetMusicVolume(float volume);
void SetEffectsVolume(float volume);
void Vibrate(int milliseconds);

// Runs `call` after `seconds` of real time on the main thread (at once when seconds <= 0).
void AfterRealSeconds(float seconds, std::function<void()> call);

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
