#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
