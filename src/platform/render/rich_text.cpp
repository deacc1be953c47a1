// Rich text markup parser.
#include "platform/render/rich_text.h"

#include <charconv>

namespace engine {
namespace {

// Turns markup into runs of equally styled text. ParseRichText scans for angle brackets and passes
// plain pieces and tag bodies to a Parser, which keeps a stack of styles: an opening tag pushes a
// changed copy, a closing tag pops it. Whatever is not a valid tag stays in the output as text, so
// bad markup never fails.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An empty colour or size means that no enclosing tag has set one.
struct Style {
  bool bold;
  std::optional<Rgba8> color;
  std::optional<float> size;
};

// stack_ holds the base style plus one entry for each name in open_, so back() is valid even
// outside all tags.
class Parser {
 public:
  explicit Parser(bool bold) { stack_.push_back({bold, std::nullopt, std::nullopt}); }

  void Text(std::string_view piece) {
    if (piece.empty()) return;
    const Style& s = stack_.back();
    // Joins pieces of equal style, so "a < b", which arrives in three pieces, still gives one run.
    if (!runs_.empty() && runs_.back().bold == s.bold && runs_.back().color == s.color &&
        runs_.back().size == s.size) {
      runs_.back().text.append(piece);
    } else {
      runs_.push_back(TextRun{std::string(piece), s.bold, s.color, s.size});
    }
  }

  // Applies a tag's body (without the angle brackets); false when it is not one of ours.
  bool Tag(std::string_view body) {
    if (body == "b") return Push([](Style& s) { s.bold = true; }, "b");
    if (body.starts_with("color=")) {
      auto color = ParseHexColor(body.substr(6));
      if (!color) return false;
      return Push([&](Style& s) { s.color = color; }, "color");
    }
    if (body.starts_with("size=")) {
      std::string_view num = body.substr(5);
      float value = 0;
      auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
      // The whole value must be a number: "12px" is refused, as are 0 and 1001.
      if (ec != std::errc() || end != num.data() + num.size() || value <= 0 || value > 1000)
        return false;
      return Push([&](Style& s) { s.size = value; }, "size");
    }
    if (body == "/b" || body == "/color" || body == "/size") {
      std::string_view name = body.substr(1);
      // Only the innermost open tag can be closed; in "<b><size=20>x</b>" the last tag stays as
      // text.
      if (open_.empty() || open_.back() != name) return false;
      open_.pop_back();
      stack_.pop_back();
      return true;
    }
    return false;
  }

  std::vector<TextRun> Finish() { return std::move(runs_); }

 private:
  template <typename F>
  bool Push(F&& change, std::string_view name) {
    Style s = stack_.back();
    change(s);
    stack_.push_back(s);
    open_.emplace_back(name);
    return true;
  }
  std::vector<Style> stack_;
  std::vector<std::string> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Rgba8> ParseHexColor(std::string_view hex) {
  if (hex.starts_with('#')) hex.remove_prefix(1);
  for (char c : hex) {
    if (HexDigit(c) < 0) return std::nullopt;
  }
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
  };
  if (hex.size() == 3) {
    // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88.
    auto nib = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 17); };
    return Rgba8{nib(0), nib(1), nib(2), 255};
  }
  if (hex.size() == 6) return Rgba8{byte(0), byte(2), byte(4), 255};
  if (hex.size() == 8) return Rgba8{byte(0), byte(2), byte(4), byte(6)};
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, bool bold) {
  Parser parser(bold);
  std::size_t pos = 0;
  while (pos < markup.size()) {
    std::size_t open = markup.find('<', pos);
    if (open == std::string_view::npos) {
      parser.Text(markup.substr(pos));
      break;
    }
    parser.Text(markup.substr(pos, open - pos));
    std::size_t close = markup.find('>', open + 1);
    std::size_t nextOpen = markup.find('<', open + 1);
    // Another opening bracket before the closing one means this one is plain text. Only that
    // character is consumed, so in "1 < 2 <b>" the real tag is still found.
    if (close == std::string_view::npos ||
        (nextOpen != std::string_view::npos && nextOpen < close) ||
        !parser.Tag(markup.substr(open + 1, close - open - 1))) {
      parser.Text(markup.substr(open, 1));
      pos = open + 1;
      continue;
    }
    pos = close + 1;
  }
  return parser.Finish();
}

}  // namespace engine
