// Reading JSON text of content and input files: a nesting limit checked before the reader runs (its values are
// destroyed and printed recursively), every failure of the reader as one ContentError, and values quoted short.
//
// Every message that shows a value from outside (a content or replay file, a preference key, a command-line
// argument) shows it through Excerpt or Quoted, so a huge or binary value cannot flood the log.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects a content or replay file may use.
inline constexpr int kMaxJsonDepth = 256;
/// Deepest nesting of objects inside "children" in one scene or template file.
inline constexpr int kMaxObjectDepth = 64;
/// Deepest nesting of objects across files: every "children" level and every template a file instances or refers
/// to counts one level, so a chain of templates cannot recurse past what the stack holds.
inline constexpr int kMaxInstanceDepth = 256;
/// Longest value text quoted in a message.
inline constexpr std::size_t kMaxQuoted = 100;
/// Longest path of a file that was read shown in a message: the system's longest path, so a real one shows whole.
inline constexpr std::size_t kMaxPathQuoted = 4096;

/// Parses JSON text; throws ContentError "parse error at line L, column C: ..." on a syntax error, a number the
/// reader cannot hold, or nesting deeper than kMaxJsonDepth.
nlohmann::json ParseJsonText(const std::string& text);
/// Where arrays and objects in `text` first nest deeper than `maxDepth` (strings are skipped), or npos.
std::size_t FindTooDeep(const std::string& text, int maxDepth);
/// Whether more than `limit` objects open at `depth` in `text` (the top level is depth 1), found without parsing.
bool MoreObjectsAt(const std::string& text, int depth, std::size_t limit);
/// Throws ContentError when arrays and objects in `text` nest deeper than `maxDepth` (strings are skipped).
void CheckJsonDepth(const std::string& text, int maxDepth);
/// A text as a message shows it: at most `maxBytes` bytes, "..." marking a cut, bytes that are not UTF-8 and
/// control characters written as \xNN. Reads only as much of `text` as it shows.
std::string Excerpt(std::string_view text, std::size_t maxBytes = kMaxQuoted);
/// A value as JSON text for a message, at most kMaxQuoted characters.
std::string Quoted(const nlohmann::json& value);

}  // namespace engine
