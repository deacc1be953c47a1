#pragma once
// A plain premultiplied ARGB32 pixel buffer (cairo's layout) with blitting and PNG output.

#include <cstdint>
#include <string>
#include <vector>

namespace triptych::art {

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }
  uint32_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(at(x, y) >> 24); }

  // Copies `src` with its top-left corner at (x, y); parts outside are clipped.
  void Blit(const Image& src, int x, int y);
  // Writes a PNG (straight alpha); false with a message on stderr when it fails.
  bool WritePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace triptych::art
