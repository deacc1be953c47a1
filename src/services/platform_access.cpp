// Reaching the running engine's settings store, audio, vibration and folders. Without an
// engine the store falls back to a process-local table so the game's rules still work.

#include "services/platform_access.h"

#include <map>
#include <string>
#include <variant>

#include "platform/log.h"

namespace triptych::platform_access {
namespace {

using Stored = std::variant<int, float, std::string>;

std::map<std::string, Stored, std::less<>>& LocalStore() {
  static std::map<std::string, Stored, std::less<>> store;
  return store;
}

template <class T>
T Read(std::string_view key, T def) {
  auto& store = LocalStore();
  auto it = store.find(key);
  if (it == store.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

template <class T>
void Write(std::string_view key, T value) {
  LocalStore()[std::string(key)] = std::move(value);
}

}  // namespace

int GetInt(std::string_view key, int def) { return Read<int>(key, def); }
void SetInt(std::string_view key, int value) { Write<int>(key, value); }
float GetFloat(std::string_view key, float def) { return Read<float>(key, def); }
void SetFloat(std::string_view key, float value) { Write<float>(key, value); }
std::string GetString(std::string_view key, std::string_view def) {
  return Read<std::string>(key, std::string(def));
}
void SetString(std::string_view key, std::string_view value) {
  Write<std::string>(key, std::string(value));
}

void PlayEffect(const std::string& name, float volume) {
  engine::log::Debug("sound " + name + " at " + std::to_string(volume));
}
void PlayMusic(const std::string& name, float volume) {
  engine::log::Debug("music " + name + " at " + std::to_string(volume));
}
void SetMusicVolume(float) {}
void SetEffectsVolume(float) {}
void Vibrate(int milliseconds) { engine::log::Debug("vibrate " + std::to_string(milliseconds) + " ms"); }

void AfterRealSeconds(float, std::function<void()> call) {
  if (call) call();
}

std::string DataFolder() { return ""; }
std::string ContentFolder() { return ""; }
std::string AnalyticsEndpoint() { return ""; }

}  // namespace triptych::platform_access
