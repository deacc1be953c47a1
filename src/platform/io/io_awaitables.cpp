// Turning web and cloud callbacks into Futures.

#include "platform/io/io_awaitables.h"

#include <memory>

namespace engine {

namespace {

// Callbacks must be copyable, promises are not: share one. If the callback is dropped
// unanswered, the last copy abandons the promise and the awaiting routine goes on.
template <class T>
std::shared_ptr<Promise<T>> SharedPromise() {
  return std::make_shared<Promise<T>>();
}

}  // namespace

Future<WebResponse> Fetch(WebClient& web, WebRequest request) {
  auto promise = SharedPromise<WebResponse>();
  auto future = promise->GetFuture();
  web.Send(std::move(request), [promise](const WebResponse& r) { promise->SetValue(r); });
  return future;
}

Future<WebResponse> Fetch(WebClient& web, std::string url) {
  WebRequest request;
  request.url = std::move(url);
  return Fetch(web, std::move(request));
}

Future<CloudUrlResult> FetchDownloadUrl(CloudStore& cloud, const CloudRef& ref) {
  auto promise = SharedPromise<CloudUrlResult>();
  auto future = promise->GetFuture();
  cloud.GetDownloadUrl(ref, [promise](const CloudUrlResult& r) { promise->SetValue(r); });
  return future;
}

Future<WebResponse> FetchCloudFile(CloudStore& cloud, const CloudRef& ref) {
  auto promise = SharedPromise<WebResponse>();
  auto future = promise->GetFuture();
  cloud.Download(ref, [promise](const WebResponse& r) { promise->SetValue(r); });
  return future;
}

}  // namespace engine
