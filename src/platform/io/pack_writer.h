#pragma once
// Writes a file pack (pack_format.h): files are added in the order readers get them, and
// Finish compresses them into one file through the atomic writer, so a failed or killed
// run leaves the old pack (or none), never half a pack.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PackWriter {
 public:
  // False (with the reason in *error) for a name that is empty, too long or leaves a
  // folder, or bytes over the largest file the game reads (kMaxFileBytes).
  bool Add(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error);
  // Compresses what was added into `path`. False with the reason in *error.
  bool Finish(const std::filesystem::path& path, std::string* error) const;
  // The unpacked stream (what Finish compresses).
  const std::vector<std::uint8_t>& Stream() const { return stream_; }
  std::uint32_t Count() const { return count_; }

  // Compresses an unpacked stream as it stands into `path` (Finish does it with Stream();
  // tests hand in damaged ones).
  static bool Compress(const std::filesystem::path& path, std::span<const std::uint8_t> stream,
                       std::string* error);

 private:
  std::vector<std::uint8_t> stream_;
  std::uint32_t count_ = 0;
};

}  // namespace engine
