#pragma once
// Reading and writing the game's binary record files (levels, picture progress, perk and
// style records): bytes <-> typed records.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/custom_info.h"
#include "formats/level_records.h"
#include "formats/picture_records.h"
#include "formats/premium_info.h"

namespace triptych {

// A stream that is not a valid record file, or not one of the expected kind. `offset` is
// the byte position where the problem was found.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// T is one of ExportInfo, PaintingInfo, CustomInfo, PremiumInfo (and TextureData for
// reading old progress files).
struct Format {
  // Null data gives the empty T; otherwise the stream must hold a T. Throws FormatError.
  template <class T>
  static T FromByteArray(const std::vector<std::uint8_t>* data);
  template <class T>
  static T FromByteArray(std::span<const std::uint8_t> data);

  // Same, without throwing: false and a message in *error (if given) on a bad stream.
  template <class T>
  static bool TryFromByteArray(std::span<const std::uint8_t> data, T& out,
                               std::string* error = nullptr);

  // Writes a T as a complete stream (header to end record).
  template <class T>
  static std::vector<std::uint8_t> ToByteArray(const T& value);

  // A picture progress file: a PaintingInfo, or else the earlier TextureData form whose
  // `indexes` become the progress. False (and *error) when it is neither.
  static bool ReadPaintingProgress(std::span<const std::uint8_t> data, PaintingInfo& out,
                                   std::string* error = nullptr);
};

}  // namespace triptych
