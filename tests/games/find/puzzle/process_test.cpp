// The table's counter on a small rig: percentages in single precision, the bounds test and a bad object count.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/scene_fixture.h"
#include "engine/tween/tween.h"
#include "games/find/puzzle/process.h"

namespace puzzle {
namespace {

using engine::GameObject;

// Checks the counter in two layers: the percentage arithmetic on its own, then a trigger table
// with real colliders on which tagged pieces are placed, lifted and counted over a few physics
// frames. The percentage drives both the label, which counts up by a tween, and the clear canvas.
TEST(ProcessPercent, TruncatesTheSinglePrecisionQuotientTimes100) {
  struct Case { std::size_t count; int total; int percent; };
  // Single precision matters for 7 of 10: 0.7f is slightly below 0.7, but its product with 100
  // rounds to exactly 70 as a float, whereas widened to double it would be truncated to 69. A
  // third shows plain truncation to 33, and 11 of 10 shows that nothing caps the result at 100.
  for (const Case c : {Case{3, 10, 30}, Case{7, 10, 70}, Case{11, 10, 110}, Case{1, 3, 33}, Case{5, 5, 100}})
    EXPECT_EQ(Process::Percent(c.count, c.total), c.percent) << c.count << " of " << c.total;
}

// The trigger spans x -2..2, y 0..0.4 and z -1..1, and two objects make the full count, so each
// piece is worth 50 %. Fields are set before the first frame, leaving a test free to change them
// until it steps.
class TableRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* table = Create("Table");
    auto* area = table->AddComponent<engine::BoxCollider>();
    area->isTrigger = true;
    area->size = {4, 0.4f, 2};
    table->transform().set_position({0, 0.2f, 0});
    canvas = Create("ClearCanvas");
    process = table->AddComponent<Process>();
    process->draggableObject = 2;
    process->gameClearCanvas = canvas;
    process->processText = Create("Label")->AddComponent<engine::TextMesh>();
  }
  GameObject* Piece(engine::Vector3 at) {
    GameObject* g = Create("Piece");
    g->set_tag("Draggable");
    g->transform().set_position(at);
    g->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.2f, 0.5f};
    // Kinematic, so a piece stays exactly where the test puts it instead of falling or being
    // pushed.
    g->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return g;
  }
  Process* process = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(TableRig, ACentreOutsideTheBoundsIsNotCountedAndAReturnTo100ClearsAgain) {
  StepFrames(1);
  EXPECT_FALSE(canvas->activeSelf());
  Piece({0, 0.2f, 0});
  // Half a width of 0.25 makes it span 1.85 to 2.35: it overlaps the trigger, which ends at 2, but
  // its centre does not.
  Piece({2.1f, 0.2f, 0});  // touches the trigger, centre outside
  StepFrames(3);
  EXPECT_EQ(process->lastPercentComplete, 50);
  GameObject* second = Piece({-1, 0.2f, 0});
  StepFrames(3);
  EXPECT_EQ(process->lastPercentComplete, 100);
  EXPECT_TRUE(canvas->activeSelf());
  // Hidden by hand, so that only a second clear can bring it back.
  canvas->SetActive(false);
  // Lifted far above the trigger's top at 0.4, which takes the count back to one of two.
  second->transform().set_position({-1, 3, 0});
  StepFrames(2);
  EXPECT_EQ(process->lastPercentComplete, 50);
  second->transform().set_position({-1, 0.2f, 0});
  StepFrames(3);
  EXPECT_EQ(process->lastPercentComplete, 100);
  EXPECT_TRUE(canvas->activeSelf());
}

TEST_F(TableRig, TheLabelCountEndsWithTheTable) {
  Piece({0, 0.2f, 0});
  StepFrames(3);  // counting up to 50 %
  ASSERT_EQ(engine::Tweens::ActiveCount(), 1);
  // The label is an object of its own and outlives the table, so the tween has to be ended by the
  // table's going, not by the loss of its text.
  engine::Destroy(&process->gameObject());
  StepFrames(2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TableRig, NoObjectCountLogsAnErrorAndNeverClears) {
  // Zero would be the divisor of the percentage. It is set before the first frame so that the
  // table starts with the bad value.
  process->draggableObject = 0;
  Piece({0, 0.2f, 0});
  StepFrames(3);
  EXPECT_TRUE(log.Contains("draggableObject must be at least 1"));
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(process->processText->text, "0%");
}

}  // namespace
}  // namespace puzzle
