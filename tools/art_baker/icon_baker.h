#pragma once
// The application icon: one SVG rendered into the hicolor theme's fixed sizes, each drawn
// afresh at its own size (sharper than scaling one large PNG down), plus the SVG itself as
// the scalable icon.

#include <filesystem>
#include <string>
#include <vector>

namespace triptych::art {

// The sizes a desktop asks for most (menus, launchers, the task bar, software centres).
const std::vector<int>& IconSizes();

// Writes <out>/<n>x<n>/apps/<name>.png for every size and <out>/scalable/apps/<name>.svg.
// False with the reason in `error` when the SVG cannot be read or rendered or a file cannot
// be written.
bool BakeIcon(const std::filesystem::path& svgFile, const std::string& name,
              const std::filesystem::path& out, std::string* error);

}  // namespace triptych::art
