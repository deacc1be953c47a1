// SVG rendering: a thin wrapper over librsvg's handle and a cairo image surface.
#include "svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace triptych::art {
namespace {

// Turns SVG text into pixels by parsing it into a librsvg handle and drawing that through cairo
// into a 32-bit surface, whose rows are copied into an Image. RenderSvg is parse then render in
// one go, while a kept SvgDocument can be rendered many times from one parse. SvgPixelSize parses
// and reads the size without drawing. Failures come back as an empty result, with the reason in
// `error` when the caller passed one.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

HandlePtr Load(std::string_view svg, std::string* error) {
  GError* err = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!handle) {
    if (error) *error = err ? err->message : "unreadable SVG";
    if (err) g_error_free(err);
    return nullptr;
  }
  return HandlePtr(handle);
}

}  // namespace

std::optional<SvgDocument> SvgDocument::Parse(std::string_view svg, std::string* error) {
  HandlePtr handle = Load(svg, error);
  if (!handle) return std::nullopt;
  SvgDocument doc;
  // The deleter is stored with the void pointer, so the header needs no librsvg types; release()
  // hands over the one reference so it is not dropped twice.
  doc.handle_ = std::shared_ptr<void>(handle.release(), [](void* h) { g_object_unref(h); });
  return doc;
}

std::optional<Image> SvgDocument::Render(const std::string& layer, int width, int height,
                                         std::string* error) const {
  auto* handle = static_cast<RsvgHandle*>(handle_.get());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* err = nullptr;
  const bool ok = layer.empty()
                      ? rsvg_handle_render_document(handle, cr, &viewport, &err)
                      : rsvg_handle_render_layer(handle, cr, layer.c_str(), &viewport, &err);
  cairo_destroy(cr);
  // Pending drawing must reach the surface's memory before its bytes are read below.
  cairo_surface_flush(surface);
  std::optional<Image> result;
  if (ok) {
    Image image(width, height);
    // Cairo may pad its rows, so the stride can exceed width * 4 bytes and the image is copied row
    // by row.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    for (int row = 0; row < height; ++row) {
      std::memcpy(image.data() + static_cast<size_t>(row) * width,
                  src + static_cast<size_t>(row) * stride, sizeof(uint32_t) * width);
    }
    result = std::move(image);
  } else {
    if (error) *error = err ? err->message : "render failed";
  }
  if (err) g_error_free(err);
  cairo_surface_destroy(surface);
  return result;
}

std::optional<Image> RenderSvg(std::string_view svg, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    if (error) *error = "size out of range";
    return std::nullopt;
  }
  const std::optional<SvgDocument> doc = SvgDocument::Parse(svg, error);
  if (!doc) return std::nullopt;
  return doc->Render("", width, height, error);
}

std::optional<PixelSize> SvgPixelSize(std::string_view svg, std::string* error) {
  HandlePtr handle = Load(svg, error);
  if (!handle) return std::nullopt;
  gdouble w = 0, h = 0;
  // A zero size is refused here too, since it could not be used as a render size.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0 || h <= 0) {
    if (error) *error = "the SVG gives no width and height";
    return std::nullopt;
  }
  return PixelSize{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace triptych::art
