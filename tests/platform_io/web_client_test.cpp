// Web requests against a real server on loopback: answers, failures, limits, cancelling.

#include "platform/io/web_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "loopback_server.h"
#include "platform/log.h"

namespace {

using engine::WebClient;
using engine::WebRequest;
using engine::WebResponse;

// Drives a WebClient against a loopback server and checks what reaches the callbacks. A request is
// sent, the client is pumped on the test's thread, and the callback stores the answer that the
// expectations then read. Most tests go through Fetch, which wraps these steps into one blocking
// call; those about cancelling, posting and shutdown use the client directly, because there the
// order of calls is what matters.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetQuiet(true); }

  // Sends one request and pumps until its answer has been handed back.
  WebResponse Fetch(WebRequest request) {
    std::optional<WebResponse> answer;
    web.Send(std::move(request), [&](const WebResponse& r) { answer = r; });
    EXPECT_TRUE(iotest::PumpUntil(web, [&] { return answer.has_value(); }));
    // If pumping ended without an answer, the expectation above has already failed, and an empty
    // response lets the caller carry on without reading an unset optional.
    return answer.value_or(WebResponse{});
  }
  WebResponse Fetch(const std::string& url) {
    WebRequest request;
    request.url = url;
    return Fetch(request);
  }

  // Members are destroyed in reverse order, so the client goes first, while the server it may
  // still be talking to exists.
  iotest::LoopbackServer server;
  WebClient web;
};

TEST_F(WebClientTest, GetReadsStatusHeadersAndBodyOnThePumpingThread) {
  std::optional<WebResponse> answer;
  std::thread::id answeredOn;
  web.Get(server.Url("/hello"), [&](const WebResponse& r) {
    answer = r;
    answeredOn = std::this_thread::get_id();
  });
  // The request counts as pending until its callback has run, and callbacks run only while
  // pumping, so the count is 1 here however fast the server answers.
  EXPECT_EQ(web.Pending(), 1);
  ASSERT_TRUE(iotest::PumpUntil(web, [&] { return answer.has_value(); }));

  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(answer->success) << answer->error;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->Text(), "hello, tiles");
  EXPECT_EQ(answer->headers.Get("date"), "Wed, 23 Dec 2026 12:34:56 GMT");
  // Header names match in any letter case; both lookups must find the one date header.
  EXPECT_EQ(answer->headers.Get("DATE"), answer->headers.Get("Date"));
  EXPECT_EQ(answer->headers.Get("x-triptych-test"), "yes");
  EXPECT_FALSE(answer->headers.Has("x-not-sent"));
  EXPECT_TRUE(answer->error.empty());
  EXPECT_EQ(web.Pending(), 0);
}

TEST_F(WebClientTest, BodyBytesAndRequestHeadersPassUnchanged) {
  WebResponse binary = Fetch(server.Url("/binary"));
  ASSERT_TRUE(binary.success) << binary.error;
  ASSERT_EQ(binary.body.size(), 256u);
  // Comparing up to 255 needs unsigned body bytes: as a signed char, byte 200 would read as -56.
  // The range also includes zero, so a body cut at the first NUL would fail.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(binary.body[i], i);

  WebRequest request;
  request.url = server.Url("/echo-header");
  request.headers = {{"X-Token", "abc 123"}};
  EXPECT_EQ(Fetch(request).Text(), "abc 123");
}

TEST_F(WebClientTest, RedirectsAreFollowedUpToTheLimit) {
  WebResponse followed = Fetch(server.Url("/redirect"));
  EXPECT_TRUE(followed.success) << followed.error;
  EXPECT_EQ(followed.Text(), "hello, tiles");
  EXPECT_EQ(followed.finalUrl, server.Url("/hello"));
  // Headers are those of the last answer only.
  EXPECT_EQ(followed.headers.Get("x-triptych-test"), "yes");

  WebResponse looping = Fetch(server.Url("/loop"));
  EXPECT_FALSE(looping.success);
  EXPECT_FALSE(looping.error.empty());
}

// A redirect may lead to the same or a safer scheme only: https never falls to http.
TEST(WebRedirects, NeverToALessSafeScheme) {
  // The result is the list of schemes a redirect may lead to. The scheme is matched in any letter
  // case, and an address without one gets the same list as http.
  const std::pair<const char*, std::string> cases[] = {
      {"https://store.example/levels", "https"},
      {"HTTPS://store.example/levels", "https"},
      {"http://store.example/levels", "http,https"},
      {"", "http,https"},
  };
  for (const auto& [url, schemes] : cases)
    EXPECT_EQ(WebClient::RedirectSchemes(url), schemes) << url;
}

// Every way a request can fail reports failure with a reason and no body.
TEST_F(WebClientTest, FailuresAreReportedAsFailures) {
  iotest::ClosedPort closed;
  struct Case {
    const char* name;
    std::string url;
    long status;
  };
  // Status 0 means that no HTTP answer arrived. The 404 case did get one, so it keeps its status
  // while still counting as a failure with an empty body.
  const Case cases[] = {
      {"error status", server.Url("/missing"), 404},
      {"refused connection", "http://127.0.0.1:" + std::to_string(closed.Port()) + "/", 0},
      {"not a web address", "file:///etc/passwd", 0},
      {"malformed address", "http://", 0},
      {"empty address", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest request;
    request.url = c.url;
    request.connectTimeout = std::chrono::milliseconds(2000);
    WebResponse r = Fetch(request);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.timedOut);
  }
}

TEST_F(WebClientTest, SlowServerHitsTheTimeout) {
  WebRequest request;
  request.url = server.Url("/slow");
  // The timeout is set on this request alone; timedOut then tells this failure apart from those in
  // the test above, which leave it false.
  request.timeout = std::chrono::milliseconds(200);
  WebResponse r = Fetch(request);
  EXPECT_FALSE(r.success);
  EXPECT_TRUE(r.timedOut) << r.error;
  EXPECT_FALSE(r.error.empty());
}

TEST_F(WebClientTest, BodyOverTheCapFails) {
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    WebRequest request;
    request.url = server.Url(path);
    // Both paths serve 100,000 bytes. A cap of 50,000 fails and drops the partial body, while a
    // cap of exactly 100,000 passes, so the limit is inclusive.
    request.maxBodyBytes = 50'000;
    WebResponse capped = Fetch(request);
    EXPECT_FALSE(capped.success);
    EXPECT_NE(capped.error.find("larger than"), std::string::npos) << capped.error;
    EXPECT_TRUE(capped.body.empty());

    request.maxBodyBytes = 100'000;
    WebResponse fits = Fetch(request);
    EXPECT_TRUE(fits.success) << fits.error;
    EXPECT_EQ(fits.body.size(), 100'000u);
  }
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
  bool cancelledCalled = false;
  bool otherCalled = false;
  auto id = web.Get(server.Url("/hello"), [&](const WebResponse&) { cancelledCalled = true; });
  // Nothing has been pumped yet, so even an answer that has already arrived cannot have been
  // handed over before the cancel.
  web.Cancel(id);
  web.Get(server.Url("/hello"), [&](const WebResponse&) { otherCalled = true; });
  ASSERT_TRUE(iotest::PumpUntil(web, [&] { return otherCalled; }));
  // The first answer, had it been delivered, was queued before the second.
  EXPECT_FALSE(cancelledCalled);
  EXPECT_EQ(web.Pending(), 0);
}

TEST_F(WebClientTest, PostedWorkRunsOnTheNextPumpInOrder) {
  std::vector<int> order;
  web.Post([&] { order.push_back(1); });
  web.Post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  // Pump returns how many callbacks it ran, here the two posted functions, which need no request.
  EXPECT_EQ(web.Pump(), 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A request stuck on a server that never answers must not hold up shutdown, and its
// callback must not run afterwards.
TEST_F(WebClientTest, ShutdownAbortsRunningRequests) {
  bool called = false;
  web.Get(server.Url("/slow"), [&](const WebResponse&) { called = true; });
  web.Get(server.Url("/slow"), [&](const WebResponse&) { called = true; });
  web.WaitForAnswer(100);  // give the worker time to put both on the wire
  // Shutdown comes before Release so that both requests are still unanswered when it runs;
  // releasing the server first could let them finish normally. The pump afterwards would deliver
  // any callback left in the queue.
  web.Shutdown();
  server.Release();
  web.Pump();
  EXPECT_FALSE(called);
  EXPECT_EQ(web.Pending(), 0);

  bool afterCalled = false;
  // A request made after shutdown is dropped silently: its callback does not run, not even to
  // report a failure.
  web.Get(server.Url("/hello"), [&](const WebResponse&) { afterCalled = true; });
  web.WaitForAnswer(100);
  web.Pump();
  EXPECT_FALSE(afterCalled);
}

TEST(WebClientLifetime, DestroyingAnIdleOrUnusedClientIsImmediate) {
  { WebClient unused; }
  WebClient used;
  used.Post([] {});
  used.Pump();
}

}  // namespace
