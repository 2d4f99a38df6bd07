// The castles: hits from characters, the hit reaction, and the fall that ends the game on either side.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/contacts.h"
#include "tests/games/action/talvesk/talvesk_test_support.h"

namespace talvesk_test {
namespace {

using engine::Time;

// Checks how a castle takes hits, both directly through TakeDamage and from characters walking
// into it, and what follows when its hit points run out. The fixture supplies the end screens and
// upgrade controls, and Wire hands them to a castle. The screens start inactive and the controls
// active, so a fall has a visible effect on both. A fall ends by setting the global time scale to
// 0, and creating a castle sets it back.
class Castles : public LaneFixture {
 protected:
  void SetUp() override {
    LaneFixture::SetUp();
    clear = Create("ClearCanvas");
    clear->SetActive(false);
    over = Create("GameOverCanvas");
    over->SetActive(false);
    button = Create("UpGradeButton");
    panel = Create("UpGradeUI");
  }

  talvesk::Castle* Wire(talvesk::Castle* castle) {
    castle->gameClearCanvas = clear;
    castle->gameOverCanvas = over;
    castle->UpGradeButton = button;
    castle->UpGradeUI = panel;
    return castle;
  }

  GameObject* clear = nullptr;
  GameObject* over = nullptr;
  GameObject* button = nullptr;
  GameObject* panel = nullptr;
};

// The screens are held by name because the parameters exist before the fixture has created its
// objects; the test looks them up with Find. The last field counts from the moment the screen
// appears, not from the fatal hit.
struct FallCase {
  bool playerCastle;
  const char* shown;
  const char* hidden;
  double realSecondsToFreeze;
};
// GoogleTest finds this by argument type and uses it to print the parameter in readable form
// instead of as raw bytes.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.shown; }

/// Counts the contacts that begin with objects of one tag.
class ContactCounter final : public engine::Component {
 public:
  std::string tag;
  int enters = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    if (c.gameObject && c.gameObject->CompareTag(tag)) ++enters;
  }
};

class CastleFall : public Castles, public ::testing::WithParamInterface<FallCase> {};

TEST_P(CastleFall, HitPointsToZeroShowTheEndScreenAndFreezeTime) {
  const FallCase& c = GetParam();
  talvesk::Castle* castle = Wire(MakeCastle("Castle", Lane(0), c.playerCastle));
  castle->hitPoint = 3;
  StepFrames(1);

  castle->TakeDamage(2);
  EXPECT_EQ(castle->hitPoint, 1);
  EXPECT_FALSE(castle->hasFallen());

  // Hit points are not clamped: 1 - 4 leaves -3. That makes the last check sharp, since a hit that
  // still counted would give -4.
  castle->TakeDamage(4);
  EXPECT_TRUE(castle->hasFallen());
  EXPECT_FALSE(castle->meshRenderer->enabled());
  EXPECT_FALSE(castle->castleCollider->enabled());
  EXPECT_FALSE(castle->Flag->activeSelf());

  // The end screen appears 0.5 s after the fall, checked at 0.45 s and 0.55 s.
  StepSeconds(0.45);
  EXPECT_FALSE(Find(c.shown).activeSelf());
  EXPECT_TRUE(button->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(Find(c.shown).activeSelf());
  EXPECT_FALSE(Find(c.hidden).activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(panel->activeSelf());

  // Time freezes at 0.5 s plus the case's delay. For the player's castle that is 1.5 s, checked at
  // 1.4 s and 1.55 s; for the enemy's it is 1.2 s, checked at 1.1 s and 1.25 s.
  StepSeconds(c.realSecondsToFreeze - 0.15);
  EXPECT_EQ(Time::timeScale(), 1.f);
  StepSeconds(0.15);
  EXPECT_EQ(Time::timeScale(), 0.f);

  castle->TakeDamage(1);
  EXPECT_EQ(castle->hitPoint, -3) << "a fallen castle takes no more hits";
}

INSTANTIATE_TEST_SUITE_P(BothSides, CastleFall,
                         ::testing::Values(FallCase{true, "GameOverCanvas", "ClearCanvas", 1.0},
                                           FallCase{false, "ClearCanvas", "GameOverCanvas", 0.7}),
                         [](const auto& info) { return info.param.playerCastle ? "PlayerCastle" : "EnemyCastle"; });

TEST_F(Castles, CreatingACastleSetsTheTimeScaleBackToOne) {
  // The time scale is global and a fall leaves it at 0, so without this reset the next game would
  // start frozen.
  Time::set_timeScale(0);
  MakeCastle("Castle", Lane(0), true);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(Castles, AStandingCastleShakesAndPulsesAndShowsItsEffect) {
  talvesk::Castle* castle = Wire(MakeCastle("Castle", Lane(0), false));
  castle->castleAttackEffectPrefab = MakeTemplate("Sparks");
  StepFrames(1);
  castle->TakeDamage(1);
  auto effects = engine::testing::FindSceneObjects("Sparks(Clone)");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), Lane(0) + Vector3(0, 2, 0));

  // At 0.2 s the pulse stands at its peak, 6 * 1.05 = 6.3, while the shake is still under way. By
  // 0.8 s both must have returned to the exact starting values.
  StepSeconds(0.2);
  EXPECT_NEAR(castle->transform().localScale().y, 6 * 1.05f, 1e-3f);
  EXPECT_NE(castle->transform().position(), Lane(0)) << "shaking";
  StepSeconds(0.6);
  EXPECT_EQ(castle->transform().localScale(), Vector3(2, 6, 2));
  EXPECT_EQ(castle->transform().position(), Lane(0)) << "the shake ends where it started";

  // Hits in quick succession: each shake starts from the castle's place, so none leaves it off its place.
  for (int i = 0; i < 4; ++i) {
    castle->TakeDamage(1);
    // 0.13 s is shorter than a shake, so each new hit arrives while the castle is displaced.
    // Taking that displaced spot as the new resting place would let the castle drift.
    StepSeconds(0.13);
  }
  StepSeconds(0.6);
  EXPECT_EQ(castle->transform().position(), Lane(0));
  EXPECT_FALSE(clear->activeSelf());
}

TEST_F(Castles, CharactersHitTheOtherSidesCastleOncePerContactWithUndoubledDamage) {
  talvesk::Castle* enemyCastle = Wire(MakeCastle("EnemyCastle", Lane(4), false));
  talvesk::Castle* playerCastle = Wire(MakeCastle("PlayerCastle", Lane(-4), true));
  GameObject* enemyGoal = Create("EnemyGoal");
  enemyGoal->transform().set_position(Lane(-4));
  GameObject* warriorGoal = Create("WarriorGoal");
  warriorGoal->transform().set_position(Lane(4));
  // The two start on opposite sides of the middle and walk apart, so they reach the castles
  // without meeting and fighting each other.
  auto* warrior = MakeWarrior(Lane(1, -3), warriorGoal);
  warrior->attackDamage = 3;
  auto* enemy = MakeEnemy(Lane(-1, 3), enemyGoal);
  enemy->attackDamage = 2;
  // The counter sits on the castle itself, so it sees the same contacts as the castle and gives
  // the exact number of hits to expect.
  auto* warriorContacts = enemyCastle->gameObject().AddComponent<ContactCounter>();
  warriorContacts->tag = "Player";
  auto* enemyContacts = playerCastle->gameObject().AddComponent<ContactCounter>();
  enemyContacts->tag = "Enemy";

  // Each hit makes the castle shake and pulse, which may part and join the pair again: a new contact, a new hit.
  StepSeconds(3.0);
  EXPECT_GE(warriorContacts->enters, 1);
  EXPECT_GE(enemyContacts->enters, 1);
  // The equality also rules out doubling: two contacts at 3 damage must leave 94, and one doubled
  // hit would leave 91.
  EXPECT_EQ(enemyCastle->hitPoint, 100 - 3 * warriorContacts->enters);
  EXPECT_EQ(playerCastle->hitPoint, 100 - 2 * enemyContacts->enters);
}

}  // namespace
}  // namespace talvesk_test
