#pragma once
// The cloud side of the start: whether the device is online, the cloud's level versions,
// and the download of the level files that changed, all at once.
//
// The cloud folder is anything a static web server can serve: "Version/version.json" and
// "Data/base{n}.level" under the configured root. Nothing it sends is trusted: bodies are
// capped before they are read, every request has a time limit, a version record must
// parse, and a level file must decode with every stage buildable before it replaces the
// file at hand (atomically). The version record is rewritten only after every needed file
// arrived, so a file that failed is offered again on the next start.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/task.h"
#include "startup/version.h"

namespace engine {
class CloudStore;
class Folder;
class WebClient;
struct WebResponse;
}  // namespace engine

namespace triptych {

class LevelUpdate {
 public:
  struct Limits {
    std::chrono::milliseconds connectTimeout{5'000};
    std::chrono::milliseconds checkTimeout{5'000};     // the connection check
    std::chrono::milliseconds versionTimeout{10'000};  // the cloud version record
    std::chrono::milliseconds fileTimeout{20'000};     // each level file
    std::size_t versionBytes = 1u << 20;
    std::size_t levelBytes = 4u << 20;  // shipped levels are under 20 KB
  };

  LevelUpdate(engine::CloudStore& cloud, engine::WebClient& web, const engine::Folder& data,
              Limits limits);
  LevelUpdate(engine::CloudStore& cloud, engine::WebClient& web, const engine::Folder& data);
  // Answers still on their way are dropped unseen.
  ~LevelUpdate();
  LevelUpdate(const LevelUpdate&) = delete;
  LevelUpdate& operator=(const LevelUpdate&) = delete;

  // True when a GET of `url` succeeds. An empty address means offline.
  engine::Future<bool> CheckOnline(const std::string& url);
  // The cloud's version record, or nothing (with a warning) when it cannot be had.
  engine::Future<std::optional<Version>> FetchVersion();

  // Downloads the files `needLoad` names, all at once; `loaded` is written as the version
  // record once every one of them has been stored.
  void Start(std::vector<int> needLoad, Version loaded);
  // Stops taking answers: files already stored stay, the version record is not written.
  void Cancel();

  int Needed() const { return static_cast<int>(needLoad_.size()); }
  int Stored() const { return stored_; }
  int Failed() const { return failed_; }
  float Progress() const { return Needed() > 0 ? float(stored_) / float(Needed()) : 1.0f; }
  // Every file answered (stored or failed), or cancelled.
  bool Finished() const { return cancelled_ || stored_ + failed_ >= Needed(); }
  // Every file stored and the version record written.
  bool Complete() const { return complete_; }

 private:
  void Fetch(int n);
  void OnFile(int n, const engine::WebResponse& response);
  void Fail(int n, const std::string& why);

  engine::CloudStore& cloud_;
  engine::WebClient& web_;
  const engine::Folder& data_;
  Limits limits_;
  std::shared_ptr<LevelUpdate*> self_;  // answers reach this object only while it lives
  std::vector<int> needLoad_;
  Version loaded_;
  int stored_ = 0;
  int failed_ = 0;
  bool cancelled_ = false;
  bool complete_ = false;
};

}  // namespace triptych
