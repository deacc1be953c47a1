// TexturePages: skyline-packed atlas pages on the renderer, sized and repacked on demand.
#include "platform/render/texture_pages.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>

#include "platform/log.h"

namespace engine {
namespace {

constexpr int kWhiteSize = 4;

// Points the renderer at a texture for a moment and puts its state back afterwards.
class DrawInto {
 public:
  DrawInto(SDL_Renderer* renderer, SDL_Texture* target)
      : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_GetRenderDrawColor(renderer_, &r_, &g_, &b_, &a_);
    SDL_GetRenderDrawBlendMode(renderer_, &blend_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  }
  ~DrawInto() {
    SDL_SetRenderTarget(renderer_, previous_);
    SDL_SetRenderDrawColor(renderer_, r_, g_, b_, a_);
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
  }
  DrawInto(const DrawInto&) = delete;
  DrawInto& operator=(const DrawInto&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
  Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

}  // namespace

TexturePages::TexturePages(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_height > 0) {
    maxHeight_ = std::min(maxHeight_, info.max_texture_height);
  }
  if (SDL_GetRendererInfo(renderer_, &info) == 0 &&
      ((info.max_texture_width > 0 && info.max_texture_width < kPageWidth) ||
       (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0)) {
    maxHeight_ = 0;  // too small a renderer to bother: every texture stays on its own
  }
}

TexturePages::~TexturePages() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool TexturePages::Fits(const Texture& texture, int region) const {
  // Large pictures (full-screen backgrounds) are drawn once a frame; they keep their own
  // upload rather than crowd out the many small images.
  const Texture::Region r = texture.region(region);
  return r.w + 2 * kPadding <= kPageWidth && r.h + 2 * kPadding <= maxHeight_ / 2;
}

// Skyline packing: the rectangle goes where its top edge ends lowest (then leftmost), resting
// on the highest part of the skyline under it.
bool TexturePages::Allocate(Page& page, int w, int h, int& x, int& y) {
  w += 2 * kPadding;
  h += 2 * kPadding;
  if (w > page.width) return false;
  std::vector<Segment>& sky = page.skyline;
  if (sky.empty()) sky.push_back(Segment{0, 0, page.width});
  std::size_t best = sky.size();
  int bestTop = 0, bestX = 0, bestY = 0;
  for (std::size_t i = 0; i < sky.size() && sky[i].x + w <= page.width; ++i) {
    int top = 0;
    for (std::size_t j = i, covered = 0; covered < static_cast<std::size_t>(w); ++j) {
      top = std::max(top, sky[j].y);
      covered += static_cast<std::size_t>(sky[j].width);
    }
    if (top + h > page.height) continue;
    if (best == sky.size() || top + h < bestTop || (top + h == bestTop && sky[i].x < bestX)) {
      best = i;
      bestTop = top + h;
      bestX = sky[i].x;
      bestY = top;
    }
  }
  if (best == sky.size()) return false;
  // The new segment (starting where segment `best` starts) replaces what it covers; the
  // last segment it covers in part keeps the rest.
  std::vector<Segment> next;
  next.reserve(sky.size() + 2);
  for (const Segment& s : sky) {
    if (s.x + s.width <= bestX || s.x >= bestX + w) {
      next.push_back(s);
      continue;
    }
    if (s.x == bestX) next.push_back(Segment{bestX, bestTop, w});
    if (s.x + s.width > bestX + w)
      next.push_back(Segment{bestX + w, s.y, s.x + s.width - bestX - w});
  }
  // Neighbours at one height are one segment.
  sky.clear();
  for (const Segment& s : next) {
    if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().width == s.x) {
      sky.back().width += s.width;
    } else {
      sky.push_back(s);
    }
  }
  x = bestX + kPadding;
  y = bestY + kPadding;
  return true;
}

bool TexturePages::Plan(Page& plan, int height, std::vector<Spot>& spots) {
  plan.width = kPageWidth;
  plan.height = height;
  plan.skyline.clear();
  int x, y;
  if (!Allocate(plan, kWhiteSize, kWhiteSize, x, y)) return false;
  for (Spot& s : spots) {
    if (!Allocate(plan, s.w, s.h, s.x, s.y)) return false;
  }
  return true;
}

int TexturePages::RoomyHeight(Page& plan, std::vector<Spot>& spots) const {
  int height = kStep;
  while (height <= maxHeight_ && !Plan(plan, height, spots)) height += kStep;
  if (height > maxHeight_) return 0;
  // A quarter more, for the images the next frames bring (a screen's parts come in over
  // a few frames), so the page is not repacked again at once.
  const int roomy = std::min(maxHeight_, (height + height / 4 + kStep - 1) / kStep * kStep);
  if (roomy != height) Plan(plan, roomy, spots);
  return roomy;
}

SDL_Texture* TexturePages::NewPageTexture(int height) {
  // A target texture: repacking copies from page to page on the GPU.
  SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                        kPageWidth, height);
  if (page == nullptr) {
    log::Warning(std::string("cannot create a texture page: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
  {
    DrawInto into(renderer_, page);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  // The white block goes up as pixels: a drawn rectangle would cost a software GL one more
  // shader to build before the first frame.
  const std::vector<std::uint32_t> white(kWhiteSize * kWhiteSize, 0xFFFFFFFFu);
  const SDL_Rect at{kPadding, kPadding, kWhiteSize, kWhiteSize};
  SDL_UpdateTexture(page, &at, white.data(), kWhiteSize * 4);
  return page;
}

void TexturePages::Upload(SDL_Texture* page, const Texture& texture, int region, int x, int y) {
  // Pages hold RGBA32 like the textures themselves: the pixels go up as they are.
  const Texture::Pixels pixels = texture.RegionPixels(region);
  if (pixels.first == nullptr) return;
  const Texture::Region from = texture.region(region);
  SDL_Rect r{x, y, from.w, from.h};
  SDL_UpdateTexture(page, &r, pixels.first, pixels.pitch);
}

void TexturePages::Record(const Item& item, int page, const Spot& spot) {
  entries_[Key(*item.texture, item.region)] = Entry{
      item.texture->weak_from_this(), item.region, page, spot.x, spot.y, spot.w, spot.h, frame_};
}

bool TexturePages::Repack(int index, const std::vector<Item>& extra) {
  Page& page = pages_[static_cast<std::size_t>(index)];
  // What stays: copies of textures alive and drawn lately, then the new regions.
  std::vector<Entry> kept;
  for (const auto& [key, e] : entries_) {
    if (e.page == index && !e.alive.expired() && frame_ - e.drawn <= kKeepUndrawnFrames)
      kept.push_back(e);
  }
  std::vector<Spot> spots;
  for (const Entry& e : kept) spots.push_back(Spot{e.w, e.h});
  for (const Item& item : extra) {
    const Texture::Region r = item.texture->region(item.region);
    spots.push_back(Spot{r.w, r.h});
  }
  std::vector<std::size_t> order(spots.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return spots[a].h > spots[b].h; });
  std::vector<Spot> sorted;
  for (std::size_t i : order) sorted.push_back(spots[i]);
  Page plan;
  const int height = RoomyHeight(plan, sorted);
  if (height == 0) return false;
  SDL_Texture* fresh = NewPageTexture(height);
  if (fresh == nullptr) return false;
  for (std::size_t n = 0; n < order.size(); ++n) spots[order[n]] = sorted[n];
  {
    DrawInto into(renderer_, fresh);
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeNearest);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const Entry& e = kept[i];
      const SDL_Rect from{e.x, e.y, e.w, e.h};
      const SDL_Rect to{spots[i].x, spots[i].y, e.w, e.h};
      SDL_RenderCopy(renderer_, page.texture, &from, &to);
    }
  }
  SDL_DestroyTexture(page.texture);
  plan.texture = fresh;
  page = std::move(plan);
  std::erase_if(entries_, [index](const auto& kv) { return kv.second.page == index; });
  for (std::size_t i = 0; i < kept.size(); ++i) {
    Entry e = kept[i];
    e.x = spots[i].x;
    e.y = spots[i].y;
    if (auto t = e.alive.lock()) entries_[Key(*t, e.region)] = e;
  }
  for (std::size_t i = 0; i < extra.size(); ++i) {
    const Spot& s = spots[kept.size() + i];
    Upload(page.texture, *extra[i].texture, extra[i].region, s.x, s.y);
    Record(extra[i], index, s);
  }
  ++repacks_;
  return true;
}

bool TexturePages::NewPage(const std::vector<Item>& items) {
  std::vector<Spot> spots;
  for (const Item& item : items) {
    const Texture::Region r = item.texture->region(item.region);
    spots.push_back(Spot{r.w, r.h});
  }
  Page plan;
  const int height = RoomyHeight(plan, spots);
  if (height == 0) return false;
  plan.texture = NewPageTexture(height);
  if (plan.texture == nullptr) return false;
  pages_.push_back(std::move(plan));
  const int index = static_cast<int>(pages_.size()) - 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Upload(pages_.back().texture, *items[i].texture, items[i].region, spots[i].x, spots[i].y);
    Record(items[i], index, spots[i]);
  }
  return true;
}

int TexturePages::Place(std::vector<Item> items) {
  std::erase_if(items, [this](const Item& item) {
    return item.texture == nullptr || entries_.count(Key(*item.texture, item.region)) != 0 ||
           !Fits(*item.texture, item.region);
  });
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const std::uint64_t ka = Key(*a.texture, a.region), kb = Key(*b.texture, b.region);
    const int ha = a.texture->region(a.region).h, hb = b.texture->region(b.region).h;
    return ha != hb ? ha > hb : ka < kb;
  });
  items.erase(std::unique(items.begin(), items.end(),
                          [](const Item& a, const Item& b) {
                            return a.texture == b.texture && a.region == b.region;
                          }),
              items.end());
  int placed = 0;
  std::vector<Item> pending;
  for (const Item& item : items) {
    const Texture::Region r = item.texture->region(item.region);
    bool done = false;
    for (std::size_t i = 0; i < pages_.size() && !done; ++i) {
      Spot s{r.w, r.h};
      if (Allocate(pages_[i], r.w, r.h, s.x, s.y)) {
        Upload(pages_[i].texture, *item.texture, item.region, s.x, s.y);
        Record(item, static_cast<int>(i), s);
        done = true;
      }
    }
    if (done) {
      ++placed;
    } else {
      pending.push_back(item);
    }
  }
  if (pending.empty()) return placed;
  // Full: the last page is repacked without what is gone or undrawn, or a page is added;
  // failing both, the regions go one by one into whatever room is left.
  if (!pages_.empty() && Repack(static_cast<int>(pages_.size()) - 1, pending))
    return placed + static_cast<int>(pending.size());
  if (static_cast<int>(pages_.size()) < kMaxPages && NewPage(pending))
    return placed + static_cast<int>(pending.size());
  if (pending.size() > 1) {
    for (const Item& item : pending) placed += Place(std::vector<Item>{item});
  }
  return placed;
}

bool TexturePages::Place(const Texture& texture, int region) {
  if (entries_.count(Key(texture, region)) != 0) return true;
  return Place(std::vector<Item>{Item{&texture, region}}) == 1;
}

std::optional<TexturePages::Placement> TexturePages::Find(const Texture& texture,
                                                          int region) const {
  auto it = entries_.find(Key(texture, region));
  if (it == entries_.end()) return std::nullopt;
  it->second.drawn = frame_;
  const Page& p = pages_[static_cast<std::size_t>(it->second.page)];
  return Placement{p.texture, float(it->second.x), float(it->second.y), float(p.width),
                   float(p.height)};
}

std::optional<TexturePages::Placement> TexturePages::White() const {
  if (pages_.empty()) return std::nullopt;
  const Page& p = pages_.front();
  float c = kPadding + kWhiteSize / 2.f;
  return Placement{p.texture, c, c, float(p.width), float(p.height)};
}

void TexturePages::Sweep() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.alive.expired(); });
}

std::size_t TexturePages::bytes() const {
  std::size_t total = 0;
  for (const Page& p : pages_) total += std::size_t(p.width) * std::size_t(p.height) * 4;
  return total;
}

}  // namespace engine
