// The scene bot's player folder is laid out as the first start leaves it (kept apart from
// scene_bot.cpp: the start-up's version record and the bot's statistics records share a
// name in two headers).

#include "platform/io/settings_store.h"
#include "startup/remote_download.h"

namespace triptych::app {

void MarkFirstStartDone(engine::SettingsStore& store) {
  store.SetInt(RemoteDownload::kFirstTimeKey, 0);
}

}  // namespace triptych::app
