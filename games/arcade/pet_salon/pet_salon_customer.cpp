/*
 * Drives one owner from its entrance place to the register and back to the street. Update polls
 * the pet's isComplete flag and starts the walk; on arrival the register hands over the pet and
 * calls back, which starts the payment routine and then the walk out. Initialize must run first,
 * since it supplies the pet and both walk targets.
 */
#include "games/arcade/pet_salon/pet_salon_customer.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "games/arcade/pet_salon/animal.h"
#include "games/arcade/pet_salon/pet_salon_customer_manager.h"
#include "games/arcade/pet_salon/pet_salon_resister.h"

namespace pet_salon {

using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
constexpr float kToResister = 1.5f;
constexpr float kBackToStreet = 8.f;
}  // namespace

void PetSalonCustomer::Awake() {
  if (!resister) resister = engine::FindObjectOfType<PetSalonResister>();
}

void PetSalonCustomer::Initialize(PetSalonCustomerManager* m, const std::vector<Ref<engine::GameObject>>& spots,
                                  int spotIndex, engine::Transform* resisterPoint, engine::Transform* streetPoint) {
  manager = m;
  entranceSpots = spots;
  assignedSpotIndex = spotIndex;
  resisterSpot = resisterPoint;
  startSpot = streetPoint;
  // Looked up while the pet is still a child; the Ref keeps pointing to it after it moves to the
  // player's stack or the register.
  animal = GetComponentInChildren<Animal>();
}

void PetSalonCustomer::PlayAnimation(const char* state) {
  if (customerAnimator) customerAnimator->Play(state);
}

void PetSalonCustomer::Update() {
  // Waiting means standing at its place: the walk-in ends by parenting the owner there.
  if (!isWaitingForComplete || !transform().parent()) return;
  if (animal && animal->isComplete) {
    // Cleared before the walk starts, so later frames cannot start a second one.
    isWaitingForComplete = false;
    MoveToResister();
  }
}

void PetSalonCustomer::LookAtTarget(Vector3 target) {
  // Normalized before y is dropped, so the length test measures how level the direction is: a
  // target straight above gives (0, 1, 0), then zero, which has no heading to turn to.
  Vector3 d = (target - transform().position()).normalized();
  d.y = 0;
  if (d.magnitude() < 1e-5f) return;
  transform().set_rotation(engine::Quaternion::LookRotation(d));
}

void PetSalonCustomer::MoveToResister() {
  if (!resisterSpot) {
    engine::Log::Warning(name() + ": resisterSpot is not set; the owner stays at its place");
    return;
  }
  // Leaving the parent also frees the entrance place, which the manager counts as free once it has
  // no child.
  transform().SetParent(nullptr, true);
  LookAtTarget(resisterSpot->position());
  PlayAnimation("Walk");
  // The tween and the register's delayed call may outlive the owner, so each callback tests this
  // Ref before using it.
  Ref<PetSalonCustomer> self(this);
  Tweens::Move(transform(), resisterSpot->position(), kToResister).OnComplete([self] {
    if (!self) return;
    if (self->resister)
      self->resister->MoveAnimalToCustomerHoldSpot(self->holdSpot.get(), self->resisterSpot.get(), [self] {
        if (self) self->StartRoutine(self->GenerateMoneyAndMoveBack());
      });
    else
      engine::Log::Warning(self->name() + ": no PetSalonResister in the scene; the owner waits at the register");
    if (self->resisterSpot) self->transform().SetParent(self->resisterSpot.get(), true);
    self->isAtResister = true;
    self->canGenerateMoney = true;
    engine::Log::Info(kAtResister);
  });
}

engine::Routine PetSalonCustomer::GenerateMoneyAndMoveBack() {
  // The walk out waits for the whole payment; without a manager the owner leaves at once, unpaid.
  if (manager) co_await manager->GenerateMoney(Ref<PetSalonCustomer>(this), moneyCount);
  MoveBackToStartAndDestroy();
}

void PetSalonCustomer::MoveBackToStartAndDestroy() {
  transform().SetParent(nullptr, true);
  if (!startSpot) {
    gameObject().SetActive(false);
    return;
  }
  LookAtTarget(startSpot->position());
  PlayAnimation("Walk");
  Ref<engine::GameObject> owner(&gameObject());
  Tweens::Move(transform(), startSpot->position(), kBackToStreet).OnComplete([owner] {
    if (owner) owner->SetActive(false);
  });
}

ENGINE_REGISTER_COMPONENT(PetSalonCustomer)

}  // namespace pet_salon
