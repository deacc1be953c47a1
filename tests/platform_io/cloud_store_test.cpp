// The cloud store client: reference paths, address mapping, downloads and their failures.

#include <gtest/gtest.h>

#include <optional>

#include "loopback_server.h"
#include "platform/io/cloud_ref.h"
#include "platform/io/http_cloud_store.h"
#include "platform/io/web_client.h"
#include "platform/log.h"

namespace {

using engine::CloudRef;
using engine::CloudUrlResult;
using engine::HttpCloudStore;
using engine::WebResponse;

// Follows a file request from relative path to received bytes: CloudRef cleans the path,
// HttpCloudStore joins it to its root as an address, and WebClient fetches it, here from a
// loopback server. A path that tries to climb out is marked invalid, stays so through later Child
// calls, and gets no address from the store. The first two tests send no request; the fixture
// tests do, and their helpers pump the client until the callback has run, then return its answer
// as a plain value.
TEST(CloudRefTest, ChildPathsAreNormalisedAndCannotClimbOut) {
  struct Case {
    const char* first;
    const char* second;
    const char* path;
    bool valid;
  };
  const Case cases[] = {
      {"Version/version.json", "", "Version/version.json", true},
      {"Data", "base1.level", "Data/base1.level", true},
      {"/Data//", "./base1.level", "Data/base1.level", true},
      {"", "", "", true},
      {"Data", "../../etc", "Data/etc", false},
      {"..", "x", "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " + " + c.second);
    CloudRef ref = CloudRef{}.Child(c.first).Child(c.second);
    EXPECT_EQ(ref.Valid(), c.valid);
    // For a refused path only the flag is a promise, so the path column of those rows is not
    // compared.
    if (c.valid) {
      EXPECT_EQ(ref.Path(), c.path);
    }
  }
}

TEST(HttpCloudStoreMapping, RootAndPathMapToAnAddress) {
  engine::log::SetQuiet(true);
  engine::WebClient web;
  struct Case {
    const char* root;
    const char* child;
    const char* url;  // empty: cannot be mapped
  };
  // Extra slashes at the end of the root collapse into one. A space, ? and # in a name are
  // escaped, since a bare ? or # would start a query or fragment and cut the name short. Roots
  // that are not http or https map to nothing.
  const Case cases[] = {
      {"https://cdn.test/triptych", "Version/version.json",
       "https://cdn.test/triptych/Version/version.json"},
      {"https://cdn.test/triptych///", "Data/base3.level",
       "https://cdn.test/triptych/Data/base3.level"},
      {"http://h:8080", "Data/odd name?#.level", "http://h:8080/Data/odd%20name%3F%23.level"},
      {"https://cdn.test/t", "Data/../../secret", ""},
      {"", "Version/version.json", ""},
      {"gs://bucket/root", "Version/version.json", ""},
      {"file:///etc", "passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.root) + " " + c.child);
    HttpCloudStore store(c.root, web, HttpCloudStore::Check::None);
    EXPECT_EQ(store.MapUrl(store.Child(c.child)), c.url);
  }
  // Looks at the configured root only; no request is sent to find out.
  EXPECT_FALSE(HttpCloudStore("", web).Available());
  EXPECT_TRUE(HttpCloudStore("https://cdn.test", web).Available());
}

class HttpCloudStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetQuiet(true); }

  CloudUrlResult AskUrl(HttpCloudStore& store, const std::string& child) {
    // Optional, so that "no answer yet" differs from an answer that reports failure.
    std::optional<CloudUrlResult> answer;
    // The callback writes to a local, so the function has to keep pumping until it has run.
    store.GetDownloadUrl(store.Child(child), [&](const CloudUrlResult& r) { answer = r; });
    EXPECT_FALSE(answer.has_value()) << "answers come later, from the pump";
    EXPECT_TRUE(iotest::PumpUntil(web, [&] { return answer.has_value(); }));
    return answer.value_or(CloudUrlResult{});
  }
  WebResponse Download(HttpCloudStore& store, const std::string& child) {
    std::optional<WebResponse> answer;
    store.Download(store.Child(child), [&](const WebResponse& r) { answer = r; });
    EXPECT_TRUE(iotest::PumpUntil(web, [&] { return answer.has_value(); }));
    return answer.value_or(WebResponse{});
  }

  // Declared before the client, so it is destroyed after it and is still there while the client
  // shuts down. Each test gets a fresh pair, which lets request counts start at zero.
  iotest::LoopbackServer server;
  engine::WebClient web;
};

TEST_F(HttpCloudStoreTest, DownloadsFilesUnderTheRoot) {
  HttpCloudStore store(server.Url("/store/"), web);
  CloudUrlResult url = AskUrl(store, "Version/version.json");
  EXPECT_TRUE(url.success) << url.error;
  EXPECT_EQ(url.url, server.Url("/store/Version/version.json"));
  // With no Check argument, asking for an address costs one HEAD request to see that the file
  // exists.
  EXPECT_EQ(server.HeadRequests(), 1);

  EXPECT_EQ(Download(store, "Version/version.json").Text(), R"({"version":[1,2,1,1]})");
  WebResponse level = Download(store, "Data/base1.level");
  EXPECT_TRUE(level.success) << level.error;
  EXPECT_EQ(level.body.size(), 8u);
  EXPECT_EQ(Download(store, "Data/odd name.level").Text(), "spaced");
}

// Each way the address or the file cannot be had is a failure with a reason.
TEST_F(HttpCloudStoreTest, MissingFilesAndBadStoresFail) {
  iotest::ClosedPort closed;
  struct Case {
    const char* name;
    std::string root;
    HttpCloudStore::Check check;
    const char* child;
  };
  const Case cases[] = {
      {"missing file, checked", server.Url("/store"), HttpCloudStore::Check::Head,
       "Data/base99.level"},
      {"missing file, mapped only", server.Url("/store"), HttpCloudStore::Check::None,
       "Data/base99.level"},
      {"no store configured", "", HttpCloudStore::Check::Head, "Version/version.json"},
      {"climbing path", server.Url("/store"), HttpCloudStore::Check::None, "../hello"},
      {"store down", "http://127.0.0.1:" + std::to_string(closed.Port()),
       HttpCloudStore::Check::Head, "Version/version.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpCloudStore store(c.root, web, c.check);
    WebResponse r = Download(store, c.child);
    EXPECT_FALSE(r.success);
    EXPECT_FALSE(r.error.empty());
    // Whatever page the server sends along with an error must not reach the caller as file data.
    EXPECT_TRUE(r.body.empty());
    // Only a checked store can notice a missing file when asked for its address. With Check::None
    // the address is merely built, so the "mapped only" row fails at the download and not here.
    if (c.check == HttpCloudStore::Check::Head) {
      EXPECT_FALSE(AskUrl(store, c.child).success);
    }
  }
}

}  // namespace
