// Colliders: the shapes that touch, trigger and answer queries.
//
// Rules:
//   - Sizes follow the object's scale (the lossy scale of the collider's object).
//   - A collider belongs to the nearest Rigidbody on its object or an ancestor (several colliders under one body
//     form one compound body); a collider without any body above it is static.
//   - A trigger (isTrigger) never pushes; it reports OnTriggerEnter/Stay/Exit instead of contacts
//     (see contacts.h for which pairs report).
//   - A disabled collider, or one on an inactive object, takes no part in the simulation or in queries, yet its
//     bounds and ClosestPoint still answer from its fields.
//   - Fields may be changed at any time; the simulation picks the change up before its next step or query.
//     After changing a MeshCollider's arrays in place, call SetMesh (or reassign them).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsWorld;
struct ColliderState;
}  // namespace physics_detail

class Collider : public Component {
 public:
  enum class ShapeType { Box, Sphere, Capsule, Mesh };

  bool isTrigger = false;        ///< reports trigger events instead of pushing
  Ref<PhysicMaterial> material;  ///< surface material; unset means the default

  ~Collider() override;

  /// The body this collider belongs to (own object or nearest ancestor), or null when static.
  Rigidbody* attachedRigidbody() const;
  /// World axis-aligned box around the rotated, scaled shape; defined also while disabled.
  Bounds bounds() const;
  /// The point of the shape nearest to `position` (world); a point inside answers itself.
  Vector3 ClosestPoint(Vector3 position) const;
  /// The point of bounds() nearest to `position`.
  Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }
  /// Casts against this collider only (enabled or not); a ray starting inside misses.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  ShapeType shapeType() const { return shapeType_; }

  void OnEnable() override;
  void OnDisable() override;

  BOOST_DESCRIBE_CLASS(Collider, (Component), (isTrigger, material), (), ())

 protected:
  explicit Collider(ShapeType type) : shapeType_(type) {}

 private:
  friend class physics_detail::PhysicsWorld;
  ShapeType shapeType_;
  physics_detail::ColliderState* state_ = nullptr;  // owned by the physics world while registered
};

class BoxCollider final : public Collider {
 public:
  Vector3 center;                   ///< local offset of the box centre
  Vector3 size = Vector3::one();    ///< local edge lengths

  BoxCollider() : Collider(ShapeType::Box) {}
  std::string TypeName() const override { return "BoxCollider"; }
  BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (center, size), (), ())
};

class SphereCollider final : public Collider {
 public:
  Vector3 center;       ///< local offset of the centre
  float radius = 0.5f;  ///< local radius (scaled by the largest axis of the object's scale)

  SphereCollider() : Collider(ShapeType::Sphere) {}
  std::string TypeName() const override { return "SphereCollider"; }
  BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (center, radius), (), ())
};

class CapsuleCollider final : public Collider {
 public:
  Vector3 center;       ///< local offset of the centre
  float radius = 0.5f;  ///< local radius of the caps and the cylinder
  float height = 2;     ///< local length end to end, caps included (at least 2 × radius in effect)
  int direction = 1;    ///< axis of the length: 0 x, 1 y, 2 z

  CapsuleCollider() : Collider(ShapeType::Capsule) {}
  std::string TypeName() const override { return "CapsuleCollider"; }
  BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (center, radius, height, direction), (), ())
};

/// A triangle mesh given as arrays. Convex meshes use their hull and may move freely; a concave mesh serves
/// static and kinematic colliders (on a non-kinematic body its hull is used instead, with a warning).
class MeshCollider final : public Collider {
 public:
  bool convex = false;             ///< use the convex hull of the vertices
  std::vector<Vector3> vertices;   ///< local vertex positions
  std::vector<int> triangles;      ///< three vertex indices per triangle (clockwise seen from outside)

  MeshCollider() : Collider(ShapeType::Mesh) {}
  /// Replaces the mesh; indices outside the vertex array are dropped with their triangle.
  void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
  /// Counts mesh replacements (the simulation rebuilds the shape when it changes).
  std::uint64_t meshVersion() const { return meshVersion_; }

  std::string TypeName() const override { return "MeshCollider"; }
  BOOST_DESCRIBE_CLASS(MeshCollider, (Collider), (convex, vertices, triangles), (), ())

 private:
  std::uint64_t meshVersion_ = 0;
};

}  // namespace engine
