// Routines awaiting web and cloud answers through the engine's frame loop.

#include "platform/io/io_engine_link.h"

#include <gtest/gtest.h>

#include <optional>

#include "loopback_server.h"
#include "platform/core/engine.h"
#include "platform/io/http_cloud_store.h"
#include "platform/io/io_awaitables.h"
#include "platform/log.h"

namespace {

using engine::WebResponse;

// Fixture that runs a headless engine against a real server on the loopback address. The services
// are handed over to the engine link, and io is only a borrowed pointer to them.
class IoEngineLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    auto services = std::make_unique<engine::IoServices>();
    services->web = std::make_unique<engine::WebClient>();
    // The web client is made first because the store is built on it. Moving the owner into Attach
    // afterwards leaves both objects at the same addresses.
    services->cloud =
        std::make_unique<engine::HttpCloudStore>(server.Url("/store"), *services->web);
    io = &engine::IoEngineLink::Attach(*eng, std::move(services));
  }

  // Steps frames until `done`, waiting a little for the network between frames.
  bool StepUntil(const std::function<bool()>& done) {
    return eng->StepUntil(
        [&] {
          // Waits only while there is still something to wait for. Nothing pumps the web client
          // here, so delivering the answer is left to the engine's frames, and the condition is
          // asked again after the wait.
          if (!done()) io->web->WaitForAnswer(5);
          return done();
        },
        2000);
  }

  // Declared before the engine so that it is destroyed after it, which keeps the server up while
  // the engine side shuts down.
  iotest::LoopbackServer server;
  std::unique_ptr<engine::Engine> eng = engine::Engine::Headless();
  engine::IoServices* io = nullptr;
};

TEST_F(IoEngineLinkTest, RoutinesAwaitWebAndCloudAnswersOnTheMainThread) {
  EXPECT_EQ(eng->service<engine::IoServices>(), io);
  std::optional<WebResponse> page;
  std::optional<WebResponse> file;
  std::thread::id resumedOn;
  // The coroutine reaches its variables through the lambda's captures, so both the lambda and
  // those locals must live until it has finished.
  auto routine = [&]() -> engine::Task<> {
    WebResponse r = co_await engine::Fetch(*io->web, server.Url("/hello"));
    page = r;
    resumedOn = std::this_thread::get_id();
    WebResponse f =
        co_await engine::FetchCloudFile(*io->cloud, io->cloud->Child("Version/version.json"));
    file = f;
  };
  eng->StartDetached(routine());
  // The cloud file is fetched after the page, so once it has arrived both answers are set.
  ASSERT_TRUE(StepUntil([&] { return file.has_value(); }));
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_EQ(page->headers.Get("date"), "Wed, 23 Dec 2026 12:34:56 GMT");
  EXPECT_TRUE(file->success) << file->error;
  EXPECT_EQ(file->Text(), R"({"version":[1,2,1,1]})");
}

TEST_F(IoEngineLinkTest, ShutdownWhileAwaitingResumesWithAFailure) {
  std::optional<WebResponse> answer;
  auto routine = [&]() -> engine::Task<> {
    // The server holds this answer back for up to ten seconds, so the shutdown comes before any
    // real answer.
    WebResponse r = co_await engine::Fetch(*io->web, server.Url("/slow"));
    answer = r;
  };
  eng->StartDetached(routine());
  eng->Step();
  io->web->Shutdown();
  // Frames must go on after the shutdown: the waiting routine has to be resumed with a failed
  // answer, or it would stay suspended and this would time out.
  ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->success);
}

}  // namespace
