/*
 * Slides an obstacle along world x once a delay has run out, and halts it when the character's
 * game-over event arrives. Start prepares the body and subscribes, Update counts the delay and
 * then writes the transform, and HandleGameOver sets the flag that makes Update return at once.
 * OnDisable drops the subscription and a later OnEnable renews it. ResetGimmick returns the object
 * to the position and constraints recorded in Start, with the delay counted afresh.
 */
#include "games/jam/yorvane/death_gimmick.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "games/jam/yorvane/rescue_character.h"
#include "games/jam/yorvane/yorvane_text.h"

namespace yorvane {

using engine::RigidbodyConstraints;
using engine::Vector3;

void DeathGimmick::Debug(const std::string& text) const {
  if (debugMode) engine::Log::Info(kPrefix + text);
}

void DeathGimmick::Face() {
  transform().set_rotation(engine::Quaternion::Euler(0, moveDirection > 0 ? 0.f : 180.f, 0));
}

void DeathGimmick::Start() {
  initialPosition = transform().position();
  rb = GetComponent<engine::Rigidbody>();
  col = GetComponent<engine::Collider>();
  if (!rb) {
    // A body made here is kinematic and free of gravity, since Update moves the object by writing
    // its transform, not through forces.
    rb = gameObject().AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    rb->isKinematic = true;
    rb->interpolation = engine::RigidbodyInterpolation::Interpolate;
    rb->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    Debug("Rigidbodyを自動生成しました");
  }
  // This replaces any constraints the body already had and leaves only movement along x free. The
  // value is kept so that ResetGimmick can undo the FreezeAll of a stop.
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ |
                    RigidbodyConstraints::FreezeRotation;
  initialConstraints = rb->constraints;
  Face();
  if (isObstacle && !CompareTag(obstacleTagName))
    Debug("警告: isObstacle=trueですが、タグが'" + obstacleTagName + "'に設定されていません。手動で設定してください。");
  started = true;
  Register();
  Debug(Fill("DeathGimmick初期化: 開始遅延={0}秒, 速度={1}", {Num(startDelay), Num(moveSpeed * moveDirection)}));
}

void DeathGimmick::OnEnable() {
  // Until Start has run this does nothing, because Start makes the first registration itself.
  if (started) Register();
}

void DeathGimmick::OnDisable() {
  if (!rescueCharacter) return;
  Unregister();
  Debug("RescueCharacterのGameOverイベント登録を解除しました");
}

void DeathGimmick::Register() {
  // Removing first keeps a repeated call from adding the handler twice, and takes it off the old
  // character before the search replaces the reference.
  Unregister();
  rescueCharacter = engine::FindObjectOfType<RescueCharacter>();
  if (!rescueCharacter) {
    Debug("警告: RescueCharacterが見つかりませんでした");
    return;
  }
  rescueCharacter->OnGameOver.Add(this, &DeathGimmick::HandleGameOver);
  Debug("RescueCharacterのGameOverイベントに登録しました");
}

void DeathGimmick::Unregister() {
  if (rescueCharacter) rescueCharacter->OnGameOver.Remove(this, &DeathGimmick::HandleGameOver);
}

void DeathGimmick::Effect(const engine::Ref<engine::GameObject>& prefab) {
  if (!prefab) return;
  engine::Destroy(engine::Instantiate(*prefab, transform().position(), engine::Quaternion::identity()), 2);
}

void DeathGimmick::Update() {
  if (isStopped) return;
  if (!isMoving) {
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime >= startDelay) {
      isMoving = true;
      Effect(startEffectPrefab);
      Debug("移動開始");
    }
  }
  // A separate test, not an else, so the frame in which the delay ends already moves. With the
  // defaults a 0.02 s frame shifts x by 5 * -1 * 0.02 = -0.1.
  if (isMoving)
    transform().set_position(transform().position() +
                             Vector3(moveSpeed * moveDirection * engine::Time::deltaTime(), 0, 0));
}

void DeathGimmick::HandleGameOver() {
  Debug("GameOverイベントを受信、移動を停止します");
  // A repeated event ends here, so the stop effect is not made again. A game over during the delay
  // also sets isStopped, and the movement then does not begin until a reset.
  if (isStopped) return;
  isMoving = false;
  isStopped = true;
  Effect(stopEffectPrefab);
  if (rb) rb->constraints = RigidbodyConstraints::FreezeAll;
  Debug("移動停止");
}

void DeathGimmick::ResetGimmick() {
  transform().set_position(initialPosition);
  isMoving = false;
  isStopped = false;
  elapsedTime = 0;
  if (rb) rb->constraints = initialConstraints;
  Face();
  Debug("ギミックをリセットしました");
}

ENGINE_REGISTER_COMPONENT(DeathGimmick)

}  // namespace yorvane
