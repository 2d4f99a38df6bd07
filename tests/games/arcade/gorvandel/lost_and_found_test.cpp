// The lost-and-found tap game: a wrong tap shows the cross for 1 s after the first one, the objects may be found in
// any order, a character is done at the tap of its second object, and an object already found ignores more taps.
#include "games/arcade/gorvandel/lost_and_found.h"

#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace gorvandel_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using gorvandel::CharacterSetup;
using gorvandel::LostAndFound;

// The game is built by hand and driven through HandleTap with screen points, so no replay or
// pointer input is involved. Sounds are checked by clip name through AudioLog.
class LostAndFoundTest : public arcade_test::ArcadeTest {
 protected:
  void SetUp() override {
    ArcadeTest::SetUp();
    camera = MainCamera();
    GameObject* ground = Create("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    // The box is 1 high and centred at y = -0.5, which puts its top at y = 0, the height TapGround
    // aims at.
    ground->transform().set_localScale({30, 1, 30});
    ground->AddComponent<engine::BoxCollider>();
    clips_ = std::make_unique<engine::AnimatorController>();
    clips_->AddState("Idle").AddState("Clear");
    fail_ = engine::AudioClip::Tone("fail", 200, 0.05f);
    voice_ = engine::AudioClip::Tone("voice", 300, 0.05f);
    GameObject* g = Create("Game");
    g->AddComponent<engine::AudioSource>();
    game = g->AddComponent<LostAndFound>();
    game->character1 = Character("Girl", -4, "Teddy", "Ball");
    game->character2 = Character("Boy", 4, "Cap", "Book");
    game->crossMark = Create("Cross");
    game->crossMark->SetActive(false);
    game->failSound = fail_.get();
    // The check sound comes from the base fixture and is logged as "set". In the shipped scene
    // that name belongs to the fail sound, so the counts in the two files mean different things.
    game->checkSound = setSound_.get();
    // The first frame runs only after both characters, the cross and the sounds are assigned.
    StepFrames(1);
  }
  // Builds one character with its two objects 1 to each side of `x` and nearer the camera: for x =
  // -4 they lie at x = -5 and x = -3, at z = 0, while the body stands at z = 8. The gap keeps a
  // tap on one from landing on another.
  CharacterSetup Character(const std::string& name, float x, const std::string& a, const std::string& b) {
    CharacterSetup c;
    GameObject* body = Body(name, "Untagged", {x, 1, 8}, 2);
    c.characterObject = body;
    c.characterSpot = &Create(name + "Spot", &body->transform())->transform();
    c.correctObject1 = Body(a, "Untagged", {x - 1, 0.5f, 0}, 1);
    c.correctObject2 = Body(b, "Untagged", {x + 1, 0.5f, 0}, 1);
    // The loop runs over the addresses of the two fields, so each gets an Image on an object of
    // its own. Both objects have the same name, which is why the tests reach them through the
    // fields and not by a name lookup.
    for (auto* mark : {&c.checkUI1, &c.checkUI2}) {
      GameObject* m = Create(name + "Check", &body->transform());
      m->SetActive(false);
      *mark = m->AddComponent<engine::Image>();
    }
    // Both characters share this clip, so the count of "voice" is the number of objects found over
    // the whole game.
    c.correctVoice = voice_.get();
    auto* animator = body->AddComponent<engine::Animator>();
    animator->controller = clips_.get();
    c.animator = animator;
    c.uiObject = Create(name + "Bubble", &body->transform());
    // The bubble starts hidden; the game itself has to show it after its delay.
    c.uiObject->SetActive(false);
    c.confettiEffect = Create(name + "Confetti");
    c.confettiEffect->SetActive(false);
    return c;
  }
  // The screen point is worked out from the object's position at the moment of the call, so a tap
  // also hits an object that is already in flight.
  void Tap(GameObject& object) { game->HandleTap(camera->WorldToScreenPoint(object.transform().position())); }
  // At z = -4 the point is clear of the objects at z = 0 and the characters at z = 8, so the
  // ground is what gets hit.
  void TapGround() { game->HandleTap(camera->WorldToScreenPoint({0, 0, -4})); }
  // A Ref tests false once its object has been destroyed, so this can be asked after the flight,
  // when using the object itself would not be valid.
  static bool Gone(const engine::Ref<GameObject>& object) { return !object; }

  engine::Camera* camera = nullptr;
  LostAndFound* game = nullptr;
  // The game and the animators are handed plain pointers to these, so the fixture has to own them
  // for the whole test.
  std::unique_ptr<engine::AnimatorController> clips_;
  std::unique_ptr<engine::AudioClip> fail_, voice_;
};

TEST_F(LostAndFoundTest, AWrongTapShowsTheCrossForASecondAfterTheFirst) {
  TapGround();
  EXPECT_TRUE(game->crossMark->activeSelf());
  StepSeconds(0.5);
  Tap(game->character1.characterObject->transform().gameObject());  // the character itself is wrong too
  // This is 1.05 s after the first tap but only 0.55 s after the second. A timer restarted by the
  // second tap would keep the cross up until 1.5 s and fail the next check.
  StepSeconds(0.55);
  EXPECT_FALSE(game->crossMark->activeSelf());  // not lengthened by the second tap
  EXPECT_EQ(engine::AudioLog::Count("fail"), 2);
  game->HandleTap({360, 1279, 0});  // the sky: no hit, nothing happens
  EXPECT_FALSE(game->crossMark->activeSelf());
  EXPECT_EQ(engine::AudioLog::Count("fail"), 2);
}

TEST_F(LostAndFoundTest, InAnyOrderACharacterIsDoneAtItsSecondTap) {
  CharacterSetup& girl = game->character1;
  StepSeconds(3.1);
  EXPECT_TRUE(girl.uiObject->activeSelf());  // the bubbles show after the delay
  Tap(*girl.correctObject2);                 // the second object first
  EXPECT_TRUE(game->character1Object2Tapped);
  EXPECT_FALSE(girl.confettiEffect->activeSelf());
  // The flight takes about 1 s; only after it is the object destroyed and its check mark shown.
  StepSeconds(1.1);
  EXPECT_TRUE(Gone(girl.correctObject2));
  EXPECT_TRUE(girl.checkUI2->gameObject().activeSelf());
  EXPECT_FALSE(girl.checkUI1->gameObject().activeSelf());
  // The start of the flight must be read before the tap, since the object begins to move
  // afterwards.
  const Vector3 from = girl.correctObject1->transform().position();
  Tap(*girl.correctObject1);
  EXPECT_TRUE(girl.confettiEffect->activeSelf());  // at the tap, before the flight ends
  EXPECT_FALSE(girl.uiObject->activeSelf());
  StepSeconds(0.5);
  EXPECT_TRUE(girl.animator->GetCurrentAnimatorStateInfo(0).IsName("Clear"));
  // Half a second into a flight of about 1 s, the object should be midway between its start and
  // the character's spot. The 0.2 margin allows for whole frames.
  const Vector3 half = (from + girl.characterSpot->position()) * 0.5f;
  EXPECT_LT(Vector3::Distance(girl.correctObject1->transform().position(), half), 0.2f);  // straight, linear
  StepSeconds(0.6);
  EXPECT_TRUE(Gone(girl.correctObject1));
  EXPECT_TRUE(girl.checkUI1->gameObject().activeSelf());
  EXPECT_EQ(engine::AudioLog::Count("voice"), 2);
  EXPECT_EQ(engine::AudioLog::Count("set"), 2);  // one check pop each
  EXPECT_FALSE(game->character2.confettiEffect->activeSelf());
  EXPECT_FALSE(game->crossMark->activeSelf());
}

TEST_F(LostAndFoundTest, ATapOnAnObjectAlreadyFoundIsIgnored) {
  GameObject& cap = *game->character2.correctObject1;
  Tap(cap);
  StepSeconds(0.3);
  // The second tap lands 0.3 s into the flight. It must count neither as another find nor as a
  // wrong tap, hence one voice, no fail sound and no cross.
  Tap(cap);  // during its flight
  // The flight is over 1.3 s after the first tap and the object is destroyed, so `cap` must not be
  // used from here on.
  StepSeconds(1);
  EXPECT_EQ(engine::AudioLog::Count("voice"), 1);
  EXPECT_EQ(engine::AudioLog::Count("fail"), 0);
  EXPECT_FALSE(game->crossMark->activeSelf());
  EXPECT_EQ(engine::AudioLog::Count("set"), 1);
}

}  // namespace
}  // namespace gorvandel_test
