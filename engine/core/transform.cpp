/*
 * Stores a local pose and parent and child links for each object and derives the world pose from
 * them on demand. Every pose write ends in MarkDirty, which flags the cached matrices of the whole
 * subtree as stale; the next read of localToWorldMatrix rebuilds them up the parent chain. World
 * setters convert through the parent into local values, so the local pose is the sole source of
 * truth. SetParent is also where hierarchy meets lifecycle, as it refreshes the active state and
 * lets the world run enable or disable hooks.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/detail/access.h"
#include "engine/core/detail/world_dispatch.h"
#include "engine/core/world.h"

namespace engine {

// Does not stop at a node that is already dirty: version_ has to advance on every write, even when
// nobody read the matrix in between.
void Transform::MarkDirty() {
  ++version_;
  worldDirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::set_localPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::set_localRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::set_localScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  MarkDirty();
}

// Recurses only as far as the nearest clean ancestor. The reference points into the cache, so its
// contents change on a read after the next write.
const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

// A root skips the matrix; otherwise the translation is read from index 3 of the first subscript.
Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::set_position(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

// Multiplies ancestors on the left, so the innermost rotation applies first. Built from the local
// rotations and not the matrix, it is untouched by scale.
Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::set_rotation(Quaternion q) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  set_position(p);
  set_rotation(q);
}

// A Self move is turned by the rotation but not scaled.
void Transform::Translate(Vector3 d, Space space) {
  if (space == Space::Self) d = TransformDirection(d);
  set_position(position() + d);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self)
    set_localRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    set_rotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

// Half a turn about y around (1,0,0) takes (3,0,0) to (-1,0,0): the offset (2,0,0) becomes
// (-2,0,0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  Vector3 p = position();
  set_position(point + q * (p - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return localToWorldMatrix().inverse().MultiplyPoint(p);
}
Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const {
  return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // would make a cycle
  // Active state and world pose both depend on the old parent chain, so they are read before the
  // links change.
  bool wasActive = gameObject().activeInHierarchy();
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& kids = parent_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  detail::GameObjectAccess::RefreshActiveChain(&gameObject());
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr).normalized();
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 2 gives local 3; a zero parent scale keeps the world
    // value rather than dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  MarkDirty();
  // Comes last, so hooks run here see the final parent and pose.
  detail::WorldDispatch::OnActiveChanged(gameObject(), wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Transform*>(this);
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name: when the rest of the path fails under one, the next match is
    // tried.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& k = parent_->children_;
  return static_cast<int>(std::find(k.begin(), k.end(), this) - k.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& k = parent_->children_;
  k.erase(std::remove(k.begin(), k.end(), this), k.end());
  // Clamped after the removal, so index is the final position: with 4 children, 9 becomes 3, the
  // last place.
  index = std::clamp(index, 0, static_cast<int>(k.size()));
  k.insert(k.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

std::string Transform::Path() const {
  std::string p = gameObject().name();
  for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject().name() + "/" + p;
  return p;
}

// Compare for change only: one move of the parent raises a child's value by 2, once through each
// version_.
std::uint64_t Transform::poseVersion() const {
  std::uint64_t v = version_;
  for (Transform* t = parent_; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace engine
