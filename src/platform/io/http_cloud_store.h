#pragma once
// A cloud file store served over plain HTTP(S): the download address of a reference is the
// root address joined with its path; optionally checked with a HEAD request first.

#include <string>

#include "platform/io/cloud_store.h"

namespace engine {

class WebClient;

class HttpCloudStore : public CloudStore {
 public:
  enum class Check { None, Head };

  // `rootAddress` comes from configuration ("https://host/triptych"); empty means there is
  // no store and every request fails. `web` must outlive this object.
  HttpCloudStore(std::string rootAddress, WebClient& web, Check check = Check::Head);

  bool Available() const override;
  void GetDownloadUrl(const CloudRef& ref, UrlCallback done) override;
  void Download(const CloudRef& ref, DownloadCallback done) override;

  // The address `ref` maps to (each path part percent-encoded), or empty when it cannot
  // be mapped (no root, invalid reference, root not http/https).
  std::string MapUrl(const CloudRef& ref) const;

  WebRequest requestTemplate;  // timeouts, size cap and headers used for every request

 private:
  std::string root_;
  WebClient& web_;
  Check check_;
};

}  // namespace engine
