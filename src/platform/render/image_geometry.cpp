// Image geometry: quads, nine slices, rounded rectangles and radial fans.
#include "platform/render/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Turns an ImageShape into draw commands. EmitImage drops invisible shapes, fits the rect to the
// sprite's aspect if asked, then branches on the fill method. Plain and straight fills go through
// EmitBody, which picks a quad, nine slices or a rounded rectangle; a straight fill runs it under
// a clip from FilledRect, while a radial fill builds its own triangle fan.
constexpr float kPi = std::numbers::pi_v<float>;

RectF FullSource(const ImageShape& s) { return s.sprite != nullptr ? s.sprite->rect : RectF{}; }

const Texture* TextureOf(const ImageShape& s) {
  return s.sprite != nullptr ? s.sprite->texture.get() : nullptr;
}

void EmitNineSlice(DrawList& list, const ImageShape& s, RectF r) {
  const Sprite& sp = *s.sprite;
  float l = sp.borderLeft, t = sp.borderTop, rr = sp.borderRight, b = sp.borderBottom;
  // Borders shrink together when the rect is smaller than they are.
  float kx = (l + rr) > r.w ? r.w / (l + rr) : 1.f;
  float ky = (t + b) > r.h ? r.h / (t + b) : 1.f;
  // One factor for both axes keeps the corners in proportion. Left and right borders of 20 in a
  // rect 30 wide give 30 / 40 = 0.75, so if the height fits, each side is 15 wide and the middle
  // column vanishes.
  float k = std::min(kx, ky);
  float dx[4] = {r.x, r.x + l * k, r.x + r.w - rr * k, r.x + r.w};
  float dy[4] = {r.y, r.y + t * k, r.y + r.h - b * k, r.y + r.h};
  RectF src = sp.rect;
  // The source is cut at the full borders; only the destination shrinks.
  float sx[4] = {src.x, src.x + l, src.x + src.w - rr, src.x + src.w};
  float sy[4] = {src.y, src.y + t, src.y + src.h - b, src.y + src.h};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      RectF d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      RectF so{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      // A missing border or a squeezed-out middle gives cells of no size, which are skipped.
      if (d.w > 0 && d.h > 0 && so.w > 0 && so.h > 0)
        list.AddQuad(sp.texture.get(), so, d, s.color);
    }
  }
}

void EmitRounded(DrawList& list, const ImageShape& s, RectF r) {
  // Capped at half the shorter side: 200 x 60 with a radius of 50 gets 30 and becomes a pill.
  float radius = std::min({s.cornerRadius, r.w / 2, r.h / 2});
  constexpr int kSegments = 8;
  std::vector<Vertex> v;
  v.push_back(Vertex{r.x + r.w / 2, r.y + r.h / 2, s.color, 0, 0});
  // Corner centres clockwise from top-right, each arc sweeping a quarter turn.
  const float cx[4] = {r.x + r.w - radius, r.x + r.w - radius, r.x + radius, r.x + radius};
  const float cy[4] = {r.y + radius, r.y + r.h - radius, r.y + r.h - radius, r.y + radius};
  for (int c = 0; c < 4; ++c) {
    // With y down, -90 degrees points up, so the first arc runs from the top edge to the right
    // edge.
    float start = -kPi / 2 + float(c) * kPi / 2;
    for (int i = 0; i <= kSegments; ++i) {
      float a = start + (kPi / 2) * float(i) / float(kSegments);
      Vertex p{cx[c] + radius * std::cos(a), cy[c] + radius * std::sin(a), s.color, 0, 0};
      // Where arcs meet (a pill or a circle) skip the repeated point: a zero-width
      // triangle would blend its edge twice.
      if (v.size() > 1 && std::abs(v.back().x - p.x) < 0.01f && std::abs(v.back().y - p.y) < 0.01f)
        continue;
      v.push_back(p);
    }
  }
  // The last arc can end on the first rim point, v[1] (v[0] is the centre), as in a circle. The
  // closing triangle already joins them.
  if (v.size() > 2 && std::abs(v.back().x - v[1].x) < 0.01f &&
      std::abs(v.back().y - v[1].y) < 0.01f)
    v.pop_back();
  std::vector<int> idx;
  int n = static_cast<int>(v.size()) - 1;
  for (int i = 1; i <= n; ++i) {
    // i % n + 1 is the next rim point. With n = 32, point 32 is followed by 1, which closes the
    // outline without touching the centre at 0.
    idx.insert(idx.end(), {0, i, i % n + 1});
  }
  list.AddTriangles(nullptr, v, idx);
}

// A fan from the centre over the swept part of the rect, exact because the boundary is
// straight between corners.
void EmitRadial(DrawList& list, const ImageShape& s, RectF r) {
  float amount = std::clamp(s.fillAmount, 0.f, 1.f);
  if (amount <= 0) return;
  float sweep = amount * 2 * kPi;
  float hw = r.w / 2, hh = r.h / 2;
  float cxp = r.x + hw, cyp = r.y + hh;
  std::vector<float> angles{0.f, sweep};
  // The width goes first because the angle is measured from the vertical. In a square the corners
  // lie at 45, 135, 225 and 315 degrees, so a half fill picks up the first two.
  float corner = std::atan2(hw, hh);  // angle from 12 o'clock to the top-right corner
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) {
    if (a > 0 && a < sweep) angles.push_back(a);
  }
  // The corners were appended after the end angle, and the fan needs its rim points in sweep
  // order.
  std::sort(angles.begin(), angles.end());
  RectF src = FullSource(s);
  const Texture* tex = TextureOf(s);
  float tw = tex != nullptr ? static_cast<float>(tex->width()) : 1.f;
  float th = tex != nullptr ? static_cast<float>(tex->height()) : 1.f;
  auto vertexAt = [&](float px, float py) {
    float fx = (px - r.x) / r.w, fy = (py - r.y) / r.h;
    return Vertex{px, py, s.color, (src.x + fx * src.w) / tw, (src.y + fy * src.h) / th};
  };
  std::vector<Vertex> v{vertexAt(cxp, cyp)};
  for (float a : angles) {
    float dxv = std::sin(a), dyv = -std::cos(a);
    // Mirroring x reverses the direction; the corner angles still hold because the rect is
    // symmetric about its centre.
    if (!s.fillClockwise) dxv = -dxv;
    // The ray stops at whichever side it meets first. Straight up, dxv is 0, so its distance
    // becomes 1e9 and hh wins without a division by zero.
    float t = std::min(std::abs(dxv) > 1e-6f ? hw / std::abs(dxv) : 1e9f,
                       std::abs(dyv) > 1e-6f ? hh / std::abs(dyv) : 1e9f);
    v.push_back(vertexAt(cxp + dxv * t, cyp + dyv * t));
  }
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  list.AddTriangles(tex, v, idx);
}

void EmitBody(DrawList& list, const ImageShape& s, RectF r) {
  if (s.sprite == nullptr) {
    if (s.cornerRadius > 0) {
      EmitRounded(list, s, r);
    } else {
      list.AddQuad(nullptr, {}, r, s.color, s.angle);
    }
    return;
  }
  // Slicing stretches the middle unevenly, so a shape that keeps its aspect is drawn as one scaled
  // quad even if its sprite has borders.
  if (s.sprite->Sliced() && !s.preserveAspect) {
    EmitNineSlice(list, s, r);
    return;
  }
  list.AddQuad(s.sprite->texture.get(), s.sprite->rect, r, s.color, s.angle);
}

}  // namespace

RectF AspectRect(RectF rect, float spriteWidth, float spriteHeight) {
  if (spriteWidth <= 0 || spriteHeight <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
  // The smaller ratio fits both ways: a 100 x 50 sprite in a 200 x 200 rect gets min(2, 4) = 2, so
  // it is 200 x 100 and sits 50 down.
  float k = std::min(rect.w / spriteWidth, rect.h / spriteHeight);
  float w = spriteWidth * k, h = spriteHeight * k;
  return RectF{rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

RectF FilledRect(const ImageShape& s) {
  RectF r = s.rect;
  float a = std::clamp(s.fillAmount, 0.f, 1.f);
  switch (s.fillMethod) {
    case FillMethod::Horizontal:
      // The shift needs the full width, so it precedes the scaling. From x 0, width 200 and amount
      // 0.25 give x 150 and width 50.
      if (s.fillOrigin == FillOrigin::Right) r.x += r.w * (1 - a);
      r.w *= a;
      break;
    case FillMethod::Vertical:
      if (s.fillOrigin != FillOrigin::Top) r.y += r.h * (1 - a);  // grows up from the bottom
      r.h *= a;
      break;
    default:
      break;
  }
  return r;
}

void EmitImage(DrawList& list, const ImageShape& shape) {
  if (shape.color.a == 0 || shape.rect.Empty()) return;
  ImageShape s = shape;
  if (s.preserveAspect && s.sprite != nullptr)
    s.rect = AspectRect(s.rect, s.sprite->width(), s.sprite->height());
  switch (s.fillMethod) {
    case FillMethod::None:
      EmitBody(list, s, s.rect);
      break;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      ImageShape clipped = s;
      clipped.rect = FilledRect(s);
      // Leaving before the push keeps PushClip and PopClip paired.
      if (clipped.rect.Empty()) return;
      list.PushClip(clipped.rect);
      // Drawn at full size and cut by the clip, so a half-filled bar shows half its picture
      // instead of a squeezed whole.
      EmitBody(list, s, s.rect);
      list.PopClip();
      break;
    }
    case FillMethod::Radial360:
      EmitRadial(list, s, s.rect);
      break;
  }
}

}  // namespace engine
