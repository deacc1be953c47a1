// Icon baking: renders the icon SVG once per hicolor size.
#include "icon_baker.h"

#include <fstream>
#include <sstream>

#include "svg_render.h"

namespace triptych::art {

namespace fs = std::filesystem;

// Turns one SVG into a hicolor icon tree: BakeIcon reads the file once, renders that text anew for
// each size listed here, then copies the source as the scalable icon. It stops at the first
// failure, leaving the sizes already written in place.
const std::vector<int>& IconSizes() {
  static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

bool BakeIcon(const fs::path& svgFile, const std::string& name, const fs::path& out,
              std::string* error) {
  std::ifstream in(svgFile, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + svgFile.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();

  std::error_code ec;
  for (int size : IconSizes()) {
    const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    // The result is not tested here; a folder that could not be made shows up as a failed WritePng
    // below.
    fs::create_directories(dir, ec);
    std::string why;
    std::optional<Image> image = RenderSvg(svg, size, size, &why);
    if (!image) {
      if (error) *error = svgFile.string() + ": " + why;
      return false;
    }
    if (!image->WritePng((dir / (name + ".png")).string())) {
      if (error) *error = "cannot write the " + std::to_string(size) + " px icon";
      return false;
    }
  }
  const fs::path scalable = out / "scalable" / "apps";
  fs::create_directories(scalable, ec);
  // copy_file sets `ec` anew, so the test below speaks for the copy alone.
  fs::copy_file(svgFile, scalable / (name + ".svg"), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    if (error) *error = "cannot copy the scalable icon: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace triptych::art
