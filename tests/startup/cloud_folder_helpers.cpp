// The fake cloud folder and the shared helpers of the start-up tests.
#include <chrono>
#include <fstream>
#include <iterator>

#include "cloud_folder.h"

namespace startuptest {

// Runs a real HTTP server on its own thread and answers each GET from a map that the test fills
// through Put. Both maps are keyed by the address path without its leading slash, so Root ends in
// "/cloud" and Put and Requests prefix their paths with "cloud/" to match. The handler runs on
// server threads while the test calls Put and Requests, so both maps are touched only under the
// mutex. The level and file helpers further down all go through the byte forms of reading and
// writing.
CloudFolder::CloudFolder() {
  server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    Served served;
    {
      std::lock_guard lock(mutex_);
      const std::string path = req.matches[1];
      // Counted before the lookup, so a request that ends in 404 counts too.
      ++requests_[path];
      auto it = files_.find(path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      // Copied so that the lock is gone before the body is sent; a slow body would otherwise block
      // Put and Requests.
      served = it->second;
    }
    res.status = served.status;
    if (served.msPerByte <= 0) {
      res.set_content(served.body, "application/octet-stream");
      return;
    }
    auto body = std::make_shared<std::string>(served.body);
    const int ms = served.msPerByte;
    res.set_content_provider(body->size(), "application/octet-stream",
                             [this, body, ms](size_t offset, size_t, httplib::DataSink& sink) {
                               // Without this the join in the destructor would wait for the rest
                               // of a slow body.
                               if (stopping_) return false;
                               std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                               sink.write(body->data() + offset, 1);
                               return true;
                             });
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CloudFolder::~CloudFolder() {
  stopping_ = true;
  server_.stop();
  thread_.join();
}

std::string CloudFolder::Root() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/cloud";
}

void CloudFolder::Put(const std::string& path, Served served) {
  std::lock_guard lock(mutex_);
  files_["cloud/" + path] = std::move(served);
}

void CloudFolder::Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  Put(path, Served{200, std::string(bytes.begin(), bytes.end()), 0});
}

int CloudFolder::Requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = requests_.find("cloud/" + path);
  return it == requests_.end() ? 0 : it->second;
}

std::vector<std::uint8_t> ShippedLevel(int n) {
  return ReadBytes(std::filesystem::path(TRIPTYCH_LEVELS) / "Data" /
                   ("base" + std::to_string(n) + ".level"));
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as empty, which is how the fixtures notice that the content
  // is not baked.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
  auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

}  // namespace startuptest
