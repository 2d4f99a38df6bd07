// Pet Salon owners and register: arrivals every 10 s into free places, the register's hand-in rules, and an
// owner's way from its place to the street once its washed pet has been handed in.
#include <gtest/gtest.h>

#include "tests/games/arcade/pet_salon/pet_salon_rig.h"

namespace pet_salon_test {
namespace {

// Follows owners from their arrival through the register to the street, using the scene the rig
// builds. The tests first call Build, then give the manager its owner templates and step time,
// since arrivals run on the manager's 10 s clock. The register is driven by calling its trigger
// handler with the player's collider, which makes it look at the top of the player's stack. A
// successful hand-in marks the pet complete, and that sets its owner walking, paying and leaving.
class OwnersTest : public PetSalonTest {};

TEST_F(OwnersTest, OwnersFillTheThreePlacesAtTenTwentyAndThirtySecondsAndNobodyComesAtForty) {
  Build(3);
  manager->customerPrefabs = {OwnerTemplate("Owner", AnimalSize::Small)};
  // Pairs of a time and the owners expected in place by then. Checks from 11.1 s on come 1.1 s
  // after an arrival is due, and the last one shows that a full entrance stays at three.
  const std::vector<std::pair<double, int>> seatedAt = {{9.9, 0}, {11.1, 1}, {21.1, 2}, {31.1, 3}, {41.1, 3}};
  double now = 0;
  for (const auto& [t, seated] : seatedAt) {
    // StepSeconds takes a duration, so the table's absolute times become differences, such as 11.1
    // - 9.9 = 1.2 s.
    StepSeconds(t - now);
    now = t;
    EXPECT_EQ(Seated(), seated) << "at " << t << " s";
  }
  EXPECT_EQ(Owners().size(), 3u);  // the try at 40 s made nobody
  for (PetSalonCustomer* owner : Owners()) EXPECT_EQ(owner->resister.get(), resister);  // found by a scene search
}

TEST_F(OwnersTest, AnInactiveTemplateIsNeverChosen) {
  Build(3);
  GameObject* hidden = OwnerTemplate("Hidden", AnimalSize::Big);
  hidden->SetActive(false);
  manager->customerPrefabs = {hidden, OwnerTemplate("Shown", AnimalSize::Small)};
  StepSeconds(31.1);
  ASSERT_EQ(Owners().size(), 3u);
  // The clone carries its template's name, which tells the two templates apart.
  for (PetSalonCustomer* owner : Owners()) EXPECT_EQ(owner->name(), "Shown(Clone)");
  manager->customerPrefabs = {hidden};
  StepSeconds(20);
  EXPECT_EQ(Owners().size(), 3u);
}

TEST_F(OwnersTest, TheRegisterTakesOnlyAWashedPetOnTopAndHoldsOneAtATime) {
  Build();
  GameObject* washed = Pet("Washed", AnimalSize::Small, 0, 0);
  washed->GetComponent<Animal>()->isShowerComplete = true;
  GameObject* dirty = Pet("Dirty", AnimalSize::Small, 1, 0);
  Carry(washed);
  // Carried last, so the dirty pet is on top and is the one the register examines.
  Carry(dirty);
  StepFrames(1);
  auto* collider = player->GetComponent<engine::CapsuleCollider>();
  resister->OnTriggerEnter(*collider);
  EXPECT_EQ(resister->animalSpot->childCount(), 0);  // the unwashed pet on top blocks the washed one
  EXPECT_EQ(player->itemStack.size(), 2u);

  player->RemoveAnimalFromStack();  // the dirty one, undestroyed
  EXPECT_FALSE(dirty->IsPendingDestroy());
  EXPECT_EQ(dirty->transform().parent(), nullptr);
  resister->OnTriggerEnter(*collider);
  ASSERT_EQ(resister->animalSpot->childCount(), 1);
  EXPECT_TRUE(washed->GetComponent<Animal>()->isComplete);
  EXPECT_TRUE(Near(washed->transform().localPosition(), Vector3::zero()));
  EXPECT_FALSE(washed->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(washed->GetComponent<engine::Rigidbody>()->isKinematic);
  // The stack is empty after the hand-in, so the carrying pose has to be off.
  EXPECT_FALSE(arcade::HoldPose::IsOn(player->playerAnimator.get()));
  EXPECT_TRUE(log.Contains("Animal Washed が Resister に配置され、完了状態になりました。"));

  GameObject* second = Pet("Second", AnimalSize::Small, 0, 0);
  second->GetComponent<Animal>()->isShowerComplete = true;
  Carry(second);
  // The first pet still occupies the spot, so this one is refused and stays in the player's stack.
  resister->OnTriggerEnter(*collider);
  EXPECT_TRUE(log.Contains(PetSalonResister::kSpotTaken));
  EXPECT_EQ(player->itemStack.size(), 1u);
}

TEST_F(OwnersTest, AWashedPetBringsItsOwnerThatPaysFiveAndLeavesForTheStreet) {
  Build();
  manager->customerPrefabs = {OwnerTemplate("Owner", AnimalSize::Small)};
  manager->purchaseSound = setSound_.get();
  manager->audioSource = manager->gameObject().AddComponent<engine::AudioSource>();
  StepSeconds(11.1);
  ASSERT_EQ(Owners().size(), 1u);
  PetSalonCustomer* owner = Owners()[0];
  GameObject* pet = &owner->animal->gameObject();
  pet->GetComponent<Animal>()->isShowerComplete = true;
  // Takes the pet out of its owner's hold spot. The parent check further down shows that the owner
  // gets the same pet back.
  Carry(pet);
  resister->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  ASSERT_TRUE(pet->GetComponent<Animal>()->isComplete);
  // The times below count from the hand-in, so they do not depend on when the owner arrived.
  const double handedIn = engine::Time::time();
  auto since = [&] { return engine::Time::time() - handedIn; };

  ASSERT_TRUE(StepUntil([&] { return owner->isAtResister; }, 3));
  EXPECT_NEAR(since(), 1.5, 0.05);
  // Seated counts children of the places, so zero means the owner is no longer parented to one.
  EXPECT_EQ(Seated(), 0);  // its place was freed when it left
  EXPECT_EQ(pet->transform().parent(), owner->holdSpot.get());
  EXPECT_EQ(log.Count(PetSalonCustomer::kAtResister), 1);

  ASSERT_TRUE(StepUntil([&] { return manager->moneySpot->childCount() > 0; }, 2));
  EXPECT_NEAR(since(), 2.0, 0.05);
  EXPECT_EQ(engine::AudioLog::PlaysOf("set").size(), 1u);  // the purchase sound first
  // Five pieces at 0.02 s need about 0.1 s, so 0.2 s covers them. The further second shows that no
  // sixth follows.
  StepSeconds(0.2);
  EXPECT_EQ(manager->moneySpot->childCount(), 5);  // 0.02 s apart
  StepSeconds(1);
  EXPECT_EQ(manager->moneySpot->childCount(), 5);

  ASSERT_TRUE(StepUntil([&] { return !owner->gameObject().activeSelf(); }, 10));
  // Payment starts at 2.0 s and its five pieces take 0.1 s more. The remaining 8 s are the walk to
  // the street.
  EXPECT_NEAR(since(), 2.1 + 8, 0.1);
  EXPECT_FALSE(owner->gameObject().IsPendingDestroy());  // deactivated, not destroyed, pet in hand
  EXPECT_EQ(pet->transform().parent(), owner->holdSpot.get());
  EXPECT_TRUE(Near(owner->transform().position(), manager->startSpot->position(), 1e-3f));
}

TEST_F(OwnersTest, AnOwnerWithoutAPetOnTheRegisterIsToldSoAndStays) {
  Build();
  bool called = false;
  // Nothing was handed in, so the register has no pet to move: the callback must not run, and the
  // log has to say why.
  resister->MoveAnimalToCustomerHoldSpot(nullptr, nullptr, [&] { called = true; });
  StepSeconds(1);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(PetSalonResister::kSpotEmpty));
}

}  // namespace
}  // namespace pet_salon_test
