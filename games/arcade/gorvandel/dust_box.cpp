/*
 * Empties a visitor's garbage stack into the bin and pays for each piece. A player or boat
 * entering opens the lid and is wrapped in a Carrier, which gives one shared coroutine the stack,
 * a removal callback, an optional pose check, a flight time and a price. The coroutine throws one
 * item at a time from the top; the flight's end callback removes the item and starts the payment,
 * and the coroutine waits for that before it picks again. Dumps that overlap share inFlight_, so
 * they don't throw the same item.
 */
#include "games/arcade/gorvandel/dust_box.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/gorvandel/boat_controller.h"
#include "games/arcade/gorvandel/river_player_controller.h"

namespace gorvandel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(DustBox)

namespace {
// the controller on the entering collider's object or on its body's object
template <class T>
T* ControllerOf(engine::Collider& other) {
  // The collider's own object takes precedence; the body's object is tried when the controller
  // sits elsewhere than on the collider that entered.
  if (auto* own = other.GetComponent<T>()) return own;
  if (auto* body = other.attachedRigidbody()) return body->GetComponent<T>();
  return nullptr;
}
}  // namespace

void DustBox::Start() {
  // Read once, before a pulse can change it, so overlapping pulses all return to this scale
  // instead of growing from an enlarged one.
  if (moneySpawner) originalMoneySpawnerScale = moneySpawner->localScale();
  playerController = engine::FindObjectOfType<RiverPlayerController>();
  boatController = engine::FindObjectOfType<BoatController>();
}

void DustBox::OnTriggerEnter(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) {
    OpenLid();
    RiverPlayerController* river = ControllerOf<RiverPlayerController>(other);
    // The lid reacts to the tag alone; a tagged object without the controller opens it but has
    // nothing to dump.
    if (!river) return;
    // Rebuilt before the dump starts, so the coroutine begins from an up-to-date list.
    river->UpdateItemStack();
    StartRoutine(DumpGarbage({&river->itemStack,
                              [r = Ref(river)](int i) {
                                if (r) r->RemoveAndSlideGarbage(i);
                              },
                              [r = Ref(river)] {
                                if (r) r->CheckCardStack();
                              },
                              river, kPlayerFlight, kPlayerPay}));
  } else if (object.CompareTag("Boat")) {
    OpenLid();
    BoatController* boat = ControllerOf<BoatController>(other);
    if (!boat) return;
    boat->UpdateItemStack();
    // The boat passes an empty pose check, which is why DumpGarbage tests checkPose before calling
    // it.
    StartRoutine(DumpGarbage({&boat->itemStack,
                              [b = Ref(boat)](int i) {
                                if (b) b->RemoveAndSlideGarbage(i);
                              },
                              {},
                              boat,
                              kBoatFlight,
                              kBoatPay}));
  }
}

void DustBox::OnTriggerExit(engine::Collider& other) {
  // Leaving closes the lid but does not stop a dump; that goes on until the stack or its owner is
  // gone or an item can't be thrown.
  if (other.gameObject().CompareTag("Player") || other.gameObject().CompareTag("Boat")) CloseLid();
}

void DustBox::OpenLid() {
  if (lid) {
    engine::Tweens::LocalMove(*lid, {0, 1.504f, -0.448f}, kLidSeconds);
    engine::Tweens::LocalRotate(*lid, Vector3{-96.416f, 0, 0}, kLidSeconds);
  }
  if (audioSource && openSound) audioSource->PlayOneShot(openSound);
}

void DustBox::CloseLid() {
  if (lid) {
    engine::Tweens::LocalMove(*lid, {0, 1.048f, 0.004f}, kLidSeconds);
    engine::Tweens::LocalRotate(*lid, Vector3::zero(), kLidSeconds);
  }
  if (audioSource && closeSound) audioSource->PlayOneShot(closeSound);
}

engine::Routine DustBox::DumpGarbage(Carrier c) {
  // A reference into the owner's component, so c.owner has to be tested after every wait before
  // the list is touched again.
  auto& stack = *c.stack;
  engine::Log::Info("Initial garbage count: " + std::to_string(stack.size()));
  while (true) {
    if (!c.owner) co_return;
    arcade::PruneDead(stack);
    arcade::PruneDead(inFlight_);
    if (stack.empty()) {
      if (c.checkPose) c.checkPose();
      co_return;
    }
    // Search down from the top past items another dump has thrown: with three items and index 2 in
    // flight, this picks index 1.
    int i = static_cast<int>(stack.size()) - 1;
    while (i >= 0 && arcade::IndexOfItem(inFlight_, stack[i].get()) >= 0) --i;
    if (i < 0) co_return;  // every item is in another dump's flight; that dump finishes the stack
    Ref<GameObject> item = stack[i];
    engine::Log::Info("Processing garbage at index " + std::to_string(i) + ": " + item->name());
    if (!item->CompareTag(RiverPlayerController::kGarbageTag)) co_return;  // not thrown: the dump ends here

    inFlight_.push_back(item);
    const Vector3 p = item->transform().position();
    const Vector3 d = dumpSpot ? dumpSpot->position() : transform().position();
    // The peak lies midway between both ends and kArcHeight above the higher one, so the arc
    // clears it whichever way the throw goes.
    const Vector3 top{(p.x + d.x) / 2, std::max(p.y, d.y) + kArcHeight, (p.z + d.z) / 2};
    // Shared ownership, because the callback and the coroutine both use the flag and either may
    // finish last.
    auto landed = std::make_shared<bool>(false);
    engine::Tweens::Path(item->transform(), {p, top, d}, c.flight, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::OutQuad)
        .OnKill([this, self = Ref<DustBox>(this), item, c, landed] {
          *landed = true;
          // The flag is set ahead of these early returns, so the wait below ends even when nothing
          // is removed or paid.
          if (!self) return;
          std::erase(inFlight_, item);
          if (!c.owner || !item) return;
          // The index picked before the flight may be stale: if a lower item left meanwhile, an
          // item from index 4 is now at 3.
          const int at = arcade::IndexOfItem(*c.stack, item.get());
          if (at < 0) return;  // no longer carried: nothing to remove, nothing to pay
          c.remove(at);
          GenerateMoney(c.pay);
        });
    co_await engine::Seconds(c.flight);
    // The timer alone doesn't prove the callback has run. Waiting for the flag means the next pass
    // sees the stack after this removal.
    co_await engine::Until([landed] { return *landed; });
    if (!c.owner) co_return;
    engine::Log::Info("Garbage removed. Remaining count: " + std::to_string(stack.size()));
    if (stack.empty()) {
      engine::Log::Info("Final garbage count: 0");
      if (c.checkPose) c.checkPose();
      co_return;
    }
  }
}

void DustBox::GenerateMoney(int count) {
  if (audioSource && moneySound) audioSource->PlayOneShot(moneySound);
  if (moneySpawner) {
    Ref<engine::Transform> spawner = moneySpawner;
    // Copied into the callback along with the spawner reference, so shrinking back needs nothing
    // from the box itself.
    const Vector3 back = originalMoneySpawnerScale;
    engine::Tweens::Scale(*moneySpawner, back * kPulseScale, kPulseSeconds).OnComplete([spawner, back] {
      if (spawner) engine::Tweens::Scale(*spawner, back, kPulseSeconds);
    });
  }
  // Without an appear spot the money starts from the bin's own position.
  const Vector3 source = appearSpot ? appearSpot->position() : transform().position();
  StartRoutine(arcade::MoneyPile::Pay(moneyPrefab, moneySpot, source, count, kPayment));
}

}  // namespace gorvandel
