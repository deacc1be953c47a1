// Rich text markup: tags change style, anything malformed stays visible as text.
#include "platform/render/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Feeds markup strings to ParseRichText and compares the whole list of runs with the expected one,
// then checks ParseHexColor by itself. Each MarkupCase becomes a test of its own through
// RichTextCases, so one failing string does not hide the others. After the text, an expected run
// gives bold, colour and size, with {} where no tag set the colour or size.
struct MarkupCase {
  const char* markup;
  std::vector<TextRun> runs;
};

const Rgba8 kRed{255, 0, 0, 255};

class RichTextCases : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextCases, ParsesIntoRuns) {
  EXPECT_EQ(ParseRichText(GetParam().markup), GetParam().runs) << GetParam().markup;
}

// In "<b>x</color>" the open bold tag still applies, while the closing tag that matches nothing
// joins the text, giving one bold run. Empty markup gives no runs at all, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextCases,
    ::testing::Values(MarkupCase{"plain", {{"plain", false, {}, {}}}},
                      MarkupCase{
                          "a <b>bold</b> c",
                          {{"a ", false, {}, {}}, {"bold", true, {}, {}}, {" c", false, {}, {}}}},
                      MarkupCase{"<color=#FF0000>x<size=60>y</size></color>",
                                 {{"x", false, kRed, {}}, {"y", false, kRed, 60.f}}},
                      // Unknown, unclosed, mismatched and malformed tags are kept as text.
                      MarkupCase{"<i>x</i>", {{"<i>x</i>", false, {}, {}}}},
                      MarkupCase{"1 < 2 > 0", {{"1 < 2 > 0", false, {}, {}}}},
                      MarkupCase{"<b>x</color>", {{"x</color>", true, {}, {}}}},
                      MarkupCase{"<color=#GG0000>x", {{"<color=#GG0000>x", false, {}, {}}}},
                      MarkupCase{"<size=-3>x", {{"<size=-3>x", false, {}, {}}}},
                      MarkupCase{"<b", {{"<b", false, {}, {}}}}, MarkupCase{"", {}}));

TEST(HexColor, AcceptsShortLongAndAlphaForms) {
  EXPECT_EQ(ParseHexColor("#43B581"), (Rgba8{0x43, 0xB5, 0x81, 255}));
  // In the short form each digit is doubled, so f becomes ff, which is 255.
  EXPECT_EQ(ParseHexColor("#fff"), (Rgba8{255, 255, 255, 255}));
  // The leading # is optional, and with eight digits the last two are alpha: 0x80 is 128.
  EXPECT_EQ(ParseHexColor("00000080"), (Rgba8{0, 0, 0, 0x80}));
  // Five digits fit none of the accepted lengths; the next string has a good length but no hex
  // digits.
  EXPECT_FALSE(ParseHexColor("#12345"));
  EXPECT_FALSE(ParseHexColor("#zzzzzz"));
}

}  // namespace
}  // namespace engine
