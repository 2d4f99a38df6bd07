// Collider shapes: Bullet shapes built from the fields, and the geometry answered straight from the fields
// (bounds, closest point, inside test), which must work for disabled colliders too.
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/detail/physics_world.h"

namespace engine::physics_detail {

namespace {

// Smallest half extent or radius given to Bullet, so that a collider of size zero still yields a
// shape with some thickness.
constexpr float kMinExtent = 1e-4f;
// Points closer to the surface than this count as outside in Inside().
constexpr float kInsideEps = 1e-5f;
constexpr float kHullMargin = 0.005f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComp(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Sizes with scale applied. halfSegment reaches from the centre to the middle of an end cap, so
// the whole capsule is 2 × (halfSegment + radius) long.
struct CapsuleDims {
  float radius, halfSegment;
  int axis;
};

// Height follows the scale along the axis, radius the larger of the other two. Radius 0.5, height
// 2, direction 1 and scale (1, 3, 2) give radius 1 and halfSegment 6 / 2 - 1 = 2. A height below
// twice the radius gives halfSegment 0, which is a sphere.
CapsuleDims Capsule(const CapsuleCollider& c, Vector3 scale) {
  Vector3 s = Abs(scale);
  // An out-of-range direction would index past the three components of the scale.
  int axis = std::clamp(c.direction, 0, 2);
  float axial = s[axis];
  float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(kMinExtent, std::fabs(c.radius) * radial);
  float h = std::fabs(c.height) * axial;
  return {r, std::max(0.f, h * 0.5f - r), axis};
}

Vector3 AxisOf(int axis) { return axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward(); }

// Closest point to p on triangle abc (Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  // The corner and edge cases come first and return early; the final formula holds only once all
  // of them have been ruled out.
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge. With
  // a at 0, b at x = 4 and p at x = 1, it is 4 / (4 + 12) = 0.25.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // va, vb and vc are the unscaled weights of a, b and c. Dividing by their sum makes them add up
  // to 1, which is why the weight of a need not appear below.
  float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A capsule that has shrunk to a sphere passes two equal ends; this avoids dividing by zero.
  if (len2 <= 0) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

// Goes through the full transform, parents and scale included, and allocates a new array on every
// call.
std::vector<Vector3> WorldVertices(const MeshCollider& m) {
  const Transform& t = m.transform();
  std::vector<Vector3> out;
  out.reserve(m.vertices.size());
  for (Vector3 v : m.vertices) out.push_back(t.TransformPoint(v));
  return out;
}

/// Faces of the convex hull of points, each as a fan of world points, with outward planes.
struct Hull {
  // The three arrays run in parallel: index i names the same face in each.
  std::vector<std::vector<Vector3>> faces;
  std::vector<Vector3> normals;
  std::vector<float> offsets;  // dot(normal, x) = offset on the face
};

// Returns no faces for fewer than four points, and callers take an empty face list to mean that
// there is no usable volume.
Hull ConvexHullOf(const std::vector<Vector3>& pts) {
  Hull hull;
  if (pts.size() < 4) return hull;
  btConvexHullComputer computer;
  // Bullet reads the points in place, stepping by sizeof(Vector3), so x, y and z must stay
  // adjacent floats. The two zeros ask for no shrinking of the hull.
  computer.compute(&pts[0].x, sizeof(Vector3), static_cast<int>(pts.size()), 0, 0);
  for (int f = 0; f < computer.faces.size(); ++f) {
    std::vector<Vector3> face;
    const btConvexHullComputer::Edge* start = &computer.edges[computer.faces[f]];
    const btConvexHullComputer::Edge* e = start;
    // Follows the edges around the face back to the first one; the corner limit ends the walk if
    // the ring does not close.
    do {
      face.push_back(FromBt(computer.vertices[e->getSourceVertex()]));
      e = e->getNextEdgeOfFace();
    } while (e != start && face.size() < 1024);
    if (face.size() < 3) continue;
    Vector3 n = Vector3::Cross(face[1] - face[0], face[2] - face[0]).normalized();
    // Orient outward: the hull's centroid lies behind every face.
    hull.faces.push_back(std::move(face));
    hull.normals.push_back(n);
    // Placeholder that keeps the arrays in step; the real offset depends on the sign of the
    // normal, which is settled below.
    hull.offsets.push_back(0);
  }
  // The plain average of the input points lies within their hull, which is enough to tell the two
  // sides of a face apart.
  Vector3 centroid;
  for (Vector3 p : pts) centroid += p;
  centroid /= static_cast<float>(pts.size());
  for (std::size_t i = 0; i < hull.faces.size(); ++i) {
    // For a face at x = 1 around a centroid at the origin, a normal of (-1, 0, 0) gives -1 and is
    // flipped, and the offset then becomes 1. Taking the offset before the flip would give it the
    // wrong sign.
    if (Vector3::Dot(hull.normals[i], hull.faces[i][0] - centroid) < 0) hull.normals[i] = -hull.normals[i];
    hull.offsets[i] = Vector3::Dot(hull.normals[i], hull.faces[i][0]);
  }
  return hull;
}

// A point inside a convex mesh is its own answer; otherwise the nearest point over all triangles
// wins. Each call rebuilds the world vertices, and the hull too when the mesh is convex.
Vector3 ClosestOnMesh(const MeshCollider& m, Vector3 p) {
  std::vector<Vector3> w = WorldVertices(m);
  if (w.empty()) return m.transform().position();
  float best = INFINITY;
  Vector3 bestPoint = w[0];
  auto consider = [&](Vector3 q) {
    float d = (q - p).sqrMagnitude();
    if (d < best) {
      best = d;
      bestPoint = q;
    }
  };
  if (m.convex) {
    Hull hull = ConvexHullOf(w);
    if (!hull.faces.empty()) {
      bool inside = true;
      for (std::size_t i = 0; i < hull.faces.size() && inside; ++i)
        inside = Vector3::Dot(hull.normals[i], p) <= hull.offsets[i];
      if (inside) return p;
      for (const auto& face : hull.faces)
        for (std::size_t k = 1; k + 1 < face.size(); ++k) consider(ClosestOnTriangle(p, face[0], face[k], face[k + 1]));
      return bestPoint;
    }
  }
  // Concave meshes come here, and so do convex ones whose points gave no hull faces. There is no
  // inside test on this path, so the answer lies on a triangle or a vertex.
  const auto& tri = m.triangles;
  const int n = static_cast<int>(w.size());
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    // Triangles that name a vertex outside the array are skipped, as BuildShape does.
    if (tri[i] < 0 || tri[i] >= n || tri[i + 1] < 0 || tri[i + 1] >= n || tri[i + 2] < 0 || tri[i + 2] >= n) continue;
    consider(ClosestOnTriangle(p, w[tri[i]], w[tri[i + 1]], w[tri[i + 2]]));
  }
  // Still infinite means no triangle was usable, so the nearest vertex stands in.
  if (best == INFINITY)
    for (Vector3 v : w) consider(v);
  return bestPoint;
}

}  // namespace

// World pose without scale, because sizes carry the scale themselves. The centre does go through
// the full transform: (0, 1, 0) on an unrotated object scaled by 2 lies 2 units above it.
btTransform PhysicsWorld::ShapePose(const Collider& c) {
  const Transform& t = c.transform();
  Vector3 center;
  switch (c.shapeType()) {
    case Collider::ShapeType::Box: center = static_cast<const BoxCollider&>(c).center; break;
    case Collider::ShapeType::Sphere: center = static_cast<const SphereCollider&>(c).center; break;
    case Collider::ShapeType::Capsule: center = static_cast<const CapsuleCollider&>(c).center; break;
    // Mesh vertices are already relative to the object's origin, so there is no centre to add.
    case Collider::ShapeType::Mesh: break;
  }
  Vector3 origin = center == Vector3::zero() ? t.position() : t.TransformPoint(center);
  return btTransform(ToBt(t.rotation()), ToBt(origin));
}

btTransform PhysicsWorld::ObjectPose(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Collects the fields a built shape depends on. The hull flag, which BuildShape and ShapeCentroid
// also read, is not set here and keeps its default.
ShapeKey MakeShapeKey(const Collider& c, Vector3 lossyScale) {
  ShapeKey k;
  k.type = c.shapeType();
  k.scale = lossyScale;
  switch (c.shapeType()) {
    case Collider::ShapeType::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      k.center = b.center;
      k.size = b.size;
      break;
    }
    case Collider::ShapeType::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      k.center = s.center;
      k.radius = s.radius;
      break;
    }
    case Collider::ShapeType::Capsule: {
      const auto& s = static_cast<const CapsuleCollider&>(c);
      k.center = s.center;
      k.radius = s.radius;
      k.height = s.height;
      k.direction = s.direction;
      break;
    }
    case Collider::ShapeType::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      k.convex = m.convex;
      // Identifies the mesh data without copying it. A vertex changed in place alters neither the
      // counts nor the pointer, so only the version can reveal it.
      k.meshVersion = m.meshVersion();
      k.meshVertices = m.vertices.size();
      k.meshTriangles = m.triangles.size();
      k.meshData = m.vertices.data();
      break;
    }
  }
  return k;
}

// For a concave mesh the returned shape points into the buffers handed out through mesh, so mesh
// must outlive the shape. For the other shapes mesh comes back null.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const ShapeKey& key, std::unique_ptr<MeshData>& mesh) {
  // Frees the buffers of an earlier build, so a shape still using them must be out of use by now.
  mesh.reset();
  Vector3 s = Abs(key.scale);
  switch (key.type) {
    case Collider::ShapeType::Box: {
      Vector3 he = Abs(Vector3::Scale(key.size, s)) * 0.5f;
      he = Vector3::Max(he, Vector3(kMinExtent, kMinExtent, kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(he));
      // Keeps the margin within a fifth of the thinnest half extent: half extents of (1, 0.05, 1)
      // allow at most 0.01.
      box->setMargin(std::min(kBoxMargin, 0.2f * std::min(he.x, std::min(he.y, he.z))));
      return box;
    }
    case Collider::ShapeType::Sphere:
      // A Bullet sphere has one radius, so uneven scaling follows the largest axis.
      return std::make_unique<btSphereShape>(std::max(kMinExtent, std::fabs(key.radius) * MaxComp(s)));
    case Collider::ShapeType::Capsule: {
      CapsuleDims d = Capsule(static_cast<const CapsuleCollider&>(c), key.scale);
      // Bullet's capsule height leaves out the two end caps, so only the straight part is passed.
      float cyl = d.halfSegment * 2;
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cyl);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cyl);
      return std::make_unique<btCapsuleShape>(d.radius, cyl);
    }
    case Collider::ShapeType::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      if (m.vertices.empty()) return std::make_unique<btEmptyShape>();
      // A mesh without a full triangle cannot form a surface and is built as a hull of its points
      // instead.
      if (m.convex || key.hull || m.triangles.size() < 3) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Scale is baked in with its sign, so a mirrored object gets a mirrored hull. Passing
        // false puts off the bounds update, which then runs once after the loop.
        for (Vector3 v : m.vertices) hull->addPoint(ToBt(Vector3::Scale(v, key.scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return hull;
      }
      mesh = std::make_unique<MeshData>();
      const int n = static_cast<int>(m.vertices.size());
      // Vertices are copied unscaled, the scale being applied by the wrapper shape at the end.
      // Unused ones are copied too, so that the indices keep their meaning.
      for (Vector3 v : m.vertices) {
        mesh->vertices.push_back(v.x);
        mesh->vertices.push_back(v.y);
        mesh->vertices.push_back(v.z);
      }
      for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], cc = m.triangles[i + 2];
        if (a < 0 || b < 0 || cc < 0 || a >= n || b >= n || cc >= n) continue;
        mesh->indices.insert(mesh->indices.end(), {a, b, cc});
      }
      if (mesh->indices.empty()) {
        mesh.reset();
        return std::make_unique<btEmptyShape>();
      }
      // Bullet keeps pointers into both vectors, so they must not grow or be freed from here on.
      mesh->array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)), n,
          mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      mesh->concave = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
      return std::make_unique<btScaledBvhTriangleMeshShape>(static_cast<btBvhTriangleMeshShape*>(mesh->concave.get()),
                                                            ToBt(key.scale));
    }
  }
  return std::make_unique<btEmptyShape>();
}

// Offset of the centroid from the shape's origin, in scaled but unrotated units. It is zero for
// boxes, spheres and capsules, whose pose already sits at their centre.
Vector3 ShapeCentroid(const Collider& c, const ShapeKey& key) {
  if (key.type != Collider::ShapeType::Mesh) return Vector3::zero();
  const auto& m = static_cast<const MeshCollider&>(c);
  if (!(m.convex || key.hull || m.triangles.size() < 3)) return Vector3::zero();  // concave: static or kinematic
  std::vector<Vector3> pts;
  pts.reserve(m.vertices.size());
  for (Vector3 v : m.vertices) pts.push_back(Vector3::Scale(v, key.scale));
  Hull hull = ConvexHullOf(pts);
  if (hull.faces.empty()) return Vector3::zero();
  // Volume-weighted centroid of the tetrahedra from a point inside (the first face's corner) to every face fan.
  const Vector3 o = hull.faces[0][0];
  Vector3 sum;
  float volume = 0;
  for (const auto& face : hull.faces)
    for (std::size_t i = 1; i + 1 < face.size(); ++i) {
      const Vector3 a = face[0] - o, b = face[i] - o, d = face[i + 1] - o;
      const float v = std::fabs(Vector3::Dot(a, Vector3::Cross(b, d))) / 6.f;
      // The corners are o, o + a, o + b and o + d, so their mean is (4o + a + b + d) / 4, weighted
      // here by volume. Triangles of the first face have a = 0 and add nothing.
      sum += (o * 4.f + a + b + d) * (v / 4.f);
      volume += v;
    }
  // A nearly flat hull has too little volume to divide by.
  return volume > 1e-12f ? sum / volume : Vector3::zero();
}

// Sizes are not raised to kMinExtent here, so a box with a zero side has volume 0 although its
// Bullet shape has thickness.
float ShapeVolume(const ShapeKey& key) {
  Vector3 s = Abs(key.scale);
  switch (key.type) {
    case Collider::ShapeType::Box: {
      Vector3 e = Abs(Vector3::Scale(key.size, s));
      return e.x * e.y * e.z;
    }
    case Collider::ShapeType::Sphere: {
      float r = std::fabs(key.radius) * MaxComp(s);
      return 4.f / 3.f * Mathf::PI * r * r * r;
    }
    case Collider::ShapeType::Capsule: {
      int axis = std::clamp(key.direction, 0, 2);
      float r = std::fabs(key.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      // Height includes the caps, so they are taken off first. Radius 0.5 and height 2 at scale 1
      // leave a cylinder of length 1 and a total of about 0.785 + 0.524 = 1.309.
      float cyl = std::max(0.f, std::fabs(key.height) * s[axis] - 2 * r);
      return Mathf::PI * r * r * cyl + 4.f / 3.f * Mathf::PI * r * r * r;
    }
    case Collider::ShapeType::Mesh: return 1;  // replaced by the hull's box volume by the caller
  }
  return 1;
}

namespace {
// Where a collider's shape stands in the world, and the scale its sizes follow.
struct ShapeFrame {
  // Already in world space with the scale applied, whereas sizes still have to be multiplied by
  // scale below.
  Vector3 center;
  Quaternion rotation;
  Vector3 scale;
};
ShapeFrame FrameOf(const Collider& c) {
  const Transform& t = c.transform();
  return {FromBt(PhysicsWorld::ShapePose(c).getOrigin()), t.rotation(), t.lossyScale()};
}
// Same size as in BuildShape but without the minimum, so a flat box stays flat in bounds and point
// queries.
Vector3 BoxHalfExtents(const BoxCollider& b, Vector3 scale) { return Abs(Vector3::Scale(b.size, Abs(scale))) * 0.5f; }
float SphereRadius(const SphereCollider& sp, Vector3 scale) { return std::fabs(sp.radius) * MaxComp(Abs(scale)); }
}  // namespace

Bounds WorldBounds(const Collider& c) {
  const auto [center, rot, scale] = FrameOf(c);
  switch (c.shapeType()) {
    case Collider::ShapeType::Box: {
      Vector3 he = BoxHalfExtents(static_cast<const BoxCollider&>(c), scale);
      Vector3 ax = Abs(rot * Vector3::right()), ay = Abs(rot * Vector3::up()), az = Abs(rot * Vector3::forward());
      // Each rotated axis adds its absolute share to every world axis. Half extents (2, 1, 1)
      // turned 90 degrees about z become (1, 2, 1).
      Vector3 ext = ax * he.x + ay * he.y + az * he.z;
      return Bounds(center, ext * 2);
    }
    case Collider::ShapeType::Sphere: {
      float r = SphereRadius(static_cast<const SphereCollider&>(c), scale);
      return Bounds(center, Vector3(r, r, r) * 2);
    }
    case Collider::ShapeType::Capsule: {
      CapsuleDims d = Capsule(static_cast<const CapsuleCollider&>(c), scale);
      // Only the middle segment depends on the rotation; the radius reaches equally far along
      // every axis.
      Vector3 a = Abs(rot * AxisOf(d.axis)) * d.halfSegment;
      return Bounds(center, (a + Vector3(d.radius, d.radius, d.radius)) * 2);
    }
    case Collider::ShapeType::Mesh: {
      std::vector<Vector3> w = WorldVertices(static_cast<const MeshCollider&>(c));
      if (w.empty()) return Bounds(center, Vector3::zero());
      // Starts from the first vertex rather than from the object's origin, which may lie outside
      // the mesh.
      Bounds b(w[0], Vector3::zero());
      for (Vector3 v : w) b.Encapsulate(v);
      return b;
    }
  }
  return Bounds(center, Vector3::zero());
}

// Returns p unchanged when it lies inside or on a box, sphere or capsule, so a result equal to p
// means no distance to the collider.
Vector3 ClosestPointOn(const Collider& c, Vector3 p) {
  const auto [center, rot, scale] = FrameOf(c);
  switch (c.shapeType()) {
    case Collider::ShapeType::Box: {
      Vector3 he = BoxHalfExtents(static_cast<const BoxCollider&>(c), scale);
      // Undoes only the position and rotation, since the half extents already contain the scale.
      // For half extents (1, 1, 1), a local point (3, 0.5, 0) is clamped to (1, 0.5, 0) and turned
      // back.
      Vector3 local = Quaternion::Inverse(rot) * (p - center);
      if (std::fabs(local.x) <= he.x && std::fabs(local.y) <= he.y && std::fabs(local.z) <= he.z) return p;
      Vector3 clamped(std::clamp(local.x, -he.x, he.x), std::clamp(local.y, -he.y, he.y),
                      std::clamp(local.z, -he.z, he.z));
      return center + rot * clamped;
    }
    case Collider::ShapeType::Sphere: {
      float r = SphereRadius(static_cast<const SphereCollider&>(c), scale);
      Vector3 d = p - center;
      float len = d.magnitude();
      if (len <= r) return p;
      // len is greater than r here and r is not negative, so the divisor cannot be zero.
      return center + d * (r / len);
    }
    case Collider::ShapeType::Capsule: {
      CapsuleDims d = Capsule(static_cast<const CapsuleCollider&>(c), scale);
      Vector3 a = rot * AxisOf(d.axis) * d.halfSegment;
      // Once the nearest point on the middle segment is known, the capsule behaves like a sphere
      // around that point.
      Vector3 q = ClosestOnSegment(p, center - a, center + a);
      Vector3 off = p - q;
      float len = off.magnitude();
      if (len <= d.radius) return p;
      return q + off * (d.radius / len);
    }
    case Collider::ShapeType::Mesh: return ClosestOnMesh(static_cast<const MeshCollider&>(c), p);
  }
  return p;
}

// Stricter than the inside check in ClosestPointOn: a point on the surface, or within kInsideEps
// of it, is reported as outside.
bool Inside(const Collider& c, Vector3 p) {
  const auto [center, rot, scale] = FrameOf(c);
  switch (c.shapeType()) {
    case Collider::ShapeType::Box: {
      Vector3 he = BoxHalfExtents(static_cast<const BoxCollider&>(c), scale);
      Vector3 l = Quaternion::Inverse(rot) * (p - center);
      // A box with a half extent of kInsideEps or less therefore has no inside at all.
      return std::fabs(l.x) < he.x - kInsideEps && std::fabs(l.y) < he.y - kInsideEps &&
             std::fabs(l.z) < he.z - kInsideEps;
    }
    case Collider::ShapeType::Sphere: {
      float r = SphereRadius(static_cast<const SphereCollider&>(c), scale);
      return (p - center).magnitude() < r - kInsideEps;
    }
    case Collider::ShapeType::Capsule: {
      CapsuleDims d = Capsule(static_cast<const CapsuleCollider&>(c), scale);
      Vector3 a = rot * AxisOf(d.axis) * d.halfSegment;
      return (p - ClosestOnSegment(p, center - a, center + a)).magnitude() < d.radius - kInsideEps;
    }
    case Collider::ShapeType::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      if (!m.convex) return false;  // concave meshes are surfaces; rays from within hit no back faces
      Hull hull = ConvexHullOf(WorldVertices(m));
      if (hull.faces.empty()) return false;
      // The inside of a hull is the region behind all of its planes, so one plane with p in front
      // of it, or too close to it, settles the answer.
      for (std::size_t i = 0; i < hull.faces.size(); ++i)
        if (Vector3::Dot(hull.normals[i], p) > hull.offsets[i] - kInsideEps) return false;
      return true;
    }
  }
  return false;
}

}  // namespace engine::physics_detail
