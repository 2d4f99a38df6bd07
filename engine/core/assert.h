// Programming errors: a precondition the engine relies on was broken by the calling code (a routine resumed while
// it runs, a handle kept past its world's reset, a copy of a type nobody registered). A debug build stops at once
// with the message; a release build goes on as before. Bad content and bad input are no programming errors: they
// stay logged errors.
#pragma once

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::detail::AssertionFailed(#condition, (message), __FILE__, __LINE__))
#endif

namespace engine::detail {
/// Prints "assertion failed: <message> (<condition>) at <file>:<line>" to stderr and aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail
