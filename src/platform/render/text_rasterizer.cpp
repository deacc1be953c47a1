// TextRasterizer: SDL_ttf behind rich text layout and compositing.
#include "platform/render/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/render/rich_text.h"

namespace engine {
namespace {

// Lays out styled text and paints it into a single texture. Rasterize first consults a cache keyed
// by the request, then cuts the runs into tokens, fills lines with pieces, wraps them where a
// width is set, and finally draws the pieces onto one canvas. The cache holds weak references, so
// it does not keep a texture alive by itself. Fonts, in contrast, stay open until the rasterizer
// is destroyed, and SDL_ttf is started on first need.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Rounds to whole pixels within 1 to 600, so 41.6 becomes 42 and a zero or negative size becomes
// 1. Key and Rasterize both use it and thus agree on the size.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 600); }

// One same-styled piece of one line.
struct Piece {
  std::string text;
  // Both fonts are borrowed from the rasterizer's font table and not owned here; outline is null
  // when none is wanted.
  TTF_Font* font = nullptr;
  TTF_Font* outline = nullptr;
  Rgba8 color;
  int width = 0;
  // Offset from the line's left edge, final only once all merging is done.
  int x = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  // Ascent and height are the maxima over the fonts used in the line.
  int ascent = 0;
  int height = 0;
};

// Non-premultiplied "over" so transparent edges keep their colour.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
  // After conversion a pixel is four bytes in R, G, B, A order, which the indexing below relies
  // on. The copy is freed at the end; src stays with the caller.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (s == nullptr) return;
  for (int y = 0; y < s->h; ++y) {
    int dy = oy + y;
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    auto* drow = static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch;
    for (int x = 0; x < s->w; ++x) {
      int dx = ox + x;
      if (dx < 0 || dx >= dst->w) continue;
      std::uint8_t* sp = srow + x * 4;
      std::uint8_t* dp = drow + dx * 4;
      float sa = sp[3] / 255.f;
      // Skipping clear pixels also keeps oa above zero for the division below.
      if (sa <= 0) continue;
      float da = dp[3] / 255.f;
      // With both alphas at 0.5, oa is 0.75, and a channel of 200 over 100 becomes (100 + 25) /
      // 0.75, about 167.
      float oa = sa + da * (1 - sa);
      for (int c = 0; c < 3; ++c) {
        dp[c] = static_cast<std::uint8_t>(std::lround((sp[c] * sa + dp[c] * da * (1 - sa)) / oa));
      }
      dp[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
  }
  SDL_FreeSurface(s);
}

}  // namespace

std::string TextRequest::Key() const {
  auto c = [](Rgba8 v) {
    return std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b) + "," +
           std::to_string(v.a);
  };
  // The free text comes last, so a separator inside it cannot be mistaken for a field border.
  return std::to_string(PixelSize(fontSize)) + "|" + c(color) + "|" + (bold ? "b" : "") +
         (richText ? "r" : "") + "|" + c(outlineColor) + "|" +
         std::to_string(std::lround(outlineWidth)) + "|" + std::to_string(static_cast<int>(align)) +
         "|" + std::to_string(std::lround(wrapWidth)) + "|" + text;
}

TextRasterizer::TextRasterizer() = default;

TextRasterizer::~TextRasterizer() {
  // Fonts have to be closed before TTF_Quit. Failed opens are stored as null and skipped.
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (initialised_) TTF_Quit();
}

TextRasterizer& TextRasterizer::Shared() {
  static TextRasterizer shared;
  return shared;
}

bool TextRasterizer::Ready() {
  if (initialised_) return true;
  // A failed start is remembered, so it is neither retried nor logged again.
  if (failed_) return false;
  if (TTF_Init() != 0) {
    log::Warning(std::string("cannot start the font engine: ") + TTF_GetError());
    failed_ = true;
    return false;
  }
  initialised_ = true;
  return true;
}

TTF_Font* TextRasterizer::Font(int size, bool bold, int outline) {
  if (!Ready()) return nullptr;
  // The outline is a setting of the font object itself, so an outlined font needs its own handle
  // and its own key.
  auto key = std::make_tuple(size, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, size);
  if (font == nullptr) {
    log::Warning(std::string("cannot open the font ") + (bold ? kBoldFont : kRegularFont) + ": " +
                 TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  // A null is stored as well, so a font that cannot be opened is tried and logged once per key.
  fonts_[key] = font;
  return font;
}

struct TextRasterizer::Laid {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int outline = 0;
};

namespace {

// Splits a run into words, spaces and line breaks, keeping the pieces of one style together.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(std::move(cur));
    cur.clear();
  };
  for (char ch : text) {
    if (ch == '\n') {
      flush();
      out.emplace_back("\n");
    } else if (ch == ' ') {
      // A change between space and non-space closes the current token: "a  b" gives "a", two
      // spaces as one token, and "b".
      if (!cur.empty() && cur.back() != ' ') flush();
      cur.push_back(ch);
    } else {
      if (!cur.empty() && cur.back() == ' ') flush();
      cur.push_back(ch);
    }
  }
  flush();
  return out;
}

int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (font == nullptr || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

// Text that yields no texture measures 0 by 0. Otherwise the size includes the outline margins
// and, when wrapping, is at least the wrap width up to the texture limit.
std::pair<float, float> TextRasterizer::Measure(const TextRequest& request) {
  // Layout is cheap next to rasterising; reuse the same path.
  auto texture = Rasterize(request);
  if (!texture) return {0.f, 0.f};
  return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

std::shared_ptr<Texture> TextRasterizer::Rasterize(const TextRequest& request) {
  if (request.text.empty()) return nullptr;
  std::string key = request.Key();
  if (auto it = cache_.find(key); it != cache_.end()) {
    // An expired entry falls through and is overwritten at the end.
    if (auto alive = it->second.lock()) return alive;
  }
  if (!Ready()) return nullptr;

  int outline = std::max(0, static_cast<int>(std::lround(request.outlineWidth)));
  std::vector<TextRun> runs =
      request.richText ? ParseRichText(request.text, request.bold)
                       : std::vector<TextRun>{TextRun{request.text, request.bold, {}, {}}};
  Laid laid;
  laid.outline = outline;
  laid.lines.emplace_back();
  // The outline needs room on both sides: a wrap width of 200 with outline 2 leaves 196 for the
  // glyphs. Zero or less turns wrapping off.
  int maxWidth = request.wrapWidth > 0 ? static_cast<int>(request.wrapWidth) - 2 * outline : 0;
  auto lineMetrics = [&](Line& line, TTF_Font* font) {
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    line.height = std::max(line.height, TTF_FontLineSkip(font));
  };
  for (const TextRun& run : runs) {
    int size = PixelSize(run.size.value_or(request.fontSize));
    TTF_Font* font = Font(size, run.bold, 0);
    // One font that cannot be had gives up the whole text rather than leaving a gap.
    if (font == nullptr) return nullptr;
    TTF_Font* outlineFont = outline > 0 ? Font(size, run.bold, outline) : nullptr;
    Rgba8 color = run.color.value_or(request.color);
    for (std::string& token : Tokens(run.text)) {
      Line* line = &laid.lines.back();
      if (token == "\n") {
        // This gives an empty line the height of the font its break is written in.
        lineMetrics(*line, font);
        laid.lines.emplace_back();
        continue;
      }
      int w = TextWidth(font, token);
      bool space = token.front() == ' ';
      // With 100 available, 80 used and a word of 30, the word moves to a new line. A word wider
      // than the limit is not split; it gets a line to itself.
      if (maxWidth > 0 && !space && line->width + w > maxWidth && line->width > 0) {
        // Trailing spaces do not count towards the line's width.
        while (!line->pieces.empty() && line->pieces.back().text.back() == ' ') {
          Piece& last = line->pieces.back();
          // A merged piece may hold words and trailing spaces: it is cut and measured again. A
          // piece of nothing but spaces is dropped, and the loop looks at the one before it.
          std::size_t keep = last.text.find_last_not_of(' ');
          line->width -= last.width;
          if (keep == std::string::npos) {
            line->pieces.pop_back();
          } else {
            last.text.resize(keep + 1);
            last.width = TextWidth(last.font, last.text);
            line->width += last.width;
            break;
          }
        }
        laid.lines.emplace_back();
        // Adding a line may move the vector's storage, so the pointer has to be taken anew.
        line = &laid.lines.back();
      }
      // With wrapping on, spaces that would open a line other than the first are dropped.
      if (space && line->width == 0 && laid.lines.size() > 1 && maxWidth > 0) continue;
      lineMetrics(*line, font);
      // Comparing handles is enough, because Font returns the same one for the same size and
      // weight. The joined text is measured as a whole instead of adding up the parts.
      if (!line->pieces.empty() && line->pieces.back().font == font &&
          line->pieces.back().color == color) {
        Piece& last = line->pieces.back();
        last.text += token;
        line->width -= last.width;
        last.width = TextWidth(font, last.text);
        line->width += last.width;
      } else {
        line->pieces.push_back(Piece{token, font, outlineFont, color, w, line->width});
        line->width += w;
      }
    }
  }
  // Recompute piece offsets after merging, then the block's size.
  TTF_Font* baseFont = Font(PixelSize(request.fontSize), request.bold, 0);
  for (Line& line : laid.lines) {
    int x = 0;
    for (Piece& p : line.pieces) {
      p.x = x;
      x += p.width;
    }
    line.width = x;
    // A line that received no token, such as the one after a final break, takes the base font's
    // metrics.
    if (line.height == 0 && baseFont != nullptr) {
      line.height = TTF_FontLineSkip(baseFont);
      line.ascent = TTF_FontAscent(baseFont);
    }
    laid.width = std::max(laid.width, line.width);
    laid.height += line.height;
  }
  int texWidth = laid.width + 2 * outline;
  int texHeight = laid.height + 2 * outline;
  // The texture spans the full wrap width, so centring and right alignment refer to that width and
  // not to the longest line.
  if (request.wrapWidth > 0) texWidth = std::max(texWidth, static_cast<int>(request.wrapWidth));
  if (laid.width == 0 || texHeight <= 0) return nullptr;
  texWidth = std::min(texWidth, 8192);
  texHeight = std::min(texHeight, 8192);

  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, texWidth, texHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (canvas == nullptr) return nullptr;
  // BlendOver reads what is already there, so the canvas has to start fully transparent.
  SDL_FillRect(canvas, nullptr, 0);
  int y = outline;
  for (const Line& line : laid.lines) {
    int inner = texWidth - 2 * outline;
    int left = outline;
    if (request.align == HorizontalAlign::Center) left += (inner - line.width) / 2;
    if (request.align == HorizontalAlign::Right) left += inner - line.width;
    for (const Piece& p : line.pieces) {
      // Puts mixed sizes on one baseline: in a line of ascent 40, a piece of ascent 30 starts 10
      // lower.
      int top = y + line.ascent - TTF_FontAscent(p.font);
      if (p.outline != nullptr) {
        Rgba8 oc = request.outlineColor;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(p.outline, p.text.c_str(),
                                                    SDL_Color{oc.r, oc.g, oc.b, oc.a})) {
          // The outlined rendering is larger by the outline on each side; shifting it back by that
          // much puts it evenly behind the fill drawn next.
          BlendOver(canvas, s, left + p.x - outline, top - outline);
          SDL_FreeSurface(s);
        }
      }
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(
              p.font, p.text.c_str(), SDL_Color{p.color.r, p.color.g, p.color.b, p.color.a})) {
        BlendOver(canvas, s, left + p.x, top);
        SDL_FreeSurface(s);
      }
    }
    y += line.height;
  }
  auto texture = Texture::Adopt(canvas);
  ++rasterized_;
  // Past 512 entries the dead ones are swept out; entries still in use stay, whatever their
  // number.
  if (cache_.size() > 512) std::erase_if(cache_, [](auto& kv) { return kv.second.expired(); });
  cache_[key] = texture;
  return texture;
}

}  // namespace engine
