// The HTTP cloud store: root address + percent-encoded path, optionally confirmed by HEAD.

#include "platform/io/http_cloud_store.h"

#include <memory>

#include "platform/io/web_client.h"
#include "platform/log.h"

namespace engine {

namespace {

// Maps a reference to an address by text alone, joining the root with the encoded path, and leaves
// the transfers to the web client. An empty root is the one sign of a store that is off: the
// constructor clears a root it cannot use, MapUrl then gives an empty address, and GetDownloadUrl
// turns that into a failed result. Download asks GetDownloadUrl first, so under Check::Head a
// successful download takes two requests, a HEAD and then the transfer.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Encodes each path part; the '/' between parts stays.
std::string EncodePath(std::string_view path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned, since a negative char would give a negative index into the digit table.
  for (unsigned char c : path) {
    if (IsUnreserved(c) || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first: a space, 0x20, becomes "%20".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool IsHttpAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

HttpCloudStore::HttpCloudStore(std::string rootAddress, WebClient& web, Check check)
    : root_(std::move(rootAddress)), web_(web), check_(check) {
  while (!root_.empty() && root_.back() == '/') root_.pop_back();
  if (!root_.empty() && !IsHttpAddress(root_)) {
    log::Warning("cloud: root address \"" + root_ + "\" is not http(s); the cloud store is off");
    root_.clear();
  }
}

bool HttpCloudStore::Available() const { return !root_.empty(); }

std::string HttpCloudStore::MapUrl(const CloudRef& ref) const {
  if (root_.empty() || !ref.Valid()) return {};
  if (ref.IsRoot()) return root_ + "/";
  return root_ + "/" + EncodePath(ref.Path());
}

void HttpCloudStore::GetDownloadUrl(const CloudRef& ref, UrlCallback done) {
  std::string url = MapUrl(ref);
  if (url.empty()) {
    CloudUrlResult failed;
    failed.error =
        !Available() ? "no cloud store configured" : "invalid cloud path \"" + ref.Path() + "\"";
    log::Warning("cloud: no download address for \"" + ref.Path() + "\": " + failed.error);
    web_.Post([done = std::move(done), failed] { done(failed); });
    return;
  }
  if (check_ == Check::None) {
    web_.Post([done = std::move(done), url] { done(CloudUrlResult{true, url, {}}); });
    return;
  }
  // A copy of the template, so that the address and method set here do not carry over into later
  // requests.
  WebRequest probe = requestTemplate;
  probe.url = url;
  probe.method = WebRequest::Method::Head;
  // The path is captured as a copy because `ref` is only borrowed for this call, and the answer
  // may come after it has ended.
  web_.Send(std::move(probe),
            [done = std::move(done), url, path = ref.Path()](const WebResponse& r) {
              if (r.success) {
                done(CloudUrlResult{true, url, {}});
                return;
              }
              log::Warning("cloud: \"" + path + "\" is not available: " + r.error);
              done(CloudUrlResult{false, {}, r.error});
            });
}

void HttpCloudStore::Download(const CloudRef& ref, DownloadCallback done) {
  GetDownloadUrl(ref, [this, done = std::move(done),
                       path = ref.Path()](const CloudUrlResult& address) mutable {
    if (!address.success) {
      WebResponse failed;
      failed.error = address.error;
      done(failed);
      return;
    }
    // The template is read when the address arrives, so a change made to it since Download was
    // called applies to this transfer.
    WebRequest request = requestTemplate;
    request.url = address.url;
    web_.Send(std::move(request), [done = std::move(done), path](const WebResponse& r) {
      if (!r.success) log::Warning("cloud: download of \"" + path + "\" failed: " + r.error);
      done(r);
    });
  });
}

}  // namespace engine
