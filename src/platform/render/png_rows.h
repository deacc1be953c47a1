#pragma once
// Reads a PNG file row by row as RGBA, 4 bytes a pixel, whatever its colour type: a caller that
// needs only some rows keeps only those, and the rows below the last one wanted are never
// inflated at all.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Hands rows 0..lastRow of the image to `row` (its index and width*4 bytes, valid during the
// call), top to bottom. False, with `error` set, when the file is not a PNG that can be read or
// not of the size expected; rows handed out before the fault stay handed out.
bool ReadPngRows(const std::string& path, int width, int height, int lastRow,
                 const std::function<void(int y, const std::uint8_t* rgba)>& row,
                 std::string& error);

}  // namespace engine
