#pragma once
// Reads a file pack (pack_format.h) from the front, one file at a time: only the packed
// file and the file being handed out are held in memory, never the whole unpacked set.
//
//   engine::PackReader pack(path);
//   while (std::optional<engine::PackEntry> e = pack.Next()) use(e->name, e->bytes);
//   if (pack.Failed()) log::Error(pack.Error());
//
// Every file handed out has passed its CRC-32. A missing, cut short or damaged pack ends
// the files early with Failed() and a sentence naming the pack in Error().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PackEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

class PackReader {
 public:
  explicit PackReader(const std::filesystem::path& path);
  ~PackReader();
  PackReader(const PackReader&) = delete;
  PackReader& operator=(const PackReader&) = delete;

  // Reads the packed file and the header (Next does it when it was not done); false, with
  // Failed(), when the pack cannot be used at all.
  bool Open();
  // The number of files the header announces (0 until Open, or when the header is broken).
  std::uint32_t Count() const { return count_; }
  // The next file, or nothing after the last one or on a fault.
  std::optional<PackEntry> Next();
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // One file of a pack by name, reading up to it; nothing (with the reason in *error) when
  // the pack lacks it or breaks before it.
  static std::optional<std::vector<std::uint8_t>> Find(const std::filesystem::path& path,
                                                       const std::string& name, std::string* error);

 private:
  struct Stream;
  // Fills `out` with the next out.size() unpacked bytes; false at a fault or the end.
  bool Read(std::uint8_t* out, std::size_t size);
  void Fail(const std::string& why);

  std::filesystem::path path_;
  std::unique_ptr<Stream> stream_;
  std::uint32_t count_ = 0;
  std::uint32_t handed_ = 0;
  bool started_ = false;
  bool ended_ = false;
  std::string error_;
};

}  // namespace engine
