// GPU-side copies of meshes and textures, owned by the objects they mirror. Internal to engine/render.
//
// Each resource remembers the context generation it was made in; once that context is gone (Display::Close) its
// handles are stale and are neither used nor deleted.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render_detail {

/// Bumped every time a GL context is made or destroyed.
std::uint64_t ContextGeneration();
/// True while a GL context is current on this thread.
bool ContextAlive();

struct MeshGpu {
  std::uint64_t generation = 0;
  std::uint64_t contentHash = 0;
  unsigned vao = 0, vbo = 0, ebo = 0;
  struct Range {
    int first = 0;  // first index
    int count = 0;  // index count
  };
  std::vector<Range> subMeshes;
  // Bounding sphere of the vertices, local space.
  float centerX = 0, centerY = 0, centerZ = 0, radius = 0;
  ~MeshGpu();
};

}  // namespace engine::render_detail
