// Transform: an object's pose and its place in the hierarchy. Every game object has exactly one, created with it.
//
// Local pose is stored; the world pose is derived and cached (dirty bits propagate to children). Setting the parent
// keeps the world pose by default. Children are owned through their objects' scene, not by the transform.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  /// @name Local pose (relative to the parent)
  ///@{
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);
  ///@}

  /// @name World pose
  ///@{
  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  /// World scale as the product of local scales (rotation ignored).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void set_forward(Vector3 f) { set_rotation(Quaternion::LookRotation(f)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  ///@}

  /// @name Moves
  ///@{
  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  ///@}

  /// @name Conversions
  ///@{
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  /// Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  /// Rotation and scale.
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;
  ///@}

  /// @name Hierarchy
  ///@{
  Transform* parent() const { return parent_; }
  /// Re-parents; keeps the world pose unless worldPositionStays is false. Null makes it a root.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Child by name, or by a path of names separated by '/'; null when absent.
  Transform* Find(std::string_view path) const;
  Transform& root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& other) const;
  /// Path from the scene root, "Toilets/Toilet1/SitSpot".
  std::string Path() const;
  ///@}

  /// Counts every change of this pose or an ancestor's; physics uses it to notice moves by transform.
  std::uint64_t poseVersion() const;

  std::string TypeName() const override { return "Transform"; }

 private:
  void MarkDirty();

  // What a pose write touches sits together; the cached matrix comes last.
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t version_ = 0;
  mutable bool worldDirty_ = true;
  mutable Matrix4x4 world_;
};

}  // namespace engine
