#pragma once
// Shared pieces of the format tests: the printed form of records (the same text the C#
// peer prints), file helpers, the peer runner and a builder for hand-made streams.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/format.h"

namespace triptych::testing {

std::string Print(const ExportInfo& e);
std::string Print(const PaintingInfo& p);
std::string Print(const TextureData& t);
std::string Print(const CustomInfo& c);
std::string Print(const PremiumInfo& p);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh folder under the system temp folder, removed by the destructor.
struct TempDir {
  TempDir();
  ~TempDir();
  std::filesystem::path path;
};

// Runs the C# peer with these arguments; its standard output, or fails the test.
std::string RunPeer(const std::string& args);

// A large level of the size the peer writes: 3 variants x 2 stages, 150 tiles, many stacks.
ExportInfo LargeLevel();

// Hand-made streams, little-endian like the real ones.
struct Bytes {
  std::vector<std::uint8_t> b;
  Bytes& U8(std::uint8_t v);
  Bytes& I32(std::int32_t v);
  Bytes& Str(const std::string& s);  // length-prefixed
  Bytes& Header(std::int32_t root = 1);
  Bytes& Library(std::int32_t id = 2);
  Bytes& End();
};

}  // namespace triptych::testing
