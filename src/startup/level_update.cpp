// Checking the cloud for new level files and downloading them.
#include "startup/level_update.h"

#include "formats/format.h"
#include "platform/io/cloud_store.h"
#include "platform/io/folder.h"
#include "platform/io/http_cloud_store.h"
#include "platform/io/web_client.h"
#include "platform/log.h"
#include "startup/level_check.h"
#include "startup/level_name.h"

namespace triptych {

namespace {

// Asks the cloud for its version record and downloads the level files that changed. Each cloud
// file takes two steps, first its download address and then a GET with a size cap and time limits,
// and the answers come back through callbacks. Start sends all downloads together; each ends in
// OnFile or Fail, whose counters drive Finished and Progress. The version record is stored only
// when the last needed file is.
engine::WebRequest Request(std::string url, std::chrono::milliseconds connect,
                           std::chrono::milliseconds timeout, std::size_t maxBytes) {
  engine::WebRequest request;
  request.url = std::move(url);
  request.connectTimeout = connect;
  request.timeout = timeout;
  request.maxBodyBytes = maxBytes;
  return request;
}

}  // namespace

LevelUpdate::LevelUpdate(engine::CloudStore& cloud, engine::WebClient& web,
                         const engine::Folder& data)
    : LevelUpdate(cloud, web, data, Limits{}) {}

LevelUpdate::LevelUpdate(engine::CloudStore& cloud, engine::WebClient& web,
                         const engine::Folder& data, Limits limits)
    : cloud_(cloud),
      web_(web),
      data_(data),
      limits_(limits),
      self_(std::make_shared<LevelUpdate*>(this)) {
  // The store's own address check (a HEAD request) gets the same time limits.
  if (auto* http = dynamic_cast<engine::HttpCloudStore*>(&cloud_)) {
    http->requestTemplate.connectTimeout = limits_.connectTimeout;
    http->requestTemplate.timeout = limits_.fileTimeout;
  }
}

// Callbacks hold only a weak_ptr to self_: those that run later find it expired, and one that has
// already locked it finds null.
LevelUpdate::~LevelUpdate() { *self_ = nullptr; }

engine::Future<bool> LevelUpdate::CheckOnline(const std::string& url) {
  if (url.empty()) return engine::Future<bool>::Ready(false);
  // The callback shares ownership of the promise and uses nothing of this object, so the answer
  // can arrive after the object is gone.
  auto promise = std::make_shared<engine::Promise<bool>>();
  web_.Send(Request(url, limits_.connectTimeout, limits_.checkTimeout, 64u << 10),
            [promise](const engine::WebResponse& r) {
              if (!r.success) engine::log::Info("startup: offline (" + r.error + ")");
              promise->SetValue(r.success);
            });
  return promise->GetFuture();
}

engine::Future<std::optional<Version>> LevelUpdate::FetchVersion() {
  auto promise = std::make_shared<engine::Promise<std::optional<Version>>>();
  auto future = promise->GetFuture();
  if (!cloud_.Available()) {
    promise->SetValue(std::nullopt);
    return future;
  }
  const engine::CloudRef ref = cloud_.Child(Version::Path());
  std::weak_ptr<LevelUpdate*> self = self_;
  cloud_.GetDownloadUrl(ref, [this, self, promise](const engine::CloudUrlResult& address) {
    // This step needs web_ and limits_, so it must know the object still lives; the inner callback
    // uses only the promise and needs no such test.
    if (!self.lock() || !*self.lock()) return;
    if (!address.success) {
      engine::log::Warning("startup: no address for the cloud versions: " + address.error);
      promise->SetValue(std::nullopt);
      return;
    }
    web_.Send(
        Request(address.url, limits_.connectTimeout, limits_.versionTimeout, limits_.versionBytes),
        [promise](const engine::WebResponse& r) {
          if (!r.success) {
            engine::log::Warning("startup: cannot fetch the cloud versions: " + r.error);
            promise->SetValue(std::nullopt);
            return;
          }
          std::string why;
          std::optional<Version> version = Version::Parse(r.Text(), &why);
          if (!version) engine::log::Warning("startup: the cloud versions are broken: " + why);
          // A broken record gives the same empty result as an unreachable cloud, so the caller has
          // one case to handle.
          promise->SetValue(std::move(version));
        });
  });
  return future;
}

void LevelUpdate::Start(std::vector<int> needLoad, Version loaded) {
  // The full list and the zeroed counters must be in place before the first Fetch, because OnFile
  // compares stored_ with Needed() to recognise the last file.
  needLoad_ = std::move(needLoad);
  loaded_ = std::move(loaded);
  stored_ = failed_ = 0;
  cancelled_ = complete_ = false;
  for (int n : needLoad_) Fetch(n);
}

void LevelUpdate::Cancel() {
  // Once every file has been answered there is nothing to stop, and a completed download stays
  // completed.
  if (Finished()) return;
  cancelled_ = true;
  engine::log::Info("startup: download stopped with " + std::to_string(stored_) + " of " +
                    std::to_string(Needed()) + " files stored");
}

void LevelUpdate::Fetch(int n) {
  std::weak_ptr<LevelUpdate*> self = self_;
  cloud_.GetDownloadUrl(
      cloud_.Child(LevelName{n}.Path()), [this, self, n](const engine::CloudUrlResult& address) {
        auto alive = self.lock();
        if (!alive || !*alive || cancelled_) return;
        if (!address.success) {
          Fail(n, "no address: " + address.error);
          return;
        }
        web_.Send(
            Request(address.url, limits_.connectTimeout, limits_.fileTimeout, limits_.levelBytes),
            [this, self, n](const engine::WebResponse& r) {
              auto still = self.lock();
              // Tested again after the address step, since Cancel or the destructor may have run
              // while the body was on its way.
              if (!still || !*still || cancelled_) return;
              OnFile(n, r);
            });
      });
}

void LevelUpdate::OnFile(int n, const engine::WebResponse& response) {
  if (!response.success) {
    Fail(n, response.error);
    return;
  }
  std::string why;
  std::optional<ExportInfo> level = LevelCheck::Decode(response.body, &why);
  if (!level) {
    Fail(n, why + "; the file at hand is kept");
    return;
  }
  // Stored as our own encoding of the record that passed the check.
  if (!data_.Write(LevelName{n}.Path(), Format::ToByteArray(*level))) {
    Fail(n, "cannot store it");
    return;
  }
  ++stored_;
  // A failed file keeps this short for good: with 3 needed, 2 stored and 1 failed, Finished() is
  // true but the record stays old, so CompareVersions offers all three again on the next start.
  if (stored_ < Needed()) return;
  if (data_.WriteText(Version::Path(), loaded_.ToJson())) {
    complete_ = true;
    engine::log::Info("startup: " + std::to_string(stored_) + " level files updated");
  } else {
    // complete_ stays false here although Finished() is true, so callers must ask for both.
    engine::log::Warning(
        "startup: the level files arrived but the version record cannot be stored");
  }
}

void LevelUpdate::Fail(int n, const std::string& why) {
  // The failure counts as an answer, so Finished() can still be reached; the file is not requested
  // again in this run.
  ++failed_;
  engine::log::Warning("startup: level file " + std::to_string(n) + " not updated: " + why);
}

}  // namespace triptych
