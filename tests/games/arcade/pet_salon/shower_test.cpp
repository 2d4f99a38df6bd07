// Pet Salon shower: which pets it takes, the washing input (turn by drag, tap to brush), the fade of a patch and
// its children, and the end of a wash.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/games/arcade/pet_salon/pet_salon_rig.h"

namespace pet_salon_test {
namespace {

// Runs the shower from the moment a pet is brought in to the end of its wash, with pointer input
// fed in by hand. StartWash has the player carry a pet and then calls the shower's trigger
// handler, which takes the pet and switches to the shower camera. ScreenOf turns a patch's
// position into the point to press, and Tap presses and releases there, which starts the brushing
// routine. Screen points hold for the camera that is live when they are computed, so they have to
// be taken after the switch and not kept across it.
class ShowerTest : public PetSalonTest {
 protected:
  /// Carries a fresh pet into the shower; answers the pet.
  GameObject* StartWash(AnimalSize size, int patches, int specks) {
    GameObject* pet = Pet("Pet", size, patches, specks);
    Carry(pet);
    StepFrames(1);
    shower->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
    return pet;
  }
  engine::Vector2 ScreenOf(GameObject& g) {
    const Vector3 p = engine::Camera::main()->WorldToScreenPoint(g.transform().position());
    return {p.x, p.y};
  }
  void Tap(engine::Vector2 at) {
    engine::Input::FeedPointerDown(at);
    // Frames must pass between press and release so that the shower sees them as two separate
    // events.
    StepFrames(2);
    engine::Input::FeedPointerUp(at);
    StepFrames(1);
  }
};

TEST_F(ShowerTest, APetOfTheWrongSizeIsRefusedAndTheWashedOrMissingPetChangesNothing) {
  Build();
  StartWash(AnimalSize::Big, 1, 0);
  EXPECT_TRUE(log.Contains(Shower::kWrongSize));
  EXPECT_FALSE(shower->isInteracting);
  EXPECT_TRUE(player->enabled());
  EXPECT_EQ(player->itemStack.size(), 1u);
  EXPECT_EQ(shower->animalSpot->childCount(), 0);

  // The same pet now has an accepted size but counts as washed, so a refusal here can come from
  // that flag alone.
  player->itemStack.back()->GetComponent<Animal>()->animalSize = AnimalSize::Small;
  player->itemStack.back()->GetComponent<Animal>()->isShowerComplete = true;
  shower->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_FALSE(shower->isInteracting);
  EXPECT_EQ(player->itemStack.size(), 1u);
}

TEST_F(ShowerTest, AWashSwitchesSteeringOffAndTheShowerCameraOnAndKeepsThePetsWorldSize) {
  Build();
  // The spot's scale of 2 would double the pet if its local scale were kept. A pet of world size
  // 0.5 needs a local scale of 0.25 here.
  shower->animalSpot->set_localScale({2, 2, 2});
  GameObject* pet = Pet("Pet", AnimalSize::Small, 1, 0);
  pet->transform().set_localScale({0.5f, 0.5f, 0.5f});
  Carry(pet);
  StepFrames(1);
  // Taken after the pickup, so the comparison covers the move into the shower and nothing before
  // it.
  const Vector3 worldScale = pet->transform().lossyScale();
  shower->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(shower->isInteracting);
  EXPECT_FALSE(player->enabled());
  EXPECT_EQ(shower->showerCamera->Priority, 10);
  EXPECT_EQ(shower->mainCamera->Priority, 0);
  EXPECT_TRUE(shower->FingerUI->activeSelf());
  EXPECT_EQ(pet->transform().parent(), shower->animalSpot.get());
  EXPECT_TRUE(Near(pet->transform().lossyScale(), worldScale));
  EXPECT_TRUE(pet->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(player->itemStack.empty());

  GameObject* second = Pet("Second", AnimalSize::Small, 1, 0);
  Carry(second);
  // The first pet still stands on the spot, so the second stays with the player.
  shower->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(log.Contains(Shower::kSpotTaken));
  EXPECT_EQ(player->itemStack.size(), 1u);
}

TEST_F(ShowerTest, ADragTurnsThePetBySteppedAmountsAndIsNoTap) {
  Build();
  GameObject* pet = StartWash(AnimalSize::Small, 1, 0);
  StepSeconds(0.6);  // the camera has blended in
  const engine::Vector2 start = ScreenOf(*pet->GetComponent<Animal>()->dirtList[0]);
  engine::Input::FeedPointerDown(start);
  StepFrames(1);
  engine::Input::FeedPointerMove(start + engine::Vector2{100, 0});
  StepFrames(1);
  // 100 x -0.2 is -20 degrees, which reads as 340 because Euler angles are reported from 0 to 360.
  EXPECT_NEAR(pet->transform().localEulerAngles().y, 340, 0.01);  // 100 px x -0.2
  engine::Input::FeedPointerMove(start + engine::Vector2{125, 0});
  StepFrames(1);
  EXPECT_NEAR(pet->transform().localEulerAngles().y, 340, 0.01);  // 25 px since the last step: no step
  engine::Input::FeedPointerMove(start + engine::Vector2{140, 0});
  StepFrames(1);
  // Measured from the last step at 100 px, not from the ignored move at 125: 140 - 100 = 40 px
  // gives -8, and 340 - 8 = 332. Small moves therefore add up until they make a step.
  EXPECT_NEAR(pet->transform().localEulerAngles().y, 332, 0.01);  // 40 px: -8
  engine::Input::FeedPointerUp(start + engine::Vector2{140, 0});
  StepFrames(2);
  EXPECT_FALSE(shower->isBrushing);
  // The release after a drag must not cast the tap's ray, even though the press began on a patch.
  EXPECT_FALSE(log.Contains("Ray hit: "));
}

TEST_F(ShowerTest, ATapBrushesAPatchAwayInFourFadesOnItsOwnMaterialsAndTheLastOneEndsTheWash) {
  Build();
  GameObject* pet = StartWash(AnimalSize::Small, 2, 3);
  StepSeconds(0.6);
  Animal* animal = pet->GetComponent<Animal>();
  // The patch is destroyed at the end of its fades, and the Ref lets the wait below notice it.
  Ref<GameObject> first = animal->dirtList[0];
  Tap(ScreenOf(*first));
  ASSERT_TRUE(shower->isBrushing);
  const double brushStart = engine::Time::time();
  EXPECT_TRUE(log.Contains("Ray hit: Dirt0"));
  EXPECT_FALSE(shower->FingerUI->activeSelf());
  // Each of the four fades (three specks, then the patch with them) takes 0.2 s.
  StepSeconds(0.1);
  auto* speck = first->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  // The first speck fades first, so 0.1 s into its 0.2 s the alpha is about half.
  EXPECT_NEAR(speck->material()->GetColor("_BaseColor").a, 0.5, 0.1);
  EXPECT_EQ(dirtMaterial->GetColor("_BaseColor").a, 1);  // the shared asset is untouched
  // Had this tap counted, the second patch would be fading too. The list still holds it
  // afterwards.
  Tap(ScreenOf(*animal->dirtList[1]));                    // ignored while brushing
  ASSERT_TRUE(StepUntil([&] { return !first; }, 2));
  EXPECT_NEAR(engine::Time::time() - brushStart, 0.8, 0.1);  // a frame or two past the four fades
  EXPECT_EQ(animal->dirtList.size(), 1u);
  EXPECT_TRUE(shower->FingerUI->activeSelf());
  EXPECT_TRUE(shower->isInteracting);

  // This empties the list, which ends the wash: the pet is marked washed and control and camera go
  // back to the player.
  Tap(ScreenOf(*animal->dirtList[0]));
  ASSERT_TRUE(StepUntil([&] { return !shower->isInteracting; }, 2));
  EXPECT_TRUE(animal->isShowerComplete);
  EXPECT_EQ(log.Count(Animal::kShowerComplete), 1);
  EXPECT_TRUE(player->enabled());  // on in the frame the wash ended
  EXPECT_EQ(shower->mainCamera->Priority, 10);
  EXPECT_EQ(shower->showerCamera->Priority, 0);
  EXPECT_FALSE(shower->FingerUI->activeSelf());
  EXPECT_EQ(pet->transform().parent(), shower->animalSpot.get());  // waits on the place for the player
}

TEST_F(ShowerTest, TheFingerThatSteeredThePlayerInIsNoTapWhenLifted) {
  Build();
  GameObject* pet = Pet("Pet", AnimalSize::Small, 1, 0);
  Carry(pet);
  StepSeconds(0.6);
  const engine::Vector2 at = ScreenOf(*pet->GetComponent<Animal>()->dirtList[0]);
  engine::Input::FeedPointerDown(at);
  StepFrames(1);
  // The finger is already down when the wash begins, so this press belongs to steering and must
  // serve neither as a tap nor as the start of a drag.
  shower->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  const engine::Quaternion placed = pet->transform().rotation();
  StepFrames(2);
  // Computed again because the pet has moved and the shower camera is live, so the earlier point
  // no longer lies on the patch.
  const engine::Vector2 onDirt = ScreenOf(*pet->GetComponent<Animal>()->dirtList[0]);
  engine::Input::FeedPointerMove(onDirt);
  StepFrames(2);
  engine::Input::FeedPointerUp(onDirt);
  StepFrames(2);
  EXPECT_FALSE(shower->isBrushing);
  EXPECT_FALSE(log.Contains("Ray hit: "));
  EXPECT_LT(engine::Quaternion::Angle(pet->transform().rotation(), placed), 0.01f);  // no turn from a stale anchor
  Tap(onDirt);  // a press of its own counts
  EXPECT_TRUE(shower->isBrushing);
}

TEST_F(ShowerTest, APatchOutsideAnyPetFadesButIsNotRemoved) {
  Build();
  GameObject* loose = Create("Loose");
  loose->AddComponent<Dirt>();
  Paint(*loose);
  // Started directly, since the patch has no pet above it and is not in the shower.
  shower->StartRoutine(shower->BrushAndCleanRoutine(loose, Vector3::zero()));
  // Without specks there is one fade of 0.2 s, so a second is ample.
  StepSeconds(1);
  EXPECT_FALSE(loose->IsPendingDestroy());
  EXPECT_TRUE(log.Contains(Shower::kNoParent));
  // The fade still runs to zero alpha, although the object itself stays, and the brushing flag is
  // cleared so that later taps can work.
  EXPECT_EQ(loose->GetComponent<engine::MeshRenderer>()->material()->GetColor("_BaseColor").a, 0);
  EXPECT_FALSE(shower->isBrushing);
}

}  // namespace
}  // namespace pet_salon_test
