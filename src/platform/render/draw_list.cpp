// DrawList: recording of draw commands.
#include "platform/render/draw_list.h"

namespace engine {

void DrawList::Clear(Rgba8 background) {
  background_ = background;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  ambient_ = false;
}

std::optional<RectF> DrawList::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void DrawList::AddQuad(const Texture* texture, RectF source, RectF dest, Rgba8 color, float angle,
                       bool flipX, bool flipY) {
  if (color.a == 0 || dest.w == 0 || dest.h == 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Quad;
  c.texture = texture;
  c.textureId = texture != nullptr ? texture->id() : 0;
  c.source = source;
  c.dest = dest;
  c.angle = angle;
  c.flipX = flipX;
  c.flipY = flipY;
  c.color = color;
  c.clip = CurrentClip();
  c.ambient = ambient_;
  commands_.push_back(c);
}

void DrawList::AddRect(RectF dest, Rgba8 color) { AddQuad(nullptr, {}, dest, color); }

void DrawList::AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = texture;
  c.textureId = texture != nullptr ? texture->id() : 0;
  c.clip = CurrentClip();
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = static_cast<int>(indices.size());
  c.ambient = ambient_;
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
  commands_.push_back(c);
}

namespace {

bool SameRect(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameVertex(const Vertex& a, const Vertex& b) {
  return a.x == b.x && a.y == b.y && a.color == b.color && a.u == b.u && a.v == b.v;
}

// Whether command i draws the same in both lists (whose index lists are equal).
bool SameCommand(const DrawCommand& a, const DrawCommand& b, const std::vector<Vertex>& av,
                 const std::vector<Vertex>& bv, const std::vector<int>& indices) {
  if (a.kind != b.kind || a.textureId != b.textureId || !(a.color == b.color)) return false;
  if (a.clip.has_value() != b.clip.has_value() || (a.clip && !SameRect(*a.clip, *b.clip)))
    return false;
  if (a.kind == DrawCommand::Kind::Triangles) {
    if (a.firstIndex != b.firstIndex || a.indexCount != b.indexCount) return false;
    for (int i = a.firstIndex; i < a.firstIndex + a.indexCount; ++i) {
      const auto v = static_cast<std::size_t>(indices[static_cast<std::size_t>(i)]);
      if (!SameVertex(av[v], bv[v])) return false;
    }
    return true;
  }
  return SameRect(a.source, b.source) && SameRect(a.dest, b.dest) && a.angle == b.angle &&
         a.flipX == b.flipX && a.flipY == b.flipY;
}

}  // namespace

FrameChange DrawList::ChangeFrom(const DrawList& shown) const {
  if (!(background_ == shown.background_) || commands_.size() != shown.commands_.size() ||
      vertices_.size() != shown.vertices_.size() || indices_ != shown.indices_) {
    return FrameChange::Some;
  }
  FrameChange change = FrameChange::None;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const DrawCommand& a = commands_[i];
    const DrawCommand& b = shown.commands_[i];
    if (SameCommand(a, b, vertices_, shown.vertices_, indices_)) continue;
    if (!a.ambient || !b.ambient || a.kind != b.kind) return FrameChange::Some;
    change = FrameChange::AmbientOnly;
  }
  return change;
}

void DrawList::PushClip(RectF rect) {
  if (!clips_.empty()) rect = rect.Intersect(clips_.back());
  clips_.push_back(rect);
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
