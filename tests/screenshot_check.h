#pragma once
// A saved screenshot shows something: a full-size picture of more than a handful of
// colours, no one of them covering nearly all of it (a blank, black or single-colour frame
// fails). Shared by the tests that save pictures of screens. A screen that is mostly one
// flat colour by design (the start-up screen: a title, a spinner and a button on purple)
// may allow its commonest colour a larger share, in percent of the samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "platform/render/texture.h"

namespace triptych::testing {

inline ::testing::AssertionResult ShowsSomething(const std::string& path, int mostPercent = 90) {
  auto png = engine::Texture::Load(path);
  if (png == nullptr) return ::testing::AssertionFailure() << path << " cannot be read";
  if (png->width() != 1080 || png->height() != 1920) {
    return ::testing::AssertionFailure() << path << " is " << png->width() << "x" << png->height();
  }
  std::map<std::uint32_t, int> colours;
  int samples = 0;
  for (int y = 8; y < png->height(); y += 16) {
    for (int x = 8; x < png->width(); x += 16, ++samples) ++colours[png->PixelAt(x, y)];
  }
  int most = 0;
  for (const auto& [colour, n] : colours) most = std::max(most, n);
  if (colours.size() < 8 || most * 100 > samples * mostPercent) {
    return ::testing::AssertionFailure()
           << path << " looks blank: " << colours.size() << " colours, the commonest on " << most
           << " of " << samples << " samples";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace triptych::testing
