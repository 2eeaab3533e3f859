// Text made valid UTF-8: the well-formed sequences of the Unicode standard's
// table kept as they are, every other byte replaced by U+FFFD.
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::pages {
namespace {

TEST(Utf8Text, BytesThatStartNoSequenceBecomeTheReplacementCharacter) {
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    const char* what;
    std::string text, valid;
  } cases[] = {
      {"ASCII", "Wall 1: <a & b>", "Wall 1: <a & b>"},
      {"two bytes (U+00E9)", "Stützwand caf\xC3\xA9", "Stützwand caf\xC3\xA9"},
      {"three bytes (U+20AC)", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
      {"four bytes (U+10348)", "\xF0\x90\x8D\x88", "\xF0\x90\x8D\x88"},
      {"the last code point U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"Latin-1 e acute before a blank", "caf\xE9 x", "caf" + r + " x"},
      {"a lone continuation byte", "a\x80z", "a" + r + "z"},
      {"FF and FE", "\xFF\xFE", r + r},
      {"overlong slash C0 AF", "\xC0\xAF", r + r},
      {"overlong three bytes E0 80 80", "\xE0\x80\x80", r + r + r},
      {"surrogate U+D800", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"a sequence cut at the end", "ab\xE2\x82", "ab" + r + r},
      {"F5 never leads", "\xF5\x80\x80\x80", r + r + r + r},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valid_utf8(c.text), c.valid) << c.what;
    // The text counts as valid exactly when valid_utf8 leaves it unchanged.
    EXPECT_EQ(is_valid_utf8(c.text), c.text == c.valid) << c.what;
    // Whatever the input, the output of valid_utf8 must itself pass the check.
    EXPECT_TRUE(is_valid_utf8(valid_utf8(c.text))) << c.what;
  }
}

}  // namespace
}  // namespace korvel::pages
