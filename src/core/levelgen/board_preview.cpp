// Drawing a stage as SVG.

#include "core/levelgen/board_preview.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace triptych::levelgen {

namespace {

// Builds the SVG text of a stage in painting order: background and title, tiles from the lowest
// drawing layer up, then the tray with its slots. Positions start as grid cells with y upwards and
// are scaled to pixels with y downwards. The stage must be the one the layout was built from, and
// faces needs an entry for each tile, since both are looked up through the tile's number or
// record.
constexpr double kCell = 36;
constexpr double kMargin = 24;

// NULL_ and values outside the enum leave the switch and get the grey at the end.
const char* ColourHex(CardColor c) {
  switch (c) {
    case CardColor::COLORFUL:
      return "#8a7fb8";
    case CardColor::GREEN:
      return "#4caf50";
    case CardColor::PURPLE:
      return "#8e44ad";
    case CardColor::BLUE:
      return "#2e86de";
    case CardColor::ORANGE:
      return "#f39c12";
    case CardColor::YELLOW:
      return "#f1c40f";
    case CardColor::RED:
      return "#e74c3c";
    case CardColor::PINK:
      return "#ff6fa8";
    case CardColor::NULL_:
      break;
  }
  return "#9e9e9e";
}

// Where the deeper tiles of a stack peek out, in cells (x right, y up).
std::pair<double, double> Direction(Type t) {
  switch (t) {
    case Type::BOT:
      return {0, -1};
    case Type::TOP:
      return {0, 1};
    case Type::RIGHT:
      return {1, 0};
    case Type::LEFT:
      return {-1, 0};
    case Type::SIMPLE:
      break;
  }
  return {0, 0};
}

}  // namespace

std::string BoardPreviewSvg(const FullInfo& stage, const BoardLayout& layout,
                            const std::vector<FaceValue>& faces, const std::string& title) {
  const double boardW = std::max(layout.width, 2) * kCell;
  const double boardH = std::max(layout.height, 2) * kCell;
  const double trayY = kMargin * 2 + boardH + kCell;  // room for stacks peeking out below
  const double slot = kCell * 1.2;
  // The wider of board and tray decides: 7 slots of 43.2 need 302.4 pixels, more than the 216 of a
  // 6-cell board, so the picture becomes 350.4 wide.
  const double width = std::max(boardW, layout.capacity * slot) + 2 * kMargin;
  const double height = trayY + slot + kMargin;
  std::string svg;
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\">\n"
                "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff8ec\"/>\n"
                "<text x=\"%.0f\" y=\"18\" font-family=\"DejaVu Sans, sans-serif\" "
                "font-size=\"13\" fill=\"#2d2a3e\">%s</text>\n",
                width, height, width, height, kMargin, title.c_str());
  svg += buf;
  std::vector<int> order(layout.Size());
  std::iota(order.begin(), order.end(), 0);
  // SVG paints later elements over earlier ones, so ascending layers put the covering tiles on
  // top.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return layout.tiles[a].layer < layout.tiles[b].layer; });
  // Nothing counts as removed, so a tile is open only if its coveredBy set is empty, as at the
  // start of play.
  const TileSet none;
  for (int t : order) {
    const ModelTile& m = layout.tiles[t];
    const CardInfo& rec = stage.cards[m.record];
    const int count = std::max(1, rec.count);
    const auto [dx, dy] = Direction(rec.type);
    // The top tile of a stack stays in place and deeper ones slide out: in a stack of 3, height 2
    // shifts by 0, height 1 by 0.2 and the record's own tile by 0.4 cells.
    const double shift = 0.2 * (count - 1 - m.height);
    const double x = kMargin + (m.x + dx * shift) * kCell + 2;
    // Flips y: m.y + 2 is the tile's upper edge in the grid. On a board 6 cells high, an unshifted
    // tile at y = 4 lands at pixel 50 and one at y = 0 at 194.
    const double y = kMargin * 2 + boardH - (m.y + 2 + dy * shift) * kCell + 2;
    const double size = 2 * kCell - 4;
    const FaceValue f = faces[t];
    const bool open = layout.OpenAfter(t, none);
    // The shading string is a temporary, but it lives until the whole call ends, so its c_str() is
    // still valid while snprintf reads it.
    std::snprintf(
        buf, sizeof buf,
        "<g><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"9\" fill=\"#fffdf8\" "
        "stroke=\"#3a2a5a\" stroke-width=\"2\"/>"
        "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\"/>"
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-family=\"DejaVu Sans, "
        "sans-serif\" "
        "font-weight=\"bold\" font-size=\"20\" fill=\"#ffffff\">%d</text>%s</g>\n",
        x, y, size, size, x + size / 2, y + size / 2, size * 0.32, ColourHex(f.color), x + size / 2,
        y + size / 2 + 7, f.index,
        open ? ""
             : (std::string("<rect x=\"") + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                "\" width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) +
                "\" rx=\"9\" fill=\"#2d2a3e\" fill-opacity=\"0.45\"/>")
                   .c_str());
    svg += buf;
  }
  // Centres the tray; when the tray is what set the width, this comes out as kMargin.
  const double trayX = (width - layout.capacity * slot) / 2;
  std::snprintf(buf, sizeof buf,
                "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"10\" "
                "fill=\"#e8d9bf\" stroke=\"#3a2a5a\"/>\n",
                trayX - 4, trayY - 4, layout.capacity * slot + 8, slot + 8);
  svg += buf;
  for (int k = 0; k < layout.capacity; ++k) {
    std::snprintf(
        buf, sizeof buf,
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"6\" fill=\"#f3eef9\"/>\n",
        trayX + k * slot + 3, trayY + 3, slot - 6, slot - 6);
    svg += buf;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace triptych::levelgen
