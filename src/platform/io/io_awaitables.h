#pragma once
// Web and cloud answers as Futures, so a routine can wait for them:
//   WebResponse r = co_await Fetch(web, url);
// The answer is handed over when the engine pumps the web client (see IoEngineLink). A
// request dropped by a shutdown completes with a failed response instead of hanging.

#include <string>

#include "platform/core/task.h"
#include "platform/io/cloud_store.h"
#include "platform/io/web_client.h"

namespace engine {

Future<WebResponse> Fetch(WebClient& web, WebRequest request);
Future<WebResponse> Fetch(WebClient& web, std::string url);
Future<CloudUrlResult> FetchDownloadUrl(CloudStore& cloud, const CloudRef& ref);
Future<WebResponse> FetchCloudFile(CloudStore& cloud, const CloudRef& ref);

}  // namespace engine
