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

// Walks the brackets of `text`, strings skipped, calling `opened(depth, bracket)` for each array or object that
// opens (the top level at depth 1) until it answers true; answers where it stopped, or npos.
template <class Opened>
std::size_t WalkBrackets(const std::string& text, Opened opened) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (opened(++depth, text[i])) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

}  // namespace

std::size_t FindTooDeep(const std::string& text, int maxDepth) {
  return WalkBrackets(text, [&](int depth, char) { return depth > maxDepth; });
}

bool MoreObjectsAt(const std::string& text, int depth, std::size_t limit) {
  std::size_t count = 0;
  return WalkBrackets(text, [&](int d, char c) { return d == depth && c == '{' && ++count > limit; }) !=
         std::string::npos;
}

void CheckJsonDepth(const std::string& text, int maxDepth) {
  const std::size_t at = FindTooDeep(text, maxDepth);
  if (at != std::string::npos)
    throw ContentError("values nested deeper than " + std::to_string(maxDepth) + " levels at " + LineColumn(text, at));
}

namespace {

// Length of the well-formed UTF-8 character at the start of `s` (no overlong forms, surrogates or values past
// U+10FFFF), or 0 when its first byte starts none.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
  const std::size_t shown = maxBytes - 3;  // room for "..."
  std::string out;
  std::size_t fits = 0;  // length of `out` that still leaves room for "..."
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8Length(text.substr(i));
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (n == 0 || b < 0x20 || b == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
    if (out.size() <= shown) fits = out.size();
    if (out.size() > maxBytes || (out.size() == maxBytes && i < text.size())) {
      out.resize(fits);
      return out + "...";
    }
  }
  return out;
}

std::string Quoted(const Json& value) { return Excerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace)); }

Json ParseJsonText(const std::string& text) {
  CheckJsonDepth(text, kMaxJsonDepth);
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep its line and column.
    std::string what = e.what();
    auto pos = what.find("] ");
    what = pos == std::string::npos ? what : what.substr(pos + 2);
    // The reader quotes what it last read, raw: a long token would fill the line, a broken one break it.
    if (auto last = what.find("last read: '"); last != std::string::npos) {
      const std::size_t start = last + 12;
      const std::size_t end = what.rfind('\'');
      if (end != std::string::npos && end > start)
        what = what.substr(0, start) + Excerpt(std::string_view(what).substr(start, end - start)) + what.substr(end);
    }
    throw ContentError(what);
  }
}

}  // namespace engine
