// What the content's packing costs and saves, each against its baseline in the same run:
//   - the first-start copy of the shipped level files into a fresh data folder, from the
//     content's pack against the same files loose (the content as it shipped them before),
//     the whole copy (every file written through the atomic writer) and the reading alone;
//   - decoding every sprite of the content as baked (zlib level 9, unfiltered rows) against
//     the same pixels written at libpng's defaults (zlib level 6, adaptive row filters).
// Rounds are interleaved and the best of each kept, so load spikes of a busy machine cancel.

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/level_files.h"
#include "platform/io/file_io.h"
#include "platform/io/folder.h"
#include "platform/io/pack_reader.h"
#include "platform/log.h"
#include "startup/packaged_copy.h"

namespace {

namespace fs = std::filesystem;

// Wall time of one call in milliseconds. The steady clock cannot be set back while the body runs,
// so a change of the system time does not distort a round. Whatever the body does is counted, so
// setup such as emptying folders has to stay outside it.
double Ms(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Adds up the regular files of the whole tree below dir; folders themselves count nothing. The
// iterator throws when dir does not exist, so call it only once the folder is known to be there,
// as LevelCopy does after its checks.
std::uintmax_t Bytes(const fs::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

// Runs a complete copy in one go: Begin, then Step until it returns false, then Finish, whose
// result is the answer. The source folder is opened read-only and only the target is writable.
bool Copy(const fs::path& content, const fs::path& data) {
  engine::Folder from(content, engine::Folder::Access::ReadOnly);
  engine::Folder to(data, engine::Folder::Access::ReadWrite);
  triptych::PackagedCopy copy(from, to);
  copy.Begin();
  // The body is empty because Step does the work itself; each call is handed 8 ms, and the loop
  // goes straight on to the next without waiting for a frame.
  while (copy.Step(std::chrono::milliseconds(8))) {
  }
  return copy.Finish();
}

// A decoded image whose rows lie one after another without padding. The stride is not stored:
// EncodeDefault gets it back by dividing the size of pixels by the height, so the two must always
// match.
struct Png {
  png_uint_32 width = 0, height = 0;
  int colourType = 0;
  std::vector<png_byte> pixels;
};

// The whole image as libpng gives it; false for a file libpng refuses.
bool Decode(const fs::path& path, Png& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error handlers were given, so libpng reports an error by jumping back here with a non-zero
  // value. The jump target has to be set before the first call that reads from the file.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.colourType = png_get_color_type(png, info);
  const std::size_t stride = png_get_rowbytes(png, info);
  // The stride comes from libpng and is in bytes: a 100 x 50 image with four 8-bit channels has
  // 400 bytes a row and 20,000 in all. When the caller reuses one Png, the vector keeps its
  // capacity, so a smaller image after a larger one needs no new allocation.
  out.pixels.resize(stride * out.height);
  std::vector<png_bytep> rows(out.height);
  // libpng wants one pointer per row. They point into pixels, which must not be resized until the
  // image has been read.
  for (png_uint_32 y = 0; y < out.height; ++y) rows[y] = &out.pixels[y * stride];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

// The same pixels at libpng's default compression and filters.
bool EncodeDefault(const Png& image, const fs::path& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // The depth is fixed at 8 bits a channel while the colour type is taken from the source. Decode
  // asks libpng for no conversion, so the rows only fit this header when the source had 8-bit
  // channels too.
  png_set_IHDR(png, info, image.width, image.height, 8, image.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Recovers the row length, for example 20,000 / 50 = 400 bytes. The maximum with 1 keeps an
  // image of height 0 from dividing by zero.
  const std::size_t stride = image.pixels.size() / std::max<png_uint_32>(1, image.height);
  std::vector<png_bytep> rows(image.height);
  for (png_uint_32 y = 0; y < image.height; ++y)
    rows[y] = const_cast<png_bytep>(&image.pixels[y * stride]);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what stdio still buffers, so a full disk may show only here; that is why
  // the result of fclose decides the answer.
  return std::fclose(f) == 0;
}

// Mode 0 is the loose files and mode 1 the pack, in the loops and in both arrays. Each round
// measures both modes, one after the other, and keeps the smaller time of each.
void LevelCopy(int rounds) {
  const fs::path packed = TRIPTYCH_ASSETS;  // Data/levels.pack and Version/
  const fs::path loose = TRIPTYCH_LEVELS;   // Data/base{n}.level and Version/
  if (!fs::exists(triptych::LevelFiles::PackOf(packed / "Data")) ||
      !fs::exists(loose / "Data" / "base1.level")) {
    std::printf("level copy: no baked level files (configure with TRIPTYCH_BAKE=ON)\n");
    return;
  }
  const fs::path scratch =
      fs::temp_directory_path() / ("triptych_content_bench_" + std::to_string(::getpid()));
  // The start values are far above any real time in milliseconds, so the first round replaces
  // them.
  double copy[2] = {1e12, 1e12}, read[2] = {1e12, 1e12};
  std::size_t files = 0;
  for (int r = 0; r < rounds; ++r) {
    for (int mode = 0; mode < 2; ++mode) {
      const fs::path content = mode == 0 ? loose : packed;
      // Each copy must start from an empty folder, or files left by the previous mode would be
      // there already. The clearing is done outside the timed calls.
      fs::remove_all(scratch);
      fs::create_directories(scratch);
      bool ok = true;
      copy[mode] = std::min(copy[mode], Ms([&] { ok = Copy(content, scratch); }));
      if (!ok) std::printf("level copy from %s did not finish\n", content.c_str());
      read[mode] = std::min(
          read[mode], Ms([&] {
            if (mode == 1) {
              engine::PackReader pack(triptych::LevelFiles::PackOf(content / "Data"));
              std::size_t n = 0;
              while (pack.Next()) ++n;
              files = n;
            } else {
              // Loose files are numbered from 1 and the first number that cannot be read ends the
              // loop. With files 1 to 3 the fourth read fails and is part of the time. Nothing is
              // counted here; the number of files printed comes from walking the pack.
              for (int n = 1;
                   engine::ReadFile(content / "Data" / triptych::LevelFiles::FileName(n)); ++n) {
              }
            }
          }));
    }
  }
  fs::remove_all(scratch);
  std::printf("first-start copy of %zu level files, best of %d:\n", files, rounds);
  std::printf("  loose files (%7.0f KB):  copy %8.1f ms, reading alone %7.1f ms\n",
              double(Bytes(loose / "Data")) / 1024, copy[0], read[0]);
  std::printf("  pack        (%7.0f KB):  copy %8.1f ms, reading alone %7.1f ms\n",
              double(Bytes(packed / "Data")) / 1024, copy[1], read[1]);
  std::printf("  ratio pack / loose: copy %.2fx, reading alone %.2fx\n", copy[1] / copy[0],
              read[1] / read[0]);
}

void SpriteDecode(int rounds) {
  const fs::path sprites = fs::path(TRIPTYCH_ASSETS) / "sprites";
  const fs::path scratch =
      fs::temp_directory_path() / ("triptych_sprite_bench_" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::vector<std::pair<fs::path, fs::path>> files;  // shipped, at libpng's defaults
  std::uintmax_t shippedBytes = 0, defaultBytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(sprites)) {
    if (!e.is_regular_file() || e.path().extension() != ".png") continue;
    Png image;
    // The name is the count of images accepted so far, so sprites with the same name in different
    // folders do not collide. After a failure the count stays put and the next image overwrites
    // that file.
    const fs::path other = scratch / (std::to_string(files.size()) + ".png");
    // An image that fails either step is left out of both byte totals and of the list, so the
    // sizes and times compare the same set of images.
    if (!Decode(e.path(), image) || !EncodeDefault(image, other)) continue;
    shippedBytes += e.file_size();
    defaultBytes += fs::file_size(other);
    files.emplace_back(e.path(), other);
  }
  if (files.empty()) {
    std::printf("sprite decoding: no baked sprites in %s\n", sprites.c_str());
    return;
  }
  double best[2] = {1e12, 1e12};
  for (int r = 0; r < rounds; ++r) {
    for (int mode = 0; mode < 2; ++mode) {
      // One Png serves all files of a pass, so its buffer grows to the largest image and is then
      // reused. Mode 0 reads the copies at libpng's defaults, mode 1 the shipped files.
      best[mode] = std::min(best[mode], Ms([&] {
                              Png image;
                              for (const auto& [shipped, other] : files)
                                Decode(mode == 0 ? other : shipped, image);
                            }));
    }
  }
  fs::remove_all(scratch);
  std::printf("decoding %zu sprite images, best of %d:\n", files.size(), rounds);
  std::printf("  libpng defaults      (%7.0f KB): %8.1f ms\n", double(defaultBytes) / 1024,
              best[0]);
  std::printf("  as baked, level 9, unfiltered (%7.0f KB): %8.1f ms\n", double(shippedBytes) / 1024,
              best[1]);
  std::printf("  ratio baked / defaults: size %.2fx, decoding %.2fx\n",
              double(shippedBytes) / double(defaultBytes), best[1] / best[0]);
}

}  // namespace

int main() {
  engine::log::SetQuiet(true);
  LevelCopy(3);
  SpriteDecode(5);
  return 0;
}
