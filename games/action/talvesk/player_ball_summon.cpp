/*
 * Makes two warriors from one ball: the first within the trigger callback at the ball's position,
 * the second from a delayed routine at the trigger's own position. Both go through the same
 * creation step.
 */
#include "games/action/talvesk/player_ball_summon.h"

#include "engine/content/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "games/action/common/ball_intake.h"
#include "games/action/talvesk/player_ball_controller.h"

namespace talvesk {

void PlayerBallSummon::SetPlayerDead() { isPlayerDead = true; }

void PlayerBallSummon::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& ball = other.gameObject();
  // After the player's death a ball is left as it is, neither hidden nor destroyed.
  if (!ball.CompareTag(action::BallIntake::kBallTag) || isPlayerDead) return;
  Summon(ball.transform().position());
  if (audioSource && summonSound) audioSource->PlayOneShot(summonSound);
  // The routine runs on the trigger, so destroying the ball does not end it.
  StartRoutine(SummonSecondAfterDelay());
  if (auto* renderer = ball.GetComponent<engine::MeshRenderer>()) renderer->set_enabled(false);
  engine::Destroy(&ball, 1.f);
}

engine::Routine PlayerBallSummon::SummonSecondAfterDelay() {
  co_await engine::Seconds(shootDelay);
  if (!isPlayerDead) Summon(transform().position());
}

void PlayerBallSummon::Summon(engine::Vector3 at) {
  if (!playerPrefab) return;
  engine::GameObject* warrior = engine::Instantiate(*playerPrefab, at, engine::Quaternion::Euler(0, 90, 0));
  if (auto* controller = warrior ? warrior->GetComponent<PlayerBallController>() : nullptr)
    controller->InitializePlayer(moveSpeed, targetBase.get());
}

ENGINE_REGISTER_COMPONENT(PlayerBallSummon)

}  // namespace talvesk
