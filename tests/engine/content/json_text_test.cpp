/*
 * Checks how text is shortened for messages: valid UTF-8 stays, other bytes and control characters
 * become hex escapes, and text over the limit is cut to end in three dots. One table runs at the
 * default limit and a last check passes its own.
 */
#include "engine/content/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Excerpt;

TEST(MessageExcerpts, ShowAtMostAHundredBytesAndEscapeWhatIsNotText) {
  // 96 bytes leave room for one more before the dots, so a two-byte character or four-byte escape
  // there is dropped whole; 96 + 4 = 100 still fits uncut.
  const std::string a96(96, 'a');
  const struct {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"short text", "Roll3", "Roll3"},
      {"exactly the limit", std::string(100, 'a'), std::string(100, 'a')},
      {"one byte past the limit", std::string(101, 'a'), std::string(97, 'a') + "..."},
      {"huge", std::string(10 << 20, 'z'), std::string(97, 'z') + "..."},
      {"a character is not split at the cut", a96 + "\xC3\xA9" + "bbbb", a96 + "..."},
      {"Japanese and emoji stay", "\xE3\x81\x82\xF0\x9F\x98\x80", "\xE3\x81\x82\xF0\x9F\x98\x80"},
      {"a byte that starts no character",
       "a\xFF"
       "b",
       "a\\xFFb"},
      {"an overlong form", "\xC0\x80", "\\xC0\\x80"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"a character cut short", "\xE3\x81", "\\xE3\\x81"},
      {"control characters", "a\n\x1B[2J", "a\\x0A\\x1B[2J"},
      {"an escape that fills the limit", a96 + "\xFF", a96 + "\\xFF"},
      {"an escape past the limit", a96 + "\xFF" + "b", a96 + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Excerpt(c.text), c.shown);
  }
  // The dots count towards the limit: 4093 + 3 = 4096.
  EXPECT_EQ(Excerpt(std::string(5000, 'p'), 4096), std::string(4093, 'p') + "...");
}

}  // namespace
