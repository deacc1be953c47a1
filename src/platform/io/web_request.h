#pragma once
// What to ask a web server, and what came back.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/web_headers.h"

namespace engine {

struct WebRequest {
  enum class Method { Get, Head };

  std::string url;  // http:// or https:// only
  Method method = Method::Get;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds timeout{30'000};  // the whole transfer
  std::size_t maxBodyBytes = 64u << 20;       // a longer body fails the request
  int maxRedirects = 5;
};

struct WebResponse {
  // True when the transfer completed and the final status is 2xx.
  bool success = false;
  // Final HTTP status (after redirects), 0 when no answer arrived.
  long status = 0;
  // Headers of the final answer.
  WebHeaders headers;
  std::vector<std::uint8_t> body;
  // Why it failed ("Timeout was reached", "HTTP 404", ...); empty on success.
  std::string error;
  // True when the connect or total timeout ended the request.
  bool timedOut = false;
  // The address that answered, after redirects.
  std::string finalUrl;

  std::string Text() const { return std::string(body.begin(), body.end()); }
};

}  // namespace engine
