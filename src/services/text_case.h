#pragma once
// Upper-casing of UTF-8 texts in the game's three languages: ASCII, the Latin-1 letters of
// German (ä ö ü é ...; ß stays as it is) and Cyrillic (а-я, ё and the rest of the block).

#include <string>
#include <string_view>

namespace triptych {

std::string ToUpperText(std::string_view text);

}  // namespace triptych
