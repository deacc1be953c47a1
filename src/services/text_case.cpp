// UTF-8 upper-casing for Russian, English and German texts.

#include "services/text_case.h"

#include <cstdint>

namespace triptych {
namespace {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à-þ, not ÷
  if (c >= 0x430 && c <= 0x44F) return c - 32;             // а-я
  if (c >= 0x450 && c <= 0x45F) return c - 80;             // ѐ-џ (ё is 0x451)
  return c;
}

// Decodes one code point at `i` (advancing it); malformed bytes come back as they are.
char32_t Decode(std::string_view s, std::size_t& i, std::size_t& length) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  length = 1;
  if (b0 < 0x80) return b0;
  if ((b0 & 0xE0) == 0xC0 && i + 1 < s.size() &&
      (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
    length = 2;
    return (char32_t(b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
  }
  return 0xFFFFFFFF;  // longer or malformed sequences are copied unchanged
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = Decode(text, i, length);
    if (c == 0xFFFFFFFF) {
      out += text[i];
    } else {
      Encode(UpperOf(c), out);
    }
    i += length;
  }
  return out;
}

}  // namespace triptych
