#pragma once
// Atlas pages built at run time on one GPU renderer: every image small enough (the frames
// of baked atlases that are drawn, rasterised texts, sprites made in code) is copied into a
// shared page, so that draws of different images can go out in one geometry call with no
// texture switch. Of an atlas only the frames drawn are copied, each on its own: a page holds
// what the screens show, not every frame of every atlas they touch.
// A page starts 1024 rows high and grows by as much up to the renderer's limit; when it is full,
// the copies of textures that are gone are dropped and the rest packed anew; past the last
// page a texture simply keeps an upload of its own. Each page has a small white block that
// solid colours are drawn from, so they batch with images too.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TexturePages {
 public:
  // Where a texture's pixels lie: its page and the top-left corner of its copy.
  struct Placement {
    SDL_Texture* page = nullptr;
    float x = 0, y = 0;
    float pageWidth = 1, pageHeight = 1;
  };

  explicit TexturePages(SDL_Renderer* renderer);
  ~TexturePages();
  TexturePages(const TexturePages&) = delete;
  TexturePages& operator=(const TexturePages&) = delete;

  // Copies the texture's region (-1: the whole texture) into a page on first use; the
  // placement is the page position of the region's top-left corner. Placements found
  // earlier in a frame may move when a page is repacked, so look them up again with Find
  // before drawing.
  bool Place(const Texture& texture, int region = -1);
  std::optional<Placement> Find(const Texture& texture, int region = -1) const;
  // The centre of the white block of the first page (for solid colours); nullopt while
  // there is no page.
  std::optional<Placement> White() const;
  // Drops the copies of textures that are gone (their space is reused at the next repack).
  void Sweep();

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int repackCount() const { return repacks_; }

  static constexpr int kPadding = 2;  // transparent pixels around every copy
  static constexpr int kPageWidth = 2048;
  static constexpr int kMaxPages = 3;

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<Shelf> shelves;
    int bottom = 0;  // first free row below the shelves
  };
  struct Entry {
    std::weak_ptr<const Texture> alive;
    int region = -1;
    int page = 0;
    int x = 0, y = 0;
  };
  struct Item {  // a region to pack
    const Texture* texture = nullptr;
    int region = -1;
  };
  static std::uint64_t Key(const Texture& texture, int region) {
    return (texture.id() << 16) | static_cast<std::uint64_t>(region + 1);
  }
  bool CreatePage(int height);
  bool Allocate(Page& page, int w, int h, int& x, int& y);
  void Upload(Page& page, const Texture& texture, int region, int x, int y);
  void Clear(Page& page);
  // Packs the textures still alive on this page (plus `extra`) into a page of the given
  // height; false when they do not all fit (the page is then left as it was).
  bool Repack(int pageIndex, int height, Item extra);
  bool Fits(const Texture& texture, int region) const;

  SDL_Renderer* renderer_;
  int maxHeight_ = 4096;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  int repacks_ = 0;
};

}  // namespace engine
