// Reading JSON text of content and input files: a nesting limit checked before the reader runs (its values are
// destroyed and printed recursively), every failure of the reader as one ContentError, and values quoted short.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

/// Deepest nesting of arrays and objects a content or replay file may use.
inline constexpr int kMaxJsonDepth = 256;
/// Deepest nesting of objects inside "children" in one scene or template file.
inline constexpr int kMaxObjectDepth = 64;
/// Longest value text quoted in a message.
inline constexpr std::size_t kMaxQuoted = 100;

/// Parses JSON text; throws ContentError "parse error at line L, column C: ..." on a syntax error, a number the
/// reader cannot hold, or nesting deeper than kMaxJsonDepth.
nlohmann::json ParseJsonText(const std::string& text);
/// Where arrays and objects in `text` first nest deeper than `maxDepth` (strings are skipped), or npos.
std::size_t FindTooDeep(const std::string& text, int maxDepth);
/// Throws ContentError when arrays and objects in `text` nest deeper than `maxDepth` (strings are skipped).
void CheckJsonDepth(const std::string& text, int maxDepth);
/// At most kMaxQuoted characters of a text, "..." marking a cut.
std::string Abbreviate(std::string text);
/// A value as JSON text for a message, at most kMaxQuoted characters.
std::string Quoted(const nlohmann::json& value);

}  // namespace engine
