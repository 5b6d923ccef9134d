/*
 * Checks text placement, measuring and UTF-8 repair without a window. Each fixture test starts a
 * fresh headless engine with one 16-unit font, draws or measures through the engine's calls, then
 * compares results with the recorded text calls. Expected sizes rest on the headless metric: a
 * code point is half the font size wide, times the font's scale.
 */
#include "engine/text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Headless::start_fresh();
    font_ = FontCreate(0, 16, 0xFFFFFFFF, 1, 1.0f, 1.0f);
    // Handle 1 shows that numbering restarted; a fatal failure here skips the test body.
    ASSERT_EQ(font_, 1);
  }
  int32_t font_ = 0;
};

struct AlignCase {
  int32_t h_align, v_align;
  float want_x, want_y;
};

TEST_F(TextTest, BoxedTextAlignsByItsMeasuredSize) {
  // "abcd" is 32 x 16 in the headless metric; the box is (100, 200) 200 x 100.
  const AlignCase cases[] = {
      {0, 0, 100, 200}, {1, 1, 100, 200}, {2, 2, 184, 242},
      {3, 3, 268, 284}, {3, 0, 268, 200}, {7, -1, 100, 200},
  };
  // Centring gives x = 100 + (200 - 32) / 2 = 184, and end alignment 100 + 200 - 32 = 268. Values
  // outside the known alignments, such as 7 and -1, fall back to left and top.
  for (const auto& c : cases) {
    DrawTextBoxed(font_, "abcd", 100, 200, 200, 100, c.h_align, c.v_align);
    const auto t = Engine::Headless::current().texts().back();
    EXPECT_EQ(t.x, c.want_x) << c.h_align << "," << c.v_align;
    EXPECT_EQ(t.y, c.want_y) << c.h_align << "," << c.v_align;
    EXPECT_EQ(t.w, 32);
    EXPECT_EQ(t.h, 16);
  }
}

TEST_F(TextTest, NeverClipsOrWraps) {
  // The screens draw labels into 0 x 0 boxes.
  DrawTextBoxed(font_, "Следующий год", 10, 10, 0, 0, 0, 0);
  // With no box size the text hangs around the point: centred x is 10 - 32 / 2, bottom y is 10 -
  // 16, both -6.
  DrawTextBoxed(font_, "abcd", 10, 10, 0, 0, 2, 3);
  const auto texts = Engine::Headless::current().texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], (Engine::TextCall{0, font_, "Следующий год", 10, 10, 104, 16}));
  EXPECT_EQ(texts[1], (Engine::TextCall{0, font_, "abcd", -6, -6, 32, 16}));
}

TEST_F(TextTest, MetricCountsCodePointsAndFollowsTheFontsScale) {
  float w = -1, h = -1;
  MeasureText(font_, "Назад", &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 16);
  // Two code points of 10 units, doubled, make 40; the height is 20 * 0.5.
  const int32_t wide = FontCreate(0, 20, 0xFFFFFFFF, 1, 2.0f, 0.5f);
  MeasureText(wide, "ab", &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 10);
  // Empty text still has the line's height.
  MeasureText(font_, "", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 16);
}

TEST_F(TextTest, DrawTextKeepsItsPositionAndFont) {
  SetLayer(3);
  DrawText(font_, "12", 5.5f, -6);
  EXPECT_EQ(Engine::Headless::current().texts(),
            (std::vector<Engine::TextCall>{{3, font_, "12", 5.5f, -6, 16, 16}}));
}

struct Utf8Case {
  std::string input, want;
};

TEST(RepairUtf8, ReplacesEachIllFormedPart) {
  const std::string r = "\xEF\xBF\xBD";
  const Utf8Case cases[] = {
      {"ok Юфы", "ok Юфы"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes, well formed
      {"\xFF", r},
      {"a\x80z", "a" + r + "z"},
      {"\xE2\x82", r},                      // cut short at the end
      {"\xE2\x82x", r + "x"},               // cut short before a letter
      {"\xC0\xAF", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xF0\x9F\x98", r},
      {"\xD0", r},
  };
  // A cut but so far valid sequence becomes one U+FFFD; bytes that can't continue one are replaced
  // singly.
  for (const auto& c : cases) EXPECT_EQ(Engine::repair_utf8(c.input), c.want) << c.input;
}

TEST_F(TextTest, DrawsIllFormedTextWithReplacementCharacters) {
  DrawText(font_, "a\xFF\xD0", 0, 0);
  const auto t = Engine::Headless::current().texts().at(0);
  EXPECT_EQ(t.text, "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(t.w, 24);
}

}  // namespace
