/*
 * Averages an object's linear and angular velocity over two ring buffers of recent frames.
 * Beginning an estimate sizes and clears the rings and stores the current pose; each late update
 * then turns the change since the stored pose into one sample per ring. The getters average only
 * the slots filled so far.
 */
#include "engine/animation/velocity_estimator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void VelocityEstimator::Awake() {
  if (estimateOnAwake) BeginEstimatingVelocity();
}

void VelocityEstimator::BeginEstimatingVelocity() {
  estimating_ = true;
  // The frame counts are read here only, so a change to them takes effect at the next begin. The
  // minimum of 1 keeps the modulo in LateUpdate from dividing by zero.
  velocities_.assign(std::max(1, velocityAverageFrames), Vector3::zero());
  angular_.assign(std::max(1, angularVelocityAverageFrames), Vector3::zero());
  velocityCount_ = angularCount_ = velocityNext_ = angularNext_ = 0;
  previousPosition_ = transform().position();
  previousRotation_ = transform().rotation();
  havePrevious_ = true;
}

void VelocityEstimator::FinishEstimatingVelocity() { estimating_ = false; }

void VelocityEstimator::LateUpdate() {
  if (!estimating_) return;
  const float dt = Time::deltaTime();
  const Vector3 p = transform().position();
  const Quaternion q = transform().rotation();
  // No velocity can be had from a frame without time. The pose is still stored, so movement made
  // during such a frame never enters a later sample.
  if (dt <= 0 || !havePrevious_) {
    previousPosition_ = p;
    previousRotation_ = q;
    havePrevious_ = true;
    return;
  }
  velocities_[velocityNext_] = (p - previousPosition_) / dt;
  velocityNext_ = (velocityNext_ + 1) % static_cast<int>(velocities_.size());
  velocityCount_ = std::min(velocityCount_ + 1, static_cast<int>(velocities_.size()));

  // Rotation this frame as an axis and angle, the shorter way round.
  Quaternion d = q * Quaternion::Inverse(previousRotation_);
  // d and -d are the same rotation. A turn of 350 degrees has a negative w; flipped, it reads as
  // 10 degrees the other way.
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  Vector3 w;
  // Dividing by s makes the axis unit length, which a near-zero turn would not allow.
  if (s > 1e-7f) {
    const float angle = 2.f * std::atan2(s, d.w);
    w = Vector3{d.x, d.y, d.z} * (angle / s / dt);
  }
  angular_[angularNext_] = w;
  angularNext_ = (angularNext_ + 1) % static_cast<int>(angular_.size());
  angularCount_ = std::min(angularCount_ + 1, static_cast<int>(angular_.size()));

  previousPosition_ = p;
  previousRotation_ = q;
}

Vector3 VelocityEstimator::Mean(const std::vector<Vector3>& ring, int count) {
  if (count <= 0) return Vector3::zero();
  Vector3 sum;
  // The ring holds exactly the last `count` samples (older slots are overwritten or still zero and unused).
  for (int i = 0; i < count; ++i) sum += ring[i];
  return sum / static_cast<float>(count);
}

Vector3 VelocityEstimator::GetVelocityEstimate() const { return Mean(velocities_, velocityCount_); }
Vector3 VelocityEstimator::GetAngularVelocityEstimate() const { return Mean(angular_, angularCount_); }

ENGINE_REGISTER_COMPONENT(VelocityEstimator)

}  // namespace engine
