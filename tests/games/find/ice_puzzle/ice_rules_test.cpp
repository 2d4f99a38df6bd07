// IcePuzzle's chain and end rules on small rigs: blocks burst by call, pushers from the shipped template.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_file.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/scene_fixture.h"
#include "games/find/ice_puzzle/ice_manager.h"
#include "games/find/ice_puzzle/museum.h"

namespace ice_puzzle {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds small rows of ice blocks and checks how a chain runs and how the game ends. A burst block
// sends pushers along its directions, and a pusher bursts the block it reaches. The manager
// watches its list of blocks: an empty list clears the game, while a stall window in which no
// block leaves loses it. Tests place blocks, run a first frame, burst some by direct call and then
// step the clock.
class IceRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    clear = Create("ClearCanvas");
    clear->SetActive(false);
    over = Create("GameOverCanvas");
    over->SetActive(false);
    manager = Create("IceManager")->AddComponent<IceManager>();
    manager->ClearCanvas = clear;
    manager->GameOverCanvas = over;
    manager->ObstacleObjectPrefab = engine::LoadTemplate("templates/ice_puzzle/obstacle.json");
  }
  IceBlock* Block(Vector3 at, std::vector<Direction> directions) {
    GameObject* g = Create("Block");
    g->transform().set_position(at);
    g->AddComponent<engine::BoxCollider>();
    auto* block = g->AddComponent<IceBlock>();
    block->directions = directions;
    block->forceObjectPrefab = engine::LoadTemplate("templates/ice_puzzle/pusher.json");
    block->shatteredIceBlockPrefab = engine::LoadTemplate("templates/ice_puzzle/shattered_ice_block.json");
    block->iceManager = manager;
    // Blocks must be in the list before the first frame, since the manager clears the game at once
    // when it finds the list empty.
    manager->iceBlocks.emplace_back(block);
    return block;
  }
  GameObject* clear = nullptr;
  GameObject* over = nullptr;
  IceManager* manager = nullptr;
};

TEST_F(IceRig, AnEmptyListClearsInTheFirstFrame) {
  StepFrames(1);
  EXPECT_TRUE(manager->isGameCleared);
  EXPECT_EQ(log.Count(IceManager::kClearText), 1);
  // The flag and the log line come in the first frame, but the canvas follows with a delay that
  // ends within this time.
  StepSeconds(1.2);
  EXPECT_TRUE(clear->activeSelf());
}

TEST_F(IceRig, ABlockWithNoDirectionsStallsTheChainAndLosesAbout1point3SecondsAfterTheTap) {
  IceBlock* tapped = Block({0, 0.5f, 0}, {});
  // Far from the first block and never pushed, it keeps the list from emptying, so the chain
  // stalls instead of clearing.
  Block({5, 0.5f, 0}, {});
  StepFrames(1);
  tapped->TriggerForce();
  // TriggerForce bypasses the pointer, so the flag that a real tap would set, and that starts the
  // stall test, is set by hand.
  manager->isClicked = true;
  // Windows last 0.65 s. The first sees the tapped block leave; the second ends at 1.3 s with
  // nothing gone. The checks fall just before and just after that, at 1.25 s and 1.35 s.
  StepSeconds(1.25);
  EXPECT_FALSE(over->activeSelf()) << "the first window saw the block leave";
  StepSeconds(0.1);
  EXPECT_TRUE(over->activeSelf());
  EXPECT_FALSE(manager->isGameCleared);
}

TEST_F(IceRig, TwoPushersAtOneBlockBurstItOnce) {
  Block({-1.2f, 0.5f, 0}, {Direction::Right});
  Block({1.2f, 0.5f, 0}, {Direction::Left});
  // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling.
  engine::Ref<IceBlock> middle = Block({0, 0.5f, 0}, {});
  Block({0, 0.5f, 6}, {});  // keeps the list from emptying
  StepFrames(1);
  // Both bursts happen before any frame runs, so the two pushers start together from equal
  // distances and meet at the middle block.
  manager->iceBlocks[0]->TriggerForce();
  manager->iceBlocks[1]->TriggerForce();
  StepSeconds(0.5);
  EXPECT_FALSE(middle);
  // Two outer blocks and the middle one; a second burst of the middle would make it 4.
  EXPECT_EQ(log.Count(IceBlock::kRemovedText), 3);
}

TEST_F(IceRig, AnObstacleStopsAPusherAndTheBlockBehindItStays) {
  IceBlock* first = Block({-2.4f, 0.5f, 0}, {Direction::Right});
  engine::Ref<IceBlock> behind = Block({1.2f, 0.5f, 0}, {});
  // The rock stands at x = -0.6, on the pusher's way from -2.4 to the block at 1.2.
  GameObject* rock = engine::Instantiate(*manager->ObstacleObjectPrefab, Vector3{-0.6f, 0.5f, 0},
                                         engine::Quaternion::identity());
  StepFrames(1);
  first->TriggerForce();
  StepSeconds(1.2);
  EXPECT_TRUE(behind);
  EXPECT_TRUE(rock->activeSelf());
  EXPECT_EQ(log.Count(IceBlock::kRemovedText), 1);
  EXPECT_EQ(engine::FindObjectsOfType<ForceObject>().size(), 0u) << "the pusher is gone";
  // The obstacle routine put a stone where the first block stood.
  bool stoneAtFirst = false;
  for (GameObject* g : engine::GameObject::FindGameObjectsWithTag("Obstacle"))
    stoneAtFirst |= Vector3::Distance(g->transform().position(), {-2.4f, 0.5f, 0}) < 1e-4f;
  EXPECT_TRUE(stoneAtFirst);
}

TEST_F(IceRig, AListThatEmptiesAfterTheGameOverShowsNoClear) {
  IceBlock* last = Block({0, 0.5f, 0}, {});
  StepFrames(1);
  // The loss is declared while a block is still left, so the list empties only afterwards.
  manager->GameOver();
  last->TriggerForce();
  // Well beyond the 1.2 s within which a normal clear shows its canvas.
  StepSeconds(3);
  EXPECT_TRUE(manager->iceBlocks.empty());
  EXPECT_FALSE(manager->isGameCleared);
  EXPECT_FALSE(clear->activeSelf());
}

TEST_F(IceRig, AnEarlyMuseumTapStillLetsTheIntroFinish) {
  auto* museum = Create("Museum")->AddComponent<Museum>();
  GameObject* tapText = Create("TapText");
  museum->TapText = tapText;
  auto* cam = Create("Stand")->AddComponent<engine::VirtualCamera>();
  museum->targetCamera = cam;
  museum->textComponent = Create("Counter")->AddComponent<engine::TextMesh>();
  StepFrames(2);
  EXPECT_EQ(museum->textComponent->text, "0%");
  // The press comes two frames in, while the intro is still running. The release is fed after a
  // frame has passed, so the museum gets to see the pointer down.
  engine::Input::FeedPointerDown({10, 10});
  StepFrames(1);
  engine::Input::FeedPointerUp({10, 10});
  EXPECT_TRUE(museum->isClicked);
  // Still 5 right after the tap and 10 once the intro has run: the tap does not cut the camera
  // change short.
  EXPECT_EQ(cam->Priority, 5);
  StepSeconds(1.6);
  EXPECT_TRUE(tapText->activeSelf()) << "the intro shows the prompt again";
  EXPECT_EQ(cam->Priority, 10);
  // Now 4.1 s after the tap, long enough for the count to reach its end although it began during
  // the intro.
  StepSeconds(2.5);
  EXPECT_EQ(museum->textComponent->text, "20%");
}

}  // namespace
}  // namespace ice_puzzle
