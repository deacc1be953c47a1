// Contact sheets drawn with cairo: scaled frames on a neutral ground with their names.
#include "contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace triptych::art {
namespace {

// The surface borrows the pixels instead of copying them, so the image must outlive it and the
// caller must destroy it. The const_cast only satisfies cairo's signature; DrawFitted uses the
// surface as a source and never draws on it.
cairo_surface_t* Wrap(const Image& image) {
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.data())), CAIRO_FORMAT_ARGB32,
      image.width(), image.height(), image.width() * 4);
}

Image Unwrap(cairo_surface_t* surface) {
  // Cairo may hold back pending drawing, so the surface is flushed before its memory is read.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Image image(w, h);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  // Copying goes row by row because cairo's stride may be larger than the width times 4, while the
  // image's rows are packed tightly.
  for (int row = 0; row < h; ++row)
    std::memcpy(image.data() + static_cast<size_t>(row) * w,
                src + static_cast<size_t>(row) * stride, static_cast<size_t>(w) * 4);
  return image;
}

// Draws `image` fitted into the box, centred, keeping its aspect.
void DrawFitted(cairo_t* cr, const Image& image, double x, double y, double w, double h) {
  // This also keeps the divisions below away from a zero width or height.
  if (image.empty()) return;
  // The smaller ratio wins: a 200 by 100 image in a 100 by 100 box gets scale 0.5, becomes 100 by
  // 50 and is moved down by 25.
  const double scale = std::min(w / image.width(), h / image.height());
  cairo_surface_t* src = Wrap(image);
  cairo_save(cr);
  // The translation comes before the scaling so that the offset is in sheet pixels; save and
  // restore keep both from affecting later drawing.
  cairo_translate(cr, x + (w - image.width() * scale) / 2, y + (h - image.height() * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, src, 0, 0);
  // The filter belongs to the current source pattern, so it can only be set after the surface has
  // become the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(src);
}

// `y` is the text's baseline, not its top, which is why callers pass a point 14 pixels below the
// picture.
void Label(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_set_source_rgb(cr, 0.18, 0.16, 0.24);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void ToGrey(Image& image) {
  for (int i = 0; i < image.width() * image.height(); ++i) {
    const uint32_t p = image.data()[i];
    const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // The weights add up to 1000, so the result stays within 0 to 255: pure red gives 255 * 299 /
    // 1000 = 76. Alpha is kept as it was.
    const uint32_t l = (r * 299 + g * 587 + b * 114) / 1000;
    image.data()[i] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
  }
}

}  // namespace

Image ContactSheet(const Group& group, const BakedGroup& baked, int cell) {
  const int count = static_cast<int>(baked.images.size());
  // A cell of 128 allows 2048 / 144 = 14 columns. The lower bound of 1 covers an empty group and
  // very large cells, and keeps the division below valid.
  const int columns = std::max(1, std::min(count, 2048 / (cell + 16)));
  // Rounds up, so 15 images in 14 columns take 2 rows.
  const int rows = (count + columns - 1) / columns;
  const int pitchX = cell + 16, pitchY = cell + 32;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * pitchX + 16, rows * pitchY + 16);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.80, 0.78, 0.84);
  cairo_paint(cr);
  for (int i = 0; i < count; ++i) {
    const double x = 16 + (i % columns) * pitchX, y = 16 + (i / columns) * pitchY;
    cairo_set_source_rgb(cr, 0.72, 0.70, 0.77);
    cairo_rectangle(cr, x, y, cell, cell);
    cairo_fill(cr);
    DrawFitted(cr, baked.images[i], x, y, cell, cell);
    Label(cr, group.frames[i].name, x, y + cell + 14);
  }
  cairo_destroy(cr);
  // Unwrap copies the pixels, so the surface can be destroyed right after it.
  Image sheet = Unwrap(surface);
  cairo_surface_destroy(surface);
  return sheet;
}

Image FaceSheet(const Group& group, const BakedGroup& baked, const Image& tileBody, int tileWidth,
                bool grey) {
  const int columns = 8;
  const int count = static_cast<int>(baked.images.size());
  const int rows = (count + columns - 1) / columns;
  // The height follows the body's aspect: a 100 by 120 body at width 50 gives 60. Without a body
  // the tile is taken as square.
  const double tileHeight =
      tileBody.empty() ? tileWidth : tileWidth * tileBody.height() / double(tileBody.width());
  const int pitchX = tileWidth + 12, pitchY = static_cast<int>(tileHeight) + 26;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * pitchX + 12, rows * pitchY + 12);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.93, 0.90, 0.97);
  cairo_paint(cr);
  for (int i = 0; i < count; ++i) {
    const double x = 12 + (i % columns) * pitchX, y = 12 + (i / columns) * pitchY;
    DrawFitted(cr, tileBody, x, y, tileWidth, tileHeight);
    // At a tile width of 100 the face is 70 wide with a margin of 15. The vertical margin comes
    // from the width too, so a taller body does not push the face down.
    const double face = tileWidth * 0.7;
    // The face sits on the square top of the body, above the rim.
    DrawFitted(cr, baked.images[i], x + (tileWidth - face) / 2, y + (tileWidth - face) / 2, face,
               face);
    Label(cr, group.frames[i].name, x, y + tileHeight + 14);
  }
  cairo_destroy(cr);
  Image sheet = Unwrap(surface);
  cairo_surface_destroy(surface);
  // The conversion runs on the finished sheet, so background, bodies and labels turn grey along
  // with the faces.
  if (grey) ToGrey(sheet);
  return sheet;
}

}  // namespace triptych::art
