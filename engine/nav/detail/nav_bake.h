// Internal: builds a Detour navigation mesh from a triangle soup with Recast. Knows nothing of game objects, so
// the bake can be tested on plain geometry. Not included by public headers.
//
// Input boxes carry the area index (0..15) of their walkable faces; obstacles are convex prisms (an xz
// footprint and a height range) that clear every cell an agent standing there would overlap, before the
// walkable area is eroded by the agent radius, so carved holes keep the radius margin around them.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::nav_internal {

inline constexpr int kAreaCount = 16;            // Detour filters hold 16 flag bits

struct BakeSettings {
  float agentRadius = 0.5f;   // world units
  float agentHeight = 2.f;    // world units
  float stepHeight = 0.4f;    // world units an agent climbs
  float maxSlope = 45.f;      // degrees
  float cellSize = 0;         // world units; 0 = agentRadius / 3
  float cellHeight = 0;       // world units; 0 = cellSize / 2
  float minRegionArea = 2.f;  // square world units; smaller islands are dropped
};

struct BakeObstacle {
  std::vector<std::array<float, 2>> footprint;  // convex, xz, any winding
  float minY = 0, maxY = 0;
};

/// A solid box given by its eight world corners, corner i at (i & 1 ? +x : -x, i & 2 ? +y : -y, i & 4 ? +z : -z)
/// of its own frame.
struct BakeBox {
  std::array<std::array<float, 3>, 8> corners;
  unsigned char area = 0;  // of its faces flat enough to walk on
};

struct BakeInput {
  std::vector<BakeBox> boxes;
  std::vector<BakeObstacle> obstacles;
};

/// The xz outline (convex hull) of a set of corners, for turned boxes.
std::vector<std::array<float, 2>> Footprint(const std::array<std::array<float, 3>, 8>& corners);

/// A built mesh with its query object. Owns both; polygon refs stay valid for its life.
struct BakedMesh {
  BakedMesh();
  ~BakedMesh();
  BakedMesh(const BakedMesh&) = delete;
  BakedMesh& operator=(const BakedMesh&) = delete;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  float bmin[3] = {}, bmax[3] = {};
  int polyCount = 0;
};

/// Bakes the mesh; null when nothing walkable remains (error says why when not empty).
std::unique_ptr<BakedMesh> Bake(const BakeInput& input, const BakeSettings& settings, std::string& error);

}  // namespace engine::nav_internal
