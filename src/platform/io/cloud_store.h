#pragma once
// The cloud file store client: references from a root, asynchronous download addresses,
// downloads. Answers arrive later on the main thread, like web answers.

#include <functional>
#include <string>
#include <string_view>

#include "platform/io/cloud_ref.h"
#include "platform/io/web_request.h"

namespace engine {

struct CloudUrlResult {
  bool success = false;
  std::string url;    // the download address when success
  std::string error;  // why not, otherwise
};

class CloudStore {
 public:
  using UrlCallback = std::function<void(const CloudUrlResult&)>;
  using DownloadCallback = std::function<void(const WebResponse&)>;

  virtual ~CloudStore() = default;

  CloudRef Root() const { return CloudRef{}; }
  CloudRef Child(std::string_view path) const { return Root().Child(path); }

  // False when there is no store to talk to (no root address configured).
  virtual bool Available() const = 0;
  // Asks for the download address of `ref`; the answer may be a failure.
  virtual void GetDownloadUrl(const CloudRef& ref, UrlCallback done) = 0;
  // Fetches the address of `ref`, then its bytes. A failed address step gives a failed
  // response with the reason in `error`.
  virtual void Download(const CloudRef& ref, DownloadCallback done) = 0;
};

}  // namespace engine
