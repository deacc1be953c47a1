#pragma once
// The layout of a file pack: many small files in one xz-compressed stream (liblzma), read
// from the front without unpacking the whole pack first.
//
// Unpacked, the stream is a header and then each file in turn, every number little-endian:
//   header  "TPAK"  u32 layout version (1)  u32 number of files
//   file    u16 name length, the name (a relative name, '/' between parts),
//           u32 size, u32 CRC-32 of the bytes, the bytes
// Each file carries its own CRC-32, so a reader hands out only files whose bytes are
// checked, even from a pack that turns out to be cut short or damaged further on.

#include <cstddef>
#include <cstdint>

namespace engine::pack {

inline constexpr char kMagic[4] = {'T', 'P', 'A', 'K'};
inline constexpr std::uint32_t kLayout = 1;
inline constexpr std::size_t kHeaderBytes = 12;
inline constexpr std::size_t kMaxNameBytes = 1024;
// The dictionary of the compressor: the files of a pack repeat each other far apart, but
// a phone must still hold it while unpacking (about 5 MB at this size).
inline constexpr std::uint32_t kDictionaryBytes = 4u << 20;

}  // namespace engine::pack
