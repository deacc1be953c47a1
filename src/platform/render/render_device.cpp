// RenderDevice: DrawList -> SDL_Renderer, with a cache of uploaded textures.
#include "platform/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/render/texture_pages.h"

namespace engine {
namespace {

// Draws one list per frame in one of two ways. The batched way first finds each command's texture
// region and copies new regions into shared pages, then gathers vertices until the texture or the
// clip changes; the other way issues a call per command. Both keep the list's order, since later
// commands paint over earlier ones, and both fall back to Upload, a cache keyed by texture id,
// where a texture has no place on a page. The cache holds weak references, so a periodic sweep
// after drawing can drop copies whose texture has died. Statistics are reset at the start of each
// frame.
bool SameClip(const std::optional<RectF>& a, const std::optional<RectF>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

SDL_Color ToSdl(Rgba8 c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

// Pages are made only when the renderer reports that it is not a software one; if the query fails,
// the device stays on the per-command path.
RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    pages_ = std::make_unique<TexturePages>(renderer_);
    batching_ = true;
  }
}

std::unique_ptr<RenderDevice> RenderDevice::CreateSoftware(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    log::Warning(std::string("cannot create the software canvas: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    log::Warning(std::string("cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // The constructor knows nothing of ownership, so the surface and the renderer are handed over
  // here; until then the failure branch above has to free the surface itself.
  auto device = std::make_unique<RenderDevice>(renderer);
  device->target_ = surface;
  device->owns_renderer_ = true;
  return device;
}

RenderDevice::~RenderDevice() {
  // The order matters: textures and pages belong to the renderer and must go before it. The pages
  // are reset by hand because members are destroyed only after this body, when the renderer would
  // be gone. The surface goes last, as the software renderer draws into it.
  for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
  pages_.reset();
  if (owns_renderer_) SDL_DestroyRenderer(renderer_);
  if (target_ != nullptr) SDL_FreeSurface(target_);
}

// Returns the cached copy or makes one. A failure returns null and is not cached, so the next draw
// tries again; callers then draw the command as a plain colour.
SDL_Texture* RenderDevice::Upload(const Texture* texture) {
  auto it = textures_.find(texture->id());
  if (it != textures_.end()) return it->second.texture;
  ++stats_.uploads;
  // ARGB8888 has SDL's fast blending and scaling paths in the software renderer.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(texture->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Texture* uploaded = argb != nullptr ? SDL_CreateTextureFromSurface(renderer_, argb) : nullptr;
  SDL_FreeSurface(argb);
  if (uploaded == nullptr) {
    log::Warning(std::string("cannot upload a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  if (pages_) texture->ReleasePixels();  // a GPU copy is kept; the file has them again
  textures_[texture->id()] = CachedTexture{texture->weak_from_this(), uploaded};
  return uploaded;
}

// Textures die with their last owner; their uploaded copies go a little later.
void RenderDevice::SweepTextures() {
  // The sweep runs on every 60th rendered frame, so a dead texture's copy can outlive it by up to
  // that many frames.
  if (++frames_since_sweep_ < 60) return;
  frames_since_sweep_ = 0;
  if (pages_) pages_->Sweep();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.alive.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderDevice::SetClip(const DrawCommand& c) {
  if (!c.clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The corner is cut down to whole pixels and the size is rounded: x 10.7 and w 20.5 become 10
  // and 21. The size check comes after rounding, so a clip 0.4 wide shows nothing.
  SDL_Rect r{static_cast<int>(c.clip->x), static_cast<int>(c.clip->y),
             static_cast<int>(c.clip->w + 0.5f), static_cast<int>(c.clip->h + 0.5f)};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};  // nothing visible
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::DrawQuad(const DrawCommand& c) {
  SDL_FRect dst{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
  int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL gets a positive size plus a flip instead of a negative size. For x 100 and w -40 the quad
  // becomes x 60, w 40, mirrored. The flip is toggled, not set, so a command that already has
  // flipX ends up unmirrored.
  if (dst.w < 0) {
    dst.x += dst.w;
    dst.w = -dst.w;
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    dst.h = -dst.h;
    flip ^= SDL_FLIP_VERTICAL;
  }
  SDL_Texture* tex = c.texture != nullptr ? Upload(c.texture) : nullptr;
  // Plain colours and failed uploads both end here, and the fill ignores the angle.
  if (tex == nullptr) {
    Count(nullptr);
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  // The colour and alpha factors stay on the cached texture, which other commands share, so they
  // are set before every copy.
  SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(tex, c.color.a);
  SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y),
               static_cast<int>(c.source.w), static_cast<int>(c.source.h)};
  if (src.w <= 0 || src.h <= 0) return;
  Count(tex);
  if (c.angle == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, c.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void RenderDevice::DrawTriangles(const DrawList& list, const DrawCommand& c) {
  SDL_Texture* tex = c.texture != nullptr ? Upload(c.texture) : nullptr;
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  std::vector<SDL_Vertex> out;
  out.reserve(c.indexCount);
  // The indices are expanded into one vertex per corner, which is why SDL gets no index array. The
  // coordinates pass unchanged, as this texture is the whole image.
  for (int i = 0; i < c.indexCount; ++i) {
    const Vertex& v = verts[idx[c.firstIndex + i]];
    out.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y},
                             SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                             SDL_FPoint{v.u, v.v}});
  }
  Count(tex);
  SDL_RenderGeometry(renderer_, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

void RenderDevice::SetBatching(bool on) {
  batching_ = on;
  if (on && !pages_) pages_ = std::make_unique<TexturePages>(renderer_);
}

void RenderDevice::Count(SDL_Texture* texture) {
  ++stats_.drawCalls;
  // A plain draw also resets lastTexture_, so returning to the same texture counts as a switch.
  // Draws with textures A, A, none, A make 4 calls and 2 switches.
  if (texture != lastTexture_) {
    if (texture != nullptr) ++stats_.textureSwitches;
    lastTexture_ = texture;
  }
}

// The region of the command's texture its pixels come from (-1: the whole texture).
int RenderDevice::RegionOf(const DrawList& list, const DrawCommand& c) const {
  if (c.texture == nullptr || c.texture->regionCount() == 0) return -1;
  if (c.kind == DrawCommand::Kind::Quad) {
    return c.texture->RegionOf(c.source.x, c.source.y, c.source.w, c.source.h);
  }
  // Triangles have no source rectangle, so the box around their texture coordinates stands in for
  // it, scaled to pixels. On a texture 200 wide, u from 0.25 to 0.5 gives x 50 and width 50.
  float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
  for (int i = 0; i < c.indexCount; ++i) {
    const Vertex& v = list.vertices()[list.indices()[c.firstIndex + i]];
    u0 = std::min(u0, v.u);
    v0 = std::min(v0, v.v);
    u1 = std::max(u1, v.u);
    v1 = std::max(v1, v.v);
  }
  const float tw = static_cast<float>(c.texture->width());
  const float th = static_cast<float>(c.texture->height());
  return c.texture->RegionOf(u0 * tw, v0 * th, (u1 - u0) * tw, (v1 - v0) * th);
}

void RenderDevice::PlaceNew(const DrawList& list) {
  const auto& commands = list.commands();
  regions_.resize(commands.size());
  // Kept in step with the command indices, because RenderBatched looks up the same regions again
  // while drawing.
  for (std::size_t i = 0; i < commands.size(); ++i) regions_[i] = RegionOf(list, commands[i]);
  std::vector<TexturePages::Item> fresh;
  std::unordered_map<const Texture*, std::vector<int>> wanted;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Texture* t = commands[i].texture;
    if (t == nullptr || pages_->Find(*t, regions_[i])) continue;
    if (!pages_->Fits(*t, regions_[i])) {
      // A region that fits no page is drawn from an upload of the whole texture. Once that upload
      // exists the pixels are not needed, so nothing is prefetched.
      if (textures_.count(t->id()) == 0) t->Prefetch();
      continue;
    }
    fresh.push_back(TexturePages::Item{t, regions_[i]});
    wanted[t].push_back(regions_[i]);
  }
  if (fresh.empty()) return;
  // Images decode side by side, each on a worker thread, and only the frames drawn.
  for (auto& [t, regions] : wanted) t->PrefetchRegions(regions);
  stats_.uploads += pages_->Place(std::move(fresh));
  // The pages hold the copies now; the decoded pixels go (decoded again should another
  // frame of the image be drawn). An image decoded whole (warmed for the first screens)
  // stays a few frames more: the next screen's frames come from it without a decode.
  for (auto& [t, regions] : wanted) {
    if (t->decoded() && t->regionCount() > 0) {
      wholeSince_[t->id()] = WholeImage{t->weak_from_this(), frames_};
    } else {
      t->ReleasePixels();
    }
  }
}

void RenderDevice::ReleaseWholeImages() {
  for (auto it = wholeSince_.begin(); it != wholeSince_.end();) {
    auto texture = it->second.alive.lock();
    // The frame number is renewed whenever another region of the image is placed, so only a quiet
    // spell counts. Last placed in frame 100, the image keeps its pixels through frame 130 and
    // releases them in 131. A dead texture just loses its entry.
    if (texture == nullptr || frames_ - it->second.frame > kKeepWholeFrames) {
      if (texture != nullptr) texture->ReleasePixels();
      it = wholeSince_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderDevice::RenderBatched(const DrawList& list) {
  const auto& commands = list.commands();
  const std::optional<TexturePages::Placement> white = pages_->White();
  // One point inside the white block serves all corners of a plain shape. White times the vertex
  // colour is that colour, so plain shapes can share a batch with images on the same page.
  const SDL_FPoint whiteUv =
      white ? SDL_FPoint{white->x / white->pageWidth, white->y / white->pageHeight}
            : SDL_FPoint{0, 0};
  std::vector<SDL_Vertex>& out = batchVertices_;
  std::vector<int>& indices = batchIndices_;
  out.clear();
  indices.clear();
  SDL_Texture* batchTexture = nullptr;
  std::optional<RectF> batchClip;
  bool open = false;
  // Draws what has been gathered under the clip still set, so it must run before SetClip changes
  // it. The vectors are members and keep their capacity between frames.
  auto flush = [&] {
    if (!indices.empty()) {
      Count(batchTexture);
      SDL_RenderGeometry(renderer_, batchTexture, out.data(), static_cast<int>(out.size()),
                         indices.data(), static_cast<int>(indices.size()));
    }
    out.clear();
    indices.clear();
  };
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  for (std::size_t n = 0; n < commands.size(); ++n) {
    const DrawCommand& c = commands[n];
    // Where the command's pixels are: a page, an upload of its own, or the white block.
    SDL_Texture* tex = white ? white->page : nullptr;
    float ox = 0, oy = 0, pw = 1, ph = 1;
    bool solid = true;
    if (c.texture != nullptr) {
      if (auto at = pages_->Find(*c.texture, regions_[n])) {
        // Texture pixel (u, v) lies at the page's (at + u - region corner).
        const Texture::Region from = c.texture->region(regions_[n]);
        tex = at->page;
        // For a region at x 64 in its image and x 300 on the page, ox is 236, so source x 70 lands
        // on page x 306.
        ox = at->x - static_cast<float>(from.x);
        oy = at->y - static_cast<float>(from.y);
        pw = at->pageWidth;
        ph = at->pageHeight;
        solid = false;
      } else if (SDL_Texture* own = Upload(c.texture)) {
        tex = own;
        pw = static_cast<float>(c.texture->width());
        ph = static_cast<float>(c.texture->height());
        solid = false;
      }
    }
    if (!open || tex != batchTexture || !SameClip(c.clip, batchClip)) {
      flush();
      batchTexture = tex;
      batchClip = c.clip;
      SetClip(c);
      open = true;
    }
    const int base = static_cast<int>(out.size());
    if (c.kind == DrawCommand::Kind::Triangles) {
      const float tw = c.texture != nullptr ? static_cast<float>(c.texture->width()) : 1.f;
      const float th = c.texture != nullptr ? static_cast<float>(c.texture->height()) : 1.f;
      for (int i = 0; i < c.indexCount; ++i) {
        const Vertex& v = verts[idx[c.firstIndex + i]];
        // The coordinates are normalised to the whole image, so they are first scaled to its
        // pixels, then shifted onto the page and divided by the page's size.
        SDL_FPoint uv = solid ? whiteUv : SDL_FPoint{(ox + v.u * tw) / pw, (oy + v.v * th) / ph};
        out.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, ToSdl(v.color), uv});
        indices.push_back(base + i);
      }
      continue;
    }
    float u0 = whiteUv.x, v0 = whiteUv.y, u1 = whiteUv.x, v1 = whiteUv.y;
    float angle = 0;
    if (!solid) {
      // Source rectangles are whole texture pixels, as the per-command path has them.
      const float sx = std::trunc(c.source.x), sy = std::trunc(c.source.y);
      const float sw = std::trunc(c.source.w), sh = std::trunc(c.source.h);
      if (sw <= 0 || sh <= 0) continue;
      u0 = (ox + sx) / pw;
      v0 = (oy + sy) / ph;
      u1 = (ox + sx + sw) / pw;
      v1 = (oy + sy + sh) / ph;
      // Swapping the coordinates mirrors the picture within the same corners. A negative width
      // needs no such step, since it already exchanges the left and right corners.
      if (c.flipX) std::swap(u0, u1);
      if (c.flipY) std::swap(v0, v1);
      angle = c.angle;  // solid rectangles are drawn upright, as by the per-command path
    }
    const SDL_Color color = ToSdl(c.color);
    const RectF d = c.dest;
    SDL_FPoint corners[4] = {
        {d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
    // Turns the corners around the quad's centre. With y pointing down this is clockwise: at 90
    // degrees an offset of (10, 0) becomes (0, 10), from right to below.
    if (angle != 0) {
      const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
      const float rad = angle * 3.14159265358979f / 180.f;
      const float cs = std::cos(rad), sn = std::sin(rad);
      for (SDL_FPoint& p : corners) {
        const float x = p.x - cx, y = p.y - cy;
        p = SDL_FPoint{cx + x * cs - y * sn, cy + x * sn + y * cs};
      }
    }
    out.push_back(SDL_Vertex{corners[0], color, SDL_FPoint{u0, v0}});
    out.push_back(SDL_Vertex{corners[1], color, SDL_FPoint{u1, v0}});
    out.push_back(SDL_Vertex{corners[2], color, SDL_FPoint{u1, v1}});
    out.push_back(SDL_Vertex{corners[3], color, SDL_FPoint{u0, v1}});
    // Two triangles share the diagonal from corner 0 to corner 2. The indices count from base
    // because the batch may already hold other shapes.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  flush();
}

void RenderDevice::Render(const DrawList& list) {
  stats_ = FrameStats{};
  const bool batched = batching_ && pages_;
  if (batched) {
    // Before the frame is begun: placing may draw into the pages.
    ++frames_;
    pages_->NextFrame();
    PlaceNew(list);
    ReleaseWholeImages();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  Rgba8 bg = list.background();
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  stats_.commands = static_cast<int>(list.commands().size());
  // Forgetting the last texture makes the first textured draw of each frame count as a switch.
  lastTexture_ = nullptr;
  if (batched) {
    RenderBatched(list);
  } else {
    for (const DrawCommand& c : list.commands()) {
      SetClip(c);
      if (c.kind == DrawCommand::Kind::Quad) {
        DrawQuad(c);
      } else {
        DrawTriangles(list, c);
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL may still hold queued commands, and SavePng and PixelAt read the surface directly, so the
  // queue is emptied first.
  if (target_ != nullptr) SDL_RenderFlush(renderer_);
  SweepTextures();
}

bool RenderDevice::SavePng(const std::string& path) const {
  if (target_ == nullptr) return false;
  if (IMG_SavePNG(target_, path.c_str()) != 0) {
    log::Warning("cannot write the screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::uint32_t RenderDevice::PixelAt(int x, int y) const {
  if (target_ == nullptr || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return 0;
  // Rows are stepped by pitch, in bytes, because a surface row may be padded.
  const auto* row = static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch;
  Uint32 raw = *reinterpret_cast<const Uint32*>(row + x * 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(raw, target_->format, &r, &g, &b, &a);
  // Red goes in the highest byte and alpha in the lowest: opaque red reads as 0xFF0000FF.
  return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

}  // namespace engine
