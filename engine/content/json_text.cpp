/*
 * Turns JSON text into values and bounds the text that goes into messages. ParseJsonText scans the
 * raw text for depth first and hands it to the library only if that passes, then rewrites a
 * library exception as a ContentError. Abbreviate does the shortening both for the token named in
 * such an error and for Quoted. No state is kept between calls.
 */
#include "engine/content/json_text.h"

#include <nlohmann/json.hpp>

#include "engine/content/registry.h"

namespace engine {

namespace {

// Line and column of a byte offset, as the JSON reader reports them.
std::string LineColumn(const std::string& text, std::size_t at) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::size_t FindTooDeep(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // early and expose its brackets to the count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

void CheckJsonDepth(const std::string& text, int maxDepth) {
  const std::size_t at = FindTooDeep(text, maxDepth);
  if (at != std::string::npos)
    throw ContentError("values nested deeper than " + std::to_string(maxDepth) + " levels at " + LineColumn(text, at));
}

std::string Abbreviate(std::string text) {
  if (text.size() > kMaxQuoted) {
    // Three bytes are kept for the dots. If byte 97 continues a character, the cut moves back to
    // that character's first byte and drops it whole.
    std::size_t cut = kMaxQuoted - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    text = text.substr(0, cut) + "...";
  }
  return text;
}

std::string Quoted(const Json& value) {
  // With the replace handler, invalid UTF-8 prints as a replacement character; the default handler
  // would throw while the message is being built.
  return Abbreviate(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json ParseJsonText(const std::string& text) {
  CheckJsonDepth(text, kMaxJsonDepth);
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep its line and column.
    std::string what = e.what();
    auto pos = what.find("] ");
    what = pos == std::string::npos ? what : what.substr(pos + 2);
    // The reader quotes what it last read; a long token would fill the line.
    if (auto last = what.find("last read: '"); last != std::string::npos) {
      // 12 is the length of "last read: '". The closing quote is searched from the end, since the
      // token may itself contain quotes.
      const std::size_t start = last + 12;
      const std::size_t end = what.rfind('\'');
      if (end != std::string::npos && end > start && end - start > kMaxQuoted)
        what = what.substr(0, start) + Abbreviate(what.substr(start, end - start)) + what.substr(end);
    }
    throw ContentError(what);
  }
}

}  // namespace engine
