// Image: pixel buffer operations and PNG output through cairo.
#include "image.h"

#include <cairo.h>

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

bool Image::WritePng(const std::string& path) const {
  if (empty()) {
    std::fprintf(stderr, "art_baker: refusing to write empty image %s\n", path.c_str());
    return false;
  }
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_surface_flush(surface);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  for (int row = 0; row < height_; ++row) {
    std::memcpy(dst + static_cast<size_t>(row) * stride,
                pixels_.data() + static_cast<size_t>(row) * width_, sizeof(uint32_t) * width_);
  }
  cairo_surface_mark_dirty(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "art_baker: cannot write %s: %s\n", path.c_str(),
                 cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace triptych::art
