// ReadPngRows: libpng with its transforms set to always give 8-bit RGBA.
#include "platform/render/png_rows.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Checks a PNG's 8-byte signature, then has libpng decode the file into 8-bit RGBA rows that go to
// the caller's callback. The exported function owns the file, the libpng structs and the pixel
// buffer, while ReadRows does the decoding. libpng reports a fatal error through OnError, which
// stores the message in the caller's error string and jumps back to the setjmp in ReadRows, so a
// bad file ends as a plain false and the structs are still destroyed afterwards.
struct ReadState {
  std::string* error = nullptr;
};

// libpng requires that an error handler never returns, hence the jump; the message is stored first
// because nothing after the jump runs.
void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
  if (state != nullptr && state->error != nullptr) *state->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The part that libpng may leave by a long jump: it owns nothing that needs a destructor.
// `rows` has room for one row, or for the whole image of an interlaced file (whose rows are only
// complete once every pass has been read).
bool ReadRows(png_structp png, png_infop info, png_uint_32 expectedWidth,
              png_uint_32 expectedHeight, int lastRow,
              const std::function<void(int, const std::uint8_t*)>& row,
              std::vector<std::uint8_t>& rows, std::string& error) {
  // Control comes back here with a nonzero value when OnError jumps; the error text is already set
  // by then.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colour = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (width != expectedWidth || height != expectedHeight) {
    error = "the image changed its size while the game ran";
    return false;
  }
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // Transparency from a tRNS chunk becomes a real alpha channel, so the filler below is added only
  // when the file has neither that chunk nor an alpha channel.
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (depth < 8) png_set_packing(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row size includes the transforms only after the update call. The buffers below hold 4
  // bytes a pixel, so a longer row would run past their end.
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4) {
    error = "unexpected row layout";
    return false;
  }
  // A lastRow past the end is clamped: with height 10, 50 gives rows 0 to 9. A negative one hands
  // out no rows.
  const int last = std::min(lastRow, static_cast<int>(height) - 1);
  const std::size_t pitch = std::size_t{width} * 4;
  if (passes == 1) {
    rows.resize(pitch);
    for (int y = 0; y <= last; ++y) {
      png_read_row(png, rows.data(), nullptr);
      row(y, rows.data());
    }
    return true;
  }
  rows.resize(pitch * height);
  std::vector<png_bytep> pointers(height);
  for (png_uint_32 y = 0; y < height; ++y) pointers[y] = rows.data() + pitch * y;
  png_read_image(png, pointers.data());
  for (int y = 0; y <= last; ++y) row(y, pointers[static_cast<std::size_t>(y)]);
  return true;
}

}  // namespace

bool ReadPngRows(const std::string& path, int width, int height, int lastRow,
                 const std::function<void(int y, const std::uint8_t* rgba)>& row,
                 std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  ReadState state{&error};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (png == nullptr) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  png_init_io(png, file.get());
  // The fread above already consumed the signature, so libpng must start after those 8 bytes.
  png_set_sig_bytes(png, 8);
  std::vector<std::uint8_t> rows;
  const bool ok = width > 0 && height > 0 &&
                  ReadRows(png, info, static_cast<png_uint_32>(width),
                           static_cast<png_uint_32>(height), lastRow, row, rows, error);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

}  // namespace engine
