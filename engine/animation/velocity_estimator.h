// Velocity estimator: the mean velocity of its object over its last few frames, sampled after the tweens of each
// frame (late update), in world units per scaled second. Zero before any sample and while not estimating.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class VelocityEstimator : public Component {
 public:
  /// Frames averaged for the velocity.
  int velocityAverageFrames = 5;
  /// Frames averaged for the angular velocity.
  int angularVelocityAverageFrames = 11;
  /// Starts estimating when the component wakes.
  bool estimateOnAwake = true;

  /// Starts sampling afresh (forgets earlier samples).
  void BeginEstimatingVelocity();
  /// Stops sampling; the estimates keep their last value.
  void FinishEstimatingVelocity();
  bool IsEstimating() const { return estimating_; }
  /// Mean of the last samples (world units per second), zero before any.
  Vector3 GetVelocityEstimate() const;
  /// Mean angular velocity (radians per second about each world axis), zero before any.
  Vector3 GetAngularVelocityEstimate() const;

  void Awake() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "VelocityEstimator"; }

  BOOST_DESCRIBE_CLASS(VelocityEstimator, (Component),
                       (velocityAverageFrames, angularVelocityAverageFrames, estimateOnAwake), (), ())

 private:
  static Vector3 Mean(const std::vector<Vector3>& ring, int count);

  bool estimating_ = false;
  bool havePrevious_ = false;
  Vector3 previousPosition_;
  Quaternion previousRotation_;
  std::vector<Vector3> velocities_, angular_;
  int velocityCount_ = 0, angularCount_ = 0;
  int velocityNext_ = 0, angularNext_ = 0;
};

}  // namespace engine
