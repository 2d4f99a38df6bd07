/*
 * Registers the ball launcher component; its launching behaviour is inherited.
 */
#include "games/action/talvesk/ball_spawner.h"

namespace talvesk {

ENGINE_REGISTER_COMPONENT(BallSpawner)

}  // namespace talvesk
