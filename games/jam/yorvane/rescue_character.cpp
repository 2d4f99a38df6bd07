/*
 * Walks a character by moving its transform, stops it in panic near destroy boxes, and ends the
 * game through Lose or Win. Update ages the ignore list and the panic timer, then probes for
 * boxes, moves, and looks for an obstacle or goal; FixedUpdate and the contact callbacks feed the
 * same state. isNearBox and panicTimer together hold the panic: SetPanic switches it, while box
 * events and sightings may lengthen the timer alone. Lose and Win each set their flag first, and
 * these two flags shut out the frame, physics and contact work until RestartGame clears them.
 */
#include "games/jam/yorvane/rescue_character.h"

#include <cmath>
#include <exception>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/contacts.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "games/jam/yorvane/destroy_box.h"
#include "games/jam/yorvane/ufo_game_manager.h"
#include "games/jam/yorvane/yorvane_text.h"

namespace yorvane {

using engine::Collider;
using engine::GameObject;
using engine::Log;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Ref;
using engine::Time;
using engine::Vector3;
namespace Mathf = engine::Mathf;
namespace Tweens = engine::Tweens;

namespace {
bool IsZero(Vector3 v) { return v.sqrMagnitude() < 1e-10f; }
}  // namespace

void RescueCharacter::Debug(const std::string& text) const {
  if (debugMode) Log::Info(kPrefix + text);
}

void RescueCharacter::PlayState(const std::string& state) {
  if (animator) animator->Play(state);
}

void RescueCharacter::Face() {
  transform().set_rotation(Quaternion::Euler(0, moveDirection > 0 ? 90.f : -90.f, 0));
}

Vector3 RescueCharacter::ProbeDirection() const { return transform().right() * moveDirection; }

bool RescueCharacter::HasCollider() const { return static_cast<bool>(characterCollider); }

// Gives the box on the collider's object, or null for no collider, no box or an inactive object. A
// bursting box still passes, so callers test IsDestroyed themselves.
DestroyBox* RescueCharacter::UsableBox(Collider* collider) const {
  if (!collider) return nullptr;
  auto* box = collider->gameObject().GetComponent<DestroyBox>();
  return box && box->gameObject().activeInHierarchy() ? box : nullptr;
}

// ---- Set-up -------------------------------------------------------------------------------------------------------

void RescueCharacter::Start() {
  animator = GetComponent<engine::Animator>();
  rb = GetComponent<engine::Rigidbody>();
  characterCollider = GetComponent<Collider>();
  if (!animator) Log::Error("Animatorコンポーネントが見つかりません。");
  if (!characterCollider)
    Log::Warning("Colliderコンポーネントが見つかりません。レイキャスト検出が正常に機能しない可能性があります。");

  // The pose is saved before Face turns the character, which is why RestartGame calls Face again
  // after restoring it.
  startPosition = transform().position();
  startRotation = transform().rotation();
  PlayState(walkAnimationName);
  if (gameOverCanvas) gameOverCanvas->SetActive(false);
  if (gameClearCanvas) gameClearCanvas->SetActive(false);
  if (rb) rb->constraints = rb->constraints | engine::RigidbodyConstraints::FreezeRotation;
  Face();

  Debug("キャラクター初期化完了: 歩行モード");
  Debug("使用タグ - 障害物: " + obstacleTagName + ", ゴール: " + goalTagName);

  if (auto* manager = engine::FindObjectOfType<UFOGameManager>()) {
    manager->OnDestroyBoxDestroyed.Add(this, &RescueCharacter::OnDestroyBoxDestroyed);
    // Kept so that OnDestroy unsubscribes from this very manager; with no manager in the scene it
    // stays empty and OnDestroy does nothing.
    listenedManager = manager;
    Debug("GameManagerのイベントに登録しました");
  }
}

void RescueCharacter::OnDestroy() {
  if (auto* manager = static_cast<UFOGameManager*>(listenedManager.get()))
    manager->OnDestroyBoxDestroyed.Remove(this, &RescueCharacter::OnDestroyBoxDestroyed);
}

// ---- Each frame ---------------------------------------------------------------------------------------------------

void RescueCharacter::Update() {
  if (isGameOver || isGameClear) return;
  UpkeepIgnoreList();

  // A running timer holds the panic without looking for boxes here. When it runs out, a box still
  // about buys half a duration: 0.95 gives 0.475 seconds. VisibleTest may itself have raised the
  // timer through AddIgnored, and the assignment below replaces that value.
  if (panicTimer > 0) {
    panicTimer -= Time::deltaTime();
    if (panicTimer <= 0) {
      if (NearTest() || VisibleTest()) {
        panicTimer = panicDuration * 0.5f;
        Debug("パニックタイマー終了、まだBoxが近くにあるためタイマーをリセットしました");
      } else {
        SetPanic(false);
        Debug("パニックタイマー終了、歩行モードに戻りました");
      }
    }
  } else if (isNearBox && !NearTest() && !VisibleTest()) {
    SetPanic(false);
    Debug("パニックモード中のチェックで、Boxが見つからないため歩行モードに戻りました");
  }

  // An exception from the probes is logged here, so the walk and the end check below still run
  // this frame.
  try {
    ProbeBoxes();
  } catch (const std::exception& e) {
    Log::Warning(kPrefix + std::string("Box検出中にエラー発生: ") + e.what());
  }

  if (!isNearBox) {
    transform().set_position(transform().position() + Vector3(moveSpeed * moveDirection * Time::deltaTime(), 0, 0));
  } else if (rb && rb->velocity().magnitude() > 0.01f) {
    rb->set_velocity(Vector3::zero());
  }

  // Runs after the step and also in panic, so an obstacle or goal is noticed at the place just
  // reached.
  EndCheck();
}

void RescueCharacter::UpkeepIgnoreList() {
  try {
    // Only the ids are needed from the copy: each entry is looked up again under the lock, so one
    // removed in between is skipped and the lock is not held across the whole loop.
    std::vector<std::pair<std::uint64_t, IgnoredBox>> snapshot;
    {
      std::lock_guard<std::mutex> lock(ignoreLock);
      snapshot.assign(recentlyDestroyedBoxes.begin(), recentlyDestroyedBoxes.end());
    }
    for (auto& [id, entry] : snapshot) {
      std::lock_guard<std::mutex> lock(ignoreLock);
      auto it = recentlyDestroyedBoxes.find(id);
      if (it == recentlyDestroyedBoxes.end()) continue;
      it->second.timeLeft -= Time::deltaTime();
      if (it->second.timeLeft <= 0) {
        // The name was kept at listing: a box gone by now still leaves the list.
        const std::string name = it->second.name;
        recentlyDestroyedBoxes.erase(it);
        Debug("破壊されたボックスの無視時間が終了: " + name);
      }
    }
  } catch (const std::exception& e) {
    Log::Warning(kPrefix + std::string("破壊されたボックス管理中にエラー発生: ") + e.what());
  }
}

void RescueCharacter::EndCheck() {
  if (!HasCollider()) return;
  // The radius follows the collider's size: extents of 0.5, 1 and 0.5 have length 1.22, giving a
  // sphere of 0.98. When obstacle and goal both lie in it, the one listed first decides.
  const float e = characterCollider->bounds().extents.magnitude();
  for (Collider* c : Physics::OverlapSphere(transform().position(), 0.8f * e)) {
    if (c == characterCollider.get()) continue;
    if (c->CompareTag(obstacleTagName)) {
      Debug("OverlapSphereで障害物を検出: " + c->gameObject().name());
      lastCollisionPoint = c->ClosestPoint(transform().position());
      Lose();
      return;
    }
    if (c->CompareTag(goalTagName)) {
      Debug("OverlapSphereでゴールを検出: " + c->gameObject().name());
      Win(c->transform().position());
      return;
    }
  }
}

// ---- Each physics step --------------------------------------------------------------------------------------------

void RescueCharacter::FixedUpdate() {
  if (isGameOver || isGameClear) return;
  isGrounded = Physics::Raycast(transform().position() + Vector3::up() * 0.1f, Vector3::down(), 0.2f);
  if (!HasCollider()) return;
  const engine::Bounds b = characterCollider->bounds();
  RaycastHit hit;
  if (!Physics::Raycast(b.center, ProbeDirection(), hit, b.extents.x + 0.1f)) return;
  GameObject& other = hit.collider->gameObject();
  if (other.CompareTag(obstacleTagName)) {
    Debug("障害物を検出: " + other.name() + ", タグ=" + other.tag());
    lastCollisionPoint = hit.point;
    Lose();
  } else if (canChangeDirection) {
    // Negating keeps the size and with it the speed; Face must follow so that the turn shows. This
    // happens in panic too, since nothing here asks isNearBox.
    moveDirection = -moveDirection;
    Face();
    Debug("物体を検出: " + other.name() + ", 方向転換");
  }
}

// ---- Panic --------------------------------------------------------------------------------------------------------

void RescueCharacter::SetPanic(bool on) {
  // Asking for the state already held does nothing, so a second SetPanic(true) does not renew the
  // timer; callers that want that set panicTimer themselves.
  if (on == isNearBox) return;
  if (on) {
    isNearBox = true;
    PlayState(panicAnimationName);
    if (rb) rb->set_velocity(Vector3::zero());
    panicTimer = panicDuration;
    Debug("DestroyBoxに接触: パニックモード開始");
    return;
  }
  // With the flag down, a VisibleTest that finds a box calls SetPanic(true), which starts a full
  // duration; on return the lines below cut it to half, 0.475 for 0.95. So switching off can end
  // with the panic still on.
  isNearBox = false;
  if (VisibleTest()) {
    isNearBox = true;
    panicTimer = panicDuration * 0.5f;
    Debug("視覚的にBoxが見えるため、パニックモードを継続します");
  } else {
    PlayState(walkAnimationName);
    panicTimer = 0;
    Debug("DestroyBoxから離れた: 歩行モード開始");
  }
}

void RescueCharacter::ProbeBoxes() {
  // While a panic has time left the probes are skipped; they start a panic or settle one whose
  // time is up.
  if (!HasCollider() || (isNearBox && panicTimer > 0)) return;
  const engine::Bounds b = characterCollider->bounds();
  const float e = b.extents.magnitude();
  // A bursting box is listed and the search goes on for a whole one; burstSeen then keeps the last
  // line from ending the panic at once.
  bool burstSeen = false;

  RaycastHit hit;
  if (Physics::Raycast(b.center, ProbeDirection(), hit, boxDetectionDistance))
    if (DestroyBox* box = UsableBox(hit.collider)) {
      if (!box->IsDestroyed()) {
        Debug("レイキャストでDestroyBoxを検出");
        SetPanic(true);
        return;
      }
      AddIgnored(box);
      burstSeen = true;
    }

  for (Collider* c : Physics::OverlapSphere(transform().position(), 0.75f * e)) {
    DestroyBox* box = UsableBox(c);
    if (!box) continue;
    if (box->IsDestroyed()) {
      AddIgnored(box);
      burstSeen = true;
      continue;
    }
    Debug("OverlapSphereでDestroyBoxを検出");
    SetPanic(true);
    return;
  }
  if (isNearBox && !burstSeen) SetPanic(false);
}

bool RescueCharacter::NearTest() {
  if (!HasCollider()) return false;
  auto counts = [this](DestroyBox* box) { return box && !box->IsDestroyed() && !IsIgnored(box); };
  const engine::Bounds b = characterCollider->bounds();
  RaycastHit hit;
  // Reaches half as far again as the ray in ProbeBoxes, 0.75 against 0.5, so a box 0.6 ahead does
  // not start a panic by the ray but does keep one going.
  if (Physics::Raycast(b.center, ProbeDirection(), hit, 1.5f * boxDetectionDistance) && counts(UsableBox(hit.collider)))
    return true;
  for (Collider* c : Physics::OverlapSphere(transform().position(), 0.75f * b.extents.magnitude()))
    if (counts(UsableBox(c))) return true;
  return false;
}

// More than a question: it may list a bursting box and switch panic on. It looks in a sphere of
// three detection distances, 1.5 for 0.5, in all directions and with no test for things in
// between. Bursting and ignored boxes count as well, and the first usable box settles the answer.
bool RescueCharacter::VisibleTest() {
  try {
    for (Collider* c : Physics::OverlapSphere(transform().position(), 3 * boxDetectionDistance)) {
      if (!c->gameObject().activeInHierarchy()) continue;
      DestroyBox* box = UsableBox(c);
      if (!box) continue;
      if (box->IsDestroyed()) {
        AddIgnored(box);
        Debug("破壊中のボックスを検出: " + box->gameObject().name());
      } else {
        Debug("未破壊のボックスが範囲内にあります: " + box->gameObject().name());
      }
      if (!isNearBox) SetPanic(true);
      return true;
    }
    return false;
  } catch (const std::exception& e) {
    Log::Warning(kPrefix + std::string("ボックスチェック中にエラー発生: ") + e.what());
    return false;
  }
}

bool RescueCharacter::IsIgnored(const DestroyBox* box) const {
  if (!box) return false;
  std::lock_guard<std::mutex> lock(ignoreLock);
  return recentlyDestroyedBoxes.count(box->GetInstanceID()) > 0;
}

std::size_t RescueCharacter::IgnoredCount() const {
  std::lock_guard<std::mutex> lock(ignoreLock);
  return recentlyDestroyedBoxes.size();
}

// Lists a bursting box or renews its time on the list. The box must not be null; the callers check
// that first.
void RescueCharacter::AddIgnored(DestroyBox* box) {
  try {
    bool added = false;
    {
      // The lock covers just the map work. std::mutex is not recursive, so nothing called in this
      // block may take it again, as IsIgnored and IgnoredCount would.
      std::lock_guard<std::mutex> lock(ignoreLock);
      auto it = recentlyDestroyedBoxes.find(box->GetInstanceID());
      if (it != recentlyDestroyedBoxes.end()) {
        it->second.timeLeft = destroyedBoxIgnoreDelay;
      } else {
        recentlyDestroyedBoxes[box->GetInstanceID()] =
            IgnoredBox{Ref<DestroyBox>(box), box->gameObject().name(), destroyedBoxIgnoreDelay};
        added = true;
      }
    }
    if (!added) {
      // A box already listed only props up the timer: 0.2 left becomes 0.475, 0.8 stays. It does
      // not switch panic on.
      panicTimer = std::max(panicTimer, panicDuration * 0.5f);
      return;
    }
    Debug(Fill("破壊されたボックスを記録: {0}, 無視時間: {1}秒",
               {box->gameObject().name(), Num(destroyedBoxIgnoreDelay)}));
    if (isNearBox) {
      panicTimer = std::max(panicTimer, panicDuration);
      Debug("破壊されたボックスが見つかったため、パニックモードを継続");
    } else {
      SetPanic(true);
      Debug("破壊されたボックスが見つかったため、パニックモードを開始");
    }
  } catch (const std::exception& e) {
    Log::Warning(kPrefix + std::string("破壊ボックス登録中にエラー: ") + e.what());
  }
}

void RescueCharacter::OnDestroyBoxDestroyed(Vector3, ItemType) {
  if (isGameOver || isGameClear) return;
  if (!isNearBox) {
    SetPanic(true);
    Debug("DestroyBoxが破壊されたため、パニックモードを開始");
  }
  // Set outside the test because SetPanic leaves the timer alone when the panic is already on.
  panicTimer = panicDuration;
  Debug(Fill("DestroyBox破壊イベント受信: パニックタイマーを{0}秒にリセット", {Num(panicDuration)}));
}

// ---- Contacts -----------------------------------------------------------------------------------------------------

void RescueCharacter::HandleBoxContact(Collider* collider, const std::string& kind) {
  DestroyBox* box = collider ? collider->gameObject().GetComponent<DestroyBox>() : nullptr;
  if (!box) return;
  if (!box->IsDestroyed()) {
    if (IsIgnored(box)) return;
    Debug(kind + "でDestroyBoxに接触: " + box->gameObject().name());
    SetPanic(true);
    return;
  }
  // A first listing has already started the panic through AddIgnored; for a box listed before, the
  // lines below do it. Both ways the timer ends at the full duration.
  AddIgnored(box);
  if (!isNearBox)
    SetPanic(true);
  else
    panicTimer = panicDuration;
}

void RescueCharacter::HandleBoxExit(Collider* collider, const std::string& kind) {
  DestroyBox* box = collider ? collider->gameObject().GetComponent<DestroyBox>() : nullptr;
  if (!box) return;
  Debug(kind + "でDestroyBoxから離れました");
  if (box->IsDestroyed()) {
    AddIgnored(box);
  } else if (isNearBox && panicTimer <= 0 && !NearTest() && !VisibleTest()) {
    SetPanic(false);
  }
}

void RescueCharacter::OnCollisionEnter(const engine::Collision& collision) {
  if (isGameOver || isGameClear || !collision.gameObject) return;
  GameObject& other = *collision.gameObject;
  if (other.CompareTag(obstacleTagName)) {
    Debug("衝突で障害物に接触: " + other.name() + ", タグ=" + other.tag());
    lastCollisionPoint = collision.contactCount() > 0 ? collision.GetContact(0).point : other.transform().position();
    Lose();
    return;
  }
  // A goal is not looked for here; a solid goal collider is found by EndCheck's sphere instead.
  HandleBoxContact(collision.collider, "衝突");
}

void RescueCharacter::OnCollisionExit(const engine::Collision& collision) {
  if (isGameOver || isGameClear) return;
  HandleBoxExit(collision.collider, "衝突終了");
}

void RescueCharacter::OnTriggerEnter(Collider& other) {
  if (isGameOver || isGameClear) return;
  if (other.CompareTag(goalTagName)) {
    Debug("トリガーでゴールに接触: " + other.gameObject().name() + ", タグ=" + other.tag());
    Win(other.transform().position());
    return;
  }
  if (other.CompareTag(obstacleTagName)) {
    Debug("トリガーで障害物に接触: " + other.gameObject().name() + ", タグ=" + other.tag());
    lastCollisionPoint = other.ClosestPoint(transform().position());
    Lose();
    return;
  }
  HandleBoxContact(&other, "トリガー");
}

void RescueCharacter::OnTriggerExit(Collider& other) {
  if (isGameOver || isGameClear) return;
  HandleBoxExit(&other, "トリガー終了");
}

// ---- The end ------------------------------------------------------------------------------------------------------

void RescueCharacter::Lose() {
  if (isGameOver || isGameClear) return;
  // Set before the event and the effects, so a second report in the same frame, say from a contact
  // and then EndCheck, stops at the guard above.
  isGameOver = true;
  Debug("ゲームオーバー");
  if (rb) {
    rb->set_velocity(Vector3::zero());
    rb->isKinematic = true;
  }
  PlayState(deathAnimationName);
  if (deadEffectPrefab) {
    // RestartGame zeroes this point, so zero is read as no point recorded and the effect appears
    // at the character.
    const Vector3 point = IsZero(lastCollisionPoint) ? transform().position() : lastCollisionPoint;
    GameObject* effect =
        engine::Instantiate(*deadEffectPrefab, point + Vector3::up() * 0.2f, Quaternion::identity());
    effect->transform().set_localScale(Vector3::zero());
    Tweens::Scale(effect->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
    engine::Destroy(effect, 2);
  }
  OnGameOver.Invoke();
  StartRoutine(ShowCanvas(gameOverCanvas, 1));
}

void RescueCharacter::Win(Vector3 goalPosition) {
  if (isGameOver || isGameClear) return;
  isGameClear = true;
  Debug("ゲームクリア");
  lastCollisionPoint = goalPosition;
  if (rb) rb->set_velocity(Vector3::zero());
  PlayState(victoryAnimationName);
  OnGameClear.Invoke();
  if (goalRoutine.IsRunning()) StopRoutine(goalRoutine);
  if (goalSpot) {
    goalRoutine = StartRoutine(GoalSpotRun());
    return;
  }
  const Vector3 p = IsZero(lastCollisionPoint) ? transform().position() : lastCollisionPoint;
  // The target lies 2 units past the goal on the line from the character: from x 0 with the goal
  // at x 10 it is x 12.
  goalRoutine = StartRoutine(PointRun(p + (p - transform().position()).normalized() * 2));
}

engine::Routine RescueCharacter::ShowCanvas(Ref<GameObject> canvas, float delay) {
  co_await engine::Seconds(delay);
  if (!canvas) co_return;
  canvas->SetActive(true);
  if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    Tweens::Fade(*group, 1, 0.5f);
  }
}

engine::Routine RescueCharacter::GoalSpotRun() {
  co_await engine::Seconds(1);
  if (!runAnimationName.empty()) PlayState(runAnimationName);
  if (!goalSpot) co_return;
  Vector3 flat = goalSpot->position() - transform().position();
  flat.y = 0;
  if (!IsZero(flat)) transform().set_rotation(Quaternion::LookRotation(flat));
  const Vector3 start = transform().position();
  const float distance = Vector3::Distance(start, goalSpot->position());
  const float startTime = Time::time();
  // The run stops after 2 seconds even if unfinished: 20 units at speed 5 are half done by then,
  // and the line after the loop puts the character on the spot.
  while (goalSpot && Time::time() - startTime < 2 &&
         Vector3::Distance(transform().position(), goalSpot->position()) > 0.1f) {
    // No run speed, or no distance to run, arrives at once.
    const float t = goalRunSpeed > 0 && distance > 0
                        ? Mathf::Clamp((Time::time() - startTime) * goalRunSpeed / distance, 0.f, 1.f)
                        : 1;
    // Start and distance are fixed, but the spot is read each frame, so a moving one is followed.
    // The sine adds one hop, highest at t 0.5 with 0.5 units and back to 0 at the end.
    transform().set_position(start + (goalSpot->position() - start) * t +
                             Vector3::up() * (0.5f * std::sin(Mathf::PI * t)));
    co_await engine::NextFrame();
  }
  if (goalSpot) transform().set_position(goalSpot->position());
  FinishRun();
}

engine::Routine RescueCharacter::PointRun(Vector3 target) {
  co_await engine::Seconds(1);
  if (!runAnimationName.empty()) PlayState(runAnimationName);
  Vector3 flat = target - transform().position();
  flat.y = 0;
  if (!IsZero(flat)) transform().set_rotation(Quaternion::LookRotation(flat));
  const Vector3 start = transform().position();
  // 10 units at speed 5 take 2 seconds. A speed of 0 gives no duration, which skips the loop and
  // its division and puts the character at the target at once.
  const float duration = goalRunSpeed > 0 ? Vector3::Distance(target, start) / goalRunSpeed : 0;
  float elapsed = 0;
  while (elapsed < duration) {
    transform().set_position(start + (target - start) * Mathf::Clamp(elapsed / duration, 0.f, 1.f));
    co_await engine::NextFrame();
    elapsed += Time::deltaTime();
  }
  transform().set_position(target);
  FinishRun();
}

// Common end of both runs: the renderers go off but the object stays active, and the canvas
// follows half a second later.
void RescueCharacter::FinishRun() {
  PlayState(victoryAnimationName);
  DisableRenderers();
  StartRoutine(ShowCanvas(gameClearCanvas, 0.5f));
}

void RescueCharacter::DisableRenderers() {
  if (auto* own = GetComponent<engine::Renderer>()) {
    own->set_enabled(false);
    Debug("キャラクターのレンダラーを無効化しました");
  }
  int count = 0;
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled()) continue;
    r->set_enabled(false);
    ++count;
  }
  Debug(Fill("キャラクターの全レンダラー ({0}個) を無効化しました", {std::to_string(count)}));
}

void RescueCharacter::RestartGame() {
  // The run has to stop first, or it would go on writing the position after the reset.
  if (goalRoutine.IsRunning()) StopRoutine(goalRoutine);
  isGameOver = isGameClear = isNearBox = false;
  panicTimer = 0;
  lastCollisionPoint = Vector3::zero();
  transform().SetPositionAndRotation(startPosition, startRotation);
  if (rb) {
    rb->set_velocity(Vector3::zero());
    rb->isKinematic = false;
  }
  if (gameOverCanvas) gameOverCanvas->SetActive(false);
  if (gameClearCanvas) gameClearCanvas->SetActive(false);
  // DisableRenderers keeps no record, so this turns on each renderer found, also one that was off
  // before the win.
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) r->set_enabled(true);
  PlayState(walkAnimationName);
  // moveDirection is not reset, so the character sets off the way it last walked.
  Face();
  Debug("ゲームを再開: 歩行モード");
}

ENGINE_REGISTER_COMPONENT(RescueCharacter)

}  // namespace yorvane
