// Creating the file and network services together at start-up.

#include "platform/io/io_services.h"

#include "platform/io/file_io.h"
#include "platform/io/http_cloud_store.h"

namespace engine {

std::unique_ptr<IoServices> IoServices::Start(const IoOptions& options) {
  auto io = std::make_unique<IoServices>();
  io->paths = DataPaths::Prepare(options.dataDir, options.contentDir);
  io->config = Config::Load(options.configFile, options.overrides);
  io->files = std::make_unique<Files>(io->paths.dataDir, io->paths.contentDir);
  // Half-written files of a run that crashed or lost power; the files they were meant to
  // replace are intact.
  if (io->paths.dataDirReady) RemoveTempLeftovers(io->paths.dataDir);
  // Also without a usable data folder: the store then says that nothing can be kept.
  io->settings = SettingsStore::Open((io->paths.dataDir / SettingsStore::kFileName).string());
  io->web = std::make_unique<WebClient>();
  const bool check = io->config.GetBool(Config::kCloudStoreCheck, true);
  io->cloud = std::make_unique<HttpCloudStore>(
      io->config.CloudStoreRoot(), *io->web,
      check ? HttpCloudStore::Check::Head : HttpCloudStore::Check::None);
  return io;
}

int IoServices::Pump() { return web ? web->Pump() : 0; }

}  // namespace engine
