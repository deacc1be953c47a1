// Desktop notifications by libnotify, opened at run time so that a machine without it
// still plays (without notifications).

#include "platform/device/desktop_notifier.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <vector>

#include "platform/log.h"

namespace engine {

struct DesktopNotifier::Library {
  void* handle = nullptr;
  decltype(&notify_init) init = nullptr;
  decltype(&notify_uninit) uninit = nullptr;
  decltype(&notify_get_server_info) serverInfo = nullptr;
  decltype(&notify_notification_new) make = nullptr;
  decltype(&notify_notification_set_urgency) urgency = nullptr;
  decltype(&notify_notification_set_hint_string) hint = nullptr;
  decltype(&notify_notification_show) show = nullptr;
  decltype(&notify_notification_close) close = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_object_get) get = nullptr;
  decltype(&g_object_set) set = nullptr;
  decltype(&g_error_free) freeError = nullptr;
  decltype(&g_free) free = nullptr;
  std::vector<NotifyNotification*> shown;
};

namespace {

template <typename F>
bool Bind(void* handle, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(handle, name));
  return into != nullptr;
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appName, std::string iconPath)
    : appName_(std::move(appName)), iconPath_(std::move(iconPath)) {}

DesktopNotifier::~DesktopNotifier() {
  if (!lib_) return;
  for (NotifyNotification* n : lib_->shown) lib_->unref(n);
  if (usable_) lib_->uninit();
  // The library stays loaded: GLib does not expect to be unloaded.
}

bool DesktopNotifier::Load() {
  if (tried_) return usable_;
  tried_ = true;
  auto lib = std::make_unique<Library>();
  lib->handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
  if (lib->handle == nullptr) {
    log::Info("notifications: libnotify is not installed; no notification will be shown");
    return false;
  }
  void* h = lib->handle;
  const bool bound = Bind(h, "notify_init", lib->init) && Bind(h, "notify_uninit", lib->uninit) &&
                     Bind(h, "notify_get_server_info", lib->serverInfo) &&
                     Bind(h, "notify_notification_new", lib->make) &&
                     Bind(h, "notify_notification_set_urgency", lib->urgency) &&
                     Bind(h, "notify_notification_set_hint_string", lib->hint) &&
                     Bind(h, "notify_notification_show", lib->show) &&
                     Bind(h, "notify_notification_close", lib->close) &&
                     Bind(h, "g_object_unref", lib->unref) && Bind(h, "g_object_get", lib->get) &&
                     Bind(h, "g_object_set", lib->set) && Bind(h, "g_error_free", lib->freeError) &&
                     Bind(h, "g_free", lib->free);
  if (!bound) {
    log::Warning("notifications: this libnotify lacks a needed call; none will be shown");
    return false;
  }
  if (!lib->init(appName_.c_str())) {
    log::Info("notifications: libnotify could not start; none will be shown");
    return false;
  }
  char* name = nullptr;
  if (!lib->serverInfo(&name, nullptr, nullptr, nullptr)) {
    lib->uninit();
    log::Info("notifications: no notification service on the session bus; none will be shown");
    return false;
  }
  log::Info(std::string("notifications: shown by ") + (name != nullptr ? name : "?"));
  lib->free(name);
  lib_ = std::move(lib);
  usable_ = true;
  return true;
}

bool DesktopNotifier::Available() { return Load(); }

void DesktopNotifier::RegisterChannel(const std::string& id, const std::string& name,
                                      const std::string& /*description*/) {
  // A desktop has no channels to register; the name travels with each notification. The
  // session bus is not asked yet: only a notification to show needs it.
  channelNames_[id] = name;
}

std::optional<std::uint32_t> DesktopNotifier::Show(const Notification& notification) {
  if (!Load()) return std::nullopt;
  NotifyNotification* n = lib_->make(notification.title.c_str(), notification.text.c_str(),
                                     iconPath_.empty() ? nullptr : iconPath_.c_str());
  if (n == nullptr) return std::nullopt;
  // Phones show a channel of high importance at once; a normal desktop notification does.
  lib_->urgency(n, NOTIFY_URGENCY_NORMAL);
  lib_->hint(n, "desktop-entry", "triptych");
  auto channel = channelNames_.find(notification.channel);
  lib_->hint(
      n, "x-triptych-channel",
      channel != channelNames_.end() ? channel->second.c_str() : notification.channel.c_str());
  GError* error = nullptr;
  if (!lib_->show(n, &error)) {
    log::Warning(std::string("notifications: not shown: ") +
                 (error != nullptr ? error->message : "unknown error"));
    if (error != nullptr) lib_->freeError(error);
    lib_->unref(n);
    return std::nullopt;
  }
  lib_->shown.push_back(n);
  // The service's id, for a later process to withdraw it by.
  gint id = 0;
  lib_->get(n, "id", &id, nullptr);
  return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

void DesktopNotifier::Close(std::uint32_t id) {
  if (id == 0 || id > std::uint32_t(G_MAXINT32) || !Load()) return;
  // A notification of this process with that id is withdrawn and forgotten at once.
  for (auto it = lib_->shown.begin(); it != lib_->shown.end(); ++it) {
    gint own = 0;
    lib_->get(*it, "id", &own, nullptr);
    if (static_cast<std::uint32_t>(own) != id) continue;
    GError* error = nullptr;
    if (!lib_->close(*it, &error) && error != nullptr) lib_->freeError(error);
    lib_->unref(*it);
    lib_->shown.erase(it);
    return;
  }
  // Another process's: a stand-in object that carries only the id asks the service.
  NotifyNotification* n = lib_->make("", nullptr, nullptr);
  if (n == nullptr) return;
  lib_->set(n, "id", static_cast<gint>(id), nullptr);
  GError* error = nullptr;
  if (!lib_->close(n, &error) && error != nullptr) lib_->freeError(error);
  lib_->unref(n);
}

void DesktopNotifier::CloseShown() {
  if (!lib_) return;
  for (NotifyNotification* n : lib_->shown) {
    GError* error = nullptr;
    // One the player dismissed already is gone; the service's refusal means nothing here.
    if (!lib_->close(n, &error) && error != nullptr) lib_->freeError(error);
    lib_->unref(n);
  }
  lib_->shown.clear();
}

}  // namespace engine
