// Reaching the settings store, audio, vibration, folders and configuration: explicit
// backends first, then the attached engine's services (attached one by one, or together as
// the IO services). Without either, the store falls back to a process-local one so the
// game's rules still work, and sound and vibration are dropped.

#include "services/platform_access.h"

#include <chrono>
#include <map>
#include <string>
#include <variant>

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/device/browser.h"
#include "platform/device/notifier.h"
#include "platform/device/review_prompt.h"
#include "platform/device/vibration.h"
#include "platform/io/config.h"
#include "platform/io/files.h"
#include "platform/io/io_services.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"

namespace triptych::platform_access {
namespace {

// Resolves a backend afresh for each request: first the pointers given through UseBackends, then a
// service of the attached engine, then, for settings, files and configuration, the matching member
// of its IoServices. The public functions are thin wrappers over these lookups, so a replaced
// backend or a destroyed engine shows at the very next call. The shared state is two
// function-local statics, the given backends and the attached engine, plus a lazily made local
// store. Attach an engine before using calls that need its clock, its routines or its web client.
Backends& Given() {
  static Backends backends;
  return backends;
}

// Returns a reference to the pointer itself, so that AttachEngine and the Attachment's destructor
// can change it; null until the first attachment.
engine::Engine*& Attached() {
  static engine::Engine* attached = nullptr;
  return attached;
}

// Held by the attached engine as one of its services: when the engine goes (after its
// objects, which may still save or play a sound while they are torn down), so does the
// attachment.
class Attachment {
 public:
  explicit Attachment(engine::Engine& engine) : engine_(&engine) {}
  ~Attachment() {
    // With engine A attached and then B, destroying A finds B here and leaves it; an unconditional
    // reset would cut off the newer engine.
    if (Attached() == engine_) Attached() = nullptr;
  }
  // A copy would clear the attachment on its own destruction while the engine still lives.
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

 private:
  engine::Engine* engine_;
};

// The explicit backend if one was given, else the engine's service of that type.
template <class T>
T* FromEngine() {
  // No engine and an engine without this service both give null, so callers need only one check.
  engine::Engine* e = Attached();
  return e != nullptr ? e->service<T>() : nullptr;
}

engine::IoServices* Io() { return FromEngine<engine::IoServices>(); }

engine::SettingsStore* Store() {
  if (Given().settings != nullptr) return Given().settings;
  if (auto* store = FromEngine<engine::SettingsStore>()) return store;
  engine::IoServices* io = Io();
  // The IO services may exist with an empty settings pointer; the null then sends Settings() to
  // the local store.
  return io != nullptr ? io->settings.get() : nullptr;
}

engine::AudioService* Audio() {
  return Given().audio != nullptr ? Given().audio : FromEngine<engine::AudioService>();
}

engine::Vibration* Motor() {
  return Given().vibration != nullptr ? Given().vibration : FromEngine<engine::Vibration>();
}

const engine::Files* FileFolders() {
  if (Given().files != nullptr) return Given().files;
  if (auto* files = FromEngine<engine::Files>()) return files;
  engine::IoServices* io = Io();
  return io != nullptr ? io->files.get() : nullptr;
}

const engine::Config* Configuration() {
  if (Given().config != nullptr) return Given().config;
  if (auto* config = FromEngine<engine::Config>()) return config;
  engine::IoServices* io = Io();
  // Taken by address, not out of a smart pointer as the store and files are, so it is there
  // whenever the IO services are.
  return io != nullptr ? &io->config : nullptr;
}

// Both parameters are taken by value: the routine's frame keeps its own copy of the function,
// which must outlast the caller during the wait.
engine::Task<> CallAfter(float seconds, std::function<void()> call) {
  co_await engine::WaitForSecondsRealtime(seconds);
  call();
}

// The stand-in store when no settings store exists at all (one warning).
engine::SettingsStore& LocalStore() {
  // The initializer runs once, so the warning appears once and later calls find the values written
  // before. Nothing copies them into an engine's store attached afterwards.
  static std::unique_ptr<engine::SettingsStore> store = [] {
    engine::log::Warning(
        "services: no settings store; amounts and settings last for this run only");
    return engine::SettingsStore::OpenInMemory();
  }();
  return *store;
}

// The choice is made per call; a reference kept across an attachment or an engine's destruction
// may name a store no longer in use.
engine::SettingsStore& Settings() {
  engine::SettingsStore* store = Store();
  return store != nullptr ? *store : LocalStore();
}

}  // namespace

// Replaces the whole set, so a member left null goes back to the engine. Only pointers are copied:
// the caller keeps the objects alive until another set is given.
void UseBackends(const Backends& backends) { Given() = backends; }

void AttachEngine(engine::Engine& engine) {
  engine.SetService(std::make_unique<Attachment>(engine));
  // Assigned after SetService: should that drop an earlier Attachment of the same engine, its
  // destructor nulls the pointer, and this line sets it again.
  Attached() = &engine;
}

engine::Engine* AttachedEngine() { return Attached(); }

// Opened on the store chosen now, while the later SetInt calls choose again; keep the backends and
// the engine unchanged until Commit.
engine::SettingsBatch Batch() { return Settings().Batch(); }

int GetInt(std::string_view key, int def) { return Settings().GetInt(key, def); }
void SetInt(std::string_view key, int value) { Settings().SetInt(key, value); }
float GetFloat(std::string_view key, float def) { return Settings().GetFloat(key, def); }
void SetFloat(std::string_view key, float value) { Settings().SetFloat(key, value); }
std::string GetString(std::string_view key, std::string_view def) {
  return Settings().GetString(key, def);
}
void SetString(std::string_view key, std::string_view value) { Settings().SetString(key, value); }
int GetIntInRange(std::string_view key, int def, int lo, int hi) {
  return Settings().GetIntInRange(key, def, lo, hi);
}
bool ProgressUnsaved() { return Settings().ProgressUnsaved(); }

void PlayEffect(const std::string& name, float volume) {
  if (engine::AudioService* audio = Audio()) audio->PlayEffect(name, volume);
}
void PlayMusic(const std::string& name, float volume) {
  if (engine::AudioService* audio = Audio()) audio->PlayMusic(name, true, volume);
}
void SetMusicVolume(float volume) {
  if (engine::AudioService* audio = Audio()) audio->SetMusicVolume(volume);
}
void SetEffectsVolume(float volume) {
  if (engine::AudioService* audio = Audio()) audio->SetEffectsVolume(volume);
}
void Vibrate(int milliseconds) {
  if (engine::Vibration* motor = Motor()) motor->Vibrate(milliseconds);
}

void AfterRealSeconds(float seconds, std::function<void()> call) {
  // Calling an empty std::function throws, so it is dropped before either path can reach it.
  if (!call) return;
  engine::Engine* e = Attached();
  // Without an engine nothing can wait, so even a delay of 5 seconds runs the call at once, before
  // this function returns. Callers must be ready for that.
  if (seconds <= 0 || e == nullptr) {
    call();
    return;
  }
  // Detached: a sound asked for by a screen still plays if the screen closes meanwhile.
  (void)e->StartDetached(CallAfter(seconds, std::move(call)));
}

// True says only that the routine was handed to the engine, not that it has finished.
bool RunDetached(engine::Task<> task) {
  engine::Engine* e = Attached();
  if (e == nullptr) return false;
  (void)e->StartDetached(std::move(task));
  return true;
}

std::int64_t DeviceUnixMillis() {
  if (engine::Engine* e = Attached()) return e->clock().UnixMillis();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The two sources count from different origins, so only differences mean anything, and both
// readings must come from the same source.
double RealSeconds() {
  if (engine::Engine* e = Attached()) return e->clock().Seconds();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool WebGetDate(const std::string& url, std::function<void(bool, std::string)> done) {
  engine::IoServices* io = Io();
  // Checked before the request is built: on false, `done` is dropped without being called, so the
  // caller has to handle that case itself.
  if (io == nullptr || io->web == nullptr || url.empty()) return false;
  engine::WebRequest request;
  request.url = url;
  // 4 x 1,048,576 = 4,194,304 bytes.
  request.maxBodyBytes = 4u << 20;  // only the header is read
  request.connectTimeout = std::chrono::milliseconds(5000);
  request.timeout = std::chrono::milliseconds(10000);
  // The handler owns `done`, since the answer comes after this function has returned.
  io->web->Send(std::move(request), [done = std::move(done)](const engine::WebResponse& r) {
    // A missing header becomes "", and success is passed separately, so `done` can get true with
    // an empty date and has to check both.
    const std::string date = r.headers.Get("date").value_or("");
    done(r.success, date);
  });
  return true;
}

std::string ConfigString(std::string_view key) {
  const engine::Config* config = Configuration();
  return config != nullptr ? config->GetString(key) : std::string();
}

bool ConfigBool(std::string_view key, bool def) {
  const engine::Config* config = Configuration();
  return config != nullptr ? config->GetBool(key, def) : def;
}

bool OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  auto* browser = FromEngine<engine::Browser>();
  return browser != nullptr && browser->Open(url);
}

void RequestReview() {
  if (auto* prompt = FromEngine<engine::ReviewPrompt>()) prompt->Request();
}

// Borrowed from the engine: look it up again rather than keep it beyond the engine's life.
engine::Notifier* NotifierBackend() { return FromEngine<engine::Notifier>(); }

// The empty string is what record_files tests to decide that there is nowhere to read or write.
std::string DataFolder() {
  const engine::Files* files = FileFolders();
  return files != nullptr ? files->Data().Root().string() : std::string();
}

std::string ContentFolder() {
  const engine::Files* files = FileFolders();
  return files != nullptr ? files->Content().Root().string() : std::string();
}

engine::SettingsStore& SettingsBackend() { return Settings(); }
const engine::Files* FilesBackend() { return FileFolders(); }
const engine::Config* ConfigBackend() { return Configuration(); }
engine::IoServices* IoBackend() { return Io(); }

std::string AnalyticsEndpoint() {
  const engine::Config* config = Configuration();
  return config != nullptr ? config->AnalyticsEndpoint() : std::string();
}

}  // namespace triptych::platform_access
