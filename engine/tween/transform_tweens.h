// Transform tweens: moves, jumps, paths, rotations, look-at, scales, punches and shakes of a Transform.
//
// Every tween here targets its Transform (Tweens::Kill(&transform) ends them) and is killed quietly when the
// transform's object is destroyed. Start values are read when the tween starts; end values are fixed now. Axis
// tweens (MoveX, ScaleY, ...) change only their axis and leave the others to whatever else moves them. Punches
// and shakes work on the local pose and end exactly where they started; shakes draw from engine::Random when
// built. Angles are degrees, times seconds, distances world units (local ones in the parent's space).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode {
  Shortest,      ///< to the end rotation the shortest way
  FullTurn,      ///< Euler angles interpolated as numbers, so 0 to 360 turns a full turn
  LocalAxisAdd,  ///< turns by the given Euler angles about the object's own axes
  WorldAxisAdd,  ///< turns by the given Euler angles about the world axes
};
BOOST_DESCRIBE_ENUM(RotateMode, Shortest, FullTurn, LocalAxisAdd, WorldAxisAdd)

enum class PathType {
  Linear,      ///< straight segments
  CatmullRom,  ///< a smooth curve through every point
};
BOOST_DESCRIBE_ENUM(PathType, Linear, CatmullRom)

namespace Tweens {

/// @name Moves
///@{
Tween Move(Transform& t, Vector3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);
Tween LocalMove(Transform& t, Vector3 end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);
/// Moves to `end` while hopping `jumps` times `height` high (world up); the ease shapes the whole travel.
Tween Jump(Transform& t, Vector3 end, float height, int jumps, float duration);
Tween LocalJump(Transform& t, Vector3 end, float height, int jumps, float duration);
/// Moves from the current position through `points`, at a speed even along the path's length. `resolution`
/// is the number of samples per Catmull-Rom segment used to measure its length.
Tween Path(Transform& t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
           int resolution = 10);
Tween LocalPath(Transform& t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
                int resolution = 10);
///@}

/// @name Rotations (world rotation; Local* the local one)
///@{
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween Rotate(Transform& t, Quaternion end, float duration);
Tween LocalRotate(Transform& t, Quaternion end, float duration);
/// Turns to look at `point` (the direction is taken when the tween starts), the shortest way.
Tween LookAt(Transform& t, Vector3 point, float duration, Vector3 up = Vector3::up());
///@}

/// @name Scales (local scale)
///@{
Tween Scale(Transform& t, Vector3 end, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween ScaleX(Transform& t, float end, float duration);
Tween ScaleY(Transform& t, float end, float duration);
Tween ScaleZ(Transform& t, float end, float duration);
///@}

/// @name Punches: a push by `punch` that swings back and forth `vibrato` times a second, each swing back
/// `elasticity` (0..1) as far as the push, fading to the start. Rotation punches are Euler degrees.
///@{
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
///@}

/// @name Shakes: `vibrato` random shakes a second of up to `strength` per axis, each within `randomness`
/// degrees of the reverse of the previous one, fading out when `fadeOut`; `snapping` rounds position offsets.
///@{
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
///@}

}  // namespace Tweens
}  // namespace engine
