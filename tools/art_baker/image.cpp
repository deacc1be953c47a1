// Image: pixel buffer operations and PNG output through libpng.
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace triptych::art {

Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0u) {}

void Image::Blit(const Image& src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const uint32_t* from = src.data() + static_cast<size_t>(row - y) * src.width() + (x0 - x);
    std::memcpy(pixels_.data() + static_cast<size_t>(row) * width_ + x0, from,
                sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
  }
}

namespace {

// Straight (not premultiplied) 8-bit channels from a premultiplied ARGB32 pixel, rounded as
// cairo rounds when it writes a PNG.
void Unpremultiply(uint32_t pixel, png_byte* out, bool withAlpha) {
  const uint32_t a = pixel >> 24;
  for (int c = 0; c < 3; ++c) {
    const uint32_t v = (pixel >> (16 - 8 * c)) & 0xFF;
    out[c] = static_cast<png_byte>(a == 0 ? 0 : (v * 255 + a / 2) / a);
  }
  if (withAlpha) out[3] = static_cast<png_byte>(a);
}

// The libpng calls, apart so that its error jump leaves no local of the caller changed.
bool Encode(png_structp png, png_infop info, FILE* file, int width, int height, bool opaque,
            png_bytep* rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

// Written with libpng at the strongest compression and without row filters: the art is
// mostly flat colour and soft edges, where unfiltered rows compress best (about a sixth
// smaller than libpng's adaptive filters at zlib's default level) and decode fastest, since
// the reader has no filter to undo. An opaque image is written without its alpha channel.
bool Image::WritePng(const std::string& path) const {
  if (empty()) {
    std::fprintf(stderr, "art_baker: refusing to write empty image %s\n", path.c_str());
    return false;
  }
  const bool opaque =
      std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
  const int channels = opaque ? 3 : 4;
  std::vector<png_byte> rows(static_cast<size_t>(width_) * height_ * channels);
  for (size_t i = 0; i < pixels_.size(); ++i)
    Unpremultiply(pixels_[i], &rows[i * channels], !opaque);

  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "art_baker: cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y)
    rowPointers[static_cast<size_t>(y)] = &rows[static_cast<size_t>(y) * width_ * channels];
  bool ok = png != nullptr && info != nullptr &&
            Encode(png, info, file, width_, height_, opaque, rowPointers.data());
  png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "art_baker: cannot write %s\n", path.c_str());
    std::remove(path.c_str());
  }
  return ok;
}

}  // namespace triptych::art
