// Free play: every game scene of the build list played for two minutes of game time by seeded random input, as a
// new player plays (taps anywhere, bursts of fast taps, drags held toward an edge for seconds, flicks, swipes).
// What the game steers and the bodies it needs stay inside their play area, no dynamic body falls out of the world,
// nothing logs an error, a shown end screen's Retry starts the game again, and a game that is not at an end screen
// is still running. The replays prove one way through each game; this proves that the other ways hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;

struct Box {
  Vector3 min;
  Vector3 max;
  bool Contains(Vector3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

/// Objects the game needs kept in its play area: a name or path ("Ball", "Table/Patty"), a name's beginning
/// ("Shard*"), or "tag:Patty" for every active object of a tag.
struct Watch {
  std::string what;
  Box area;
  /// Seconds one of them may rest in one spot while the game runs with no end shown (0: as long as it likes): a body
  /// that the input can no longer move is a soft lock.
  float restsAtMost = 0;
};

struct Game {
  std::string scene;
  std::vector<Watch> watches;
  /// Where every active non-kinematic body stays.
  Box world = {{-300, -30, -300}, {300, 300, 300}};
};

void PrintTo(const Game& g, std::ostream* out) { *out << g.scene; }

// One row a game scene of the build list, such as
//   {"BALL", {{"Ball", {{-20, -1, -20}, {20, 12, 20}}, 20}}}: the ball stays in the yard and never rests 20 s.
const std::vector<Game> kGames = {
    // arcade: the carriers walk their floor; the boat keeps to the river with or without its rider; the ball, the
    // knife and their pieces stay between their walls and under their ceilings, and neither ever comes to rest. A
    // block's pieces may appear inside the ground (they are scattered in a ball around its base), which pushes them
    // up at the next step.
    {"Grumbel",
     {{"Player", {{-6.6f, -0.5f, -10.5f}, {6.6f, 3, 14.5f}}},
      {"tag:Patty", {{-7.6f, -0.5f, -11.5f}, {7.6f, 10, 15.5f}}}}},  // carried ones poke past the fence
    {"PetSalon", {{"Player", {{-7, 0, -11}, {7, 4, 13}}}}},
    {"Vending", {{"Player", {{-8, -0.5f, -13}, {8, 3, 13}}}, {"tag:Can", {{-12, -0.5f, -14.5f}, {12, 12, 14.5f}}}}},
    {"Ombrel", {{"Player", {{-7, -0.5f, -10.5f}, {7, 3, 13}}}}},
    {"Gorvandel", {{"Player", {{-11, -1, -15}, {11, 3, 24.5f}}}, {"Boat", {{-11, -1, 0}, {11, 1, 24.5f}}}}},
    {"LostAndFound"},
    {"BALL",
     {{"Ball", {{-16, 0, -21}, {16, 25, 27}}, 20},
      {"Follower*", {{-16, 0, -21}, {16, 25, 27}}},
      {"tag:Can", {{-16, -7.5f, -21}, {16, 25, 27}}},
      {"tag:Money", {{-16, -7.5f, -21}, {16, 25, 27}}}}},
    {"Knife", {{"Knife", {{-10, 0, -14}, {10, 25, 18}}, 20}, {"tag:Money", {{-10, -0.5f, -14}, {10, 25, 18}}}}},
    // jam
    {"Yorvane",
     {{"UFO", {{-5.2f, 0, -5.2f}, {5.2f, 10, 5.7f}}},          // inside its walls over the field
      {"RescueCharacter", {{-8, 0, -7.6f}, {8, 3, -5.4f}}}}},  // on its lane
    {"Quorvel"},
    {"Brastil",
     {{"RedBox", {{-5.6f, 0, -10}, {5.6f, 2, 0}}}, {"BlueBox", {{-5.6f, 0, -10}, {5.6f, 2, 0}}}}},  // the table
    {"BusPuzzle", {{"Bus", {{-2.6f, -0.5f, -0.1f}, {2.6f, 2, 7.6f}}}}},                             // on the spot graph
    {"ZombiePuzzle",
     {{"ObstacleBlock", {{-1.9f, 0, -3.1f}, {1.9f, 1.5f, -0.5f}}},  // on the flick field
      {"GateBlock", {{-1.9f, 0, -3.1f}, {1.9f, 1.5f, -0.5f}}},
      {"tag:Bullet", {{-2.5f, 0, -4.5f}, {5.9f, 2, 3.2f}}}}},      // inside the walls
    {"Weskel", {{"Pane", {{-4.6f, 1, -5.5f}, {4.6f, 2, 0.5f}}}}},  // inside the table's walls
    {"Plasket", {{"Block*", {{-5.5f, 0, -6}, {5.5f, 2, 8}}}}},     // letter blocks inside the walls
    // action
    {"Talvesk", {{"tag:Bullet", {{-9.2f, -8, -1}, {9.2f, 16, 1}}}}},  // balls inside the board's walls
    {"Morquin", {{"Player", {{3, -1, -1}, {7, 3, 1}}}}},              // the thrower keeps his place
    // the bumpers, dragged or not, and the extra balls stay on the board between its walls
    {"Pelvask",
     {{"tag:Bumper", {{-6.5f, -3.5f, -2}, {6.5f, 15.5f, 1}}},
      {"Bullet(Clone)", {{-6.5f, -3.5f, -2}, {6.5f, 15.5f, 1}}}}},
    // the picker, the coins and the bullets stay inside the yard's walls
    {"Tinvolt",
     {{"Picker", {{-7, -0.5f, -6}, {7, 1, 34}}},
      {"Coin(Clone)", {{-7, -1, -6}, {7, 8, 34}}},
      {"Bullet(Clone)", {{-7.5f, -1, -6.5f}, {7.5f, 8, 34.5f}}}}},
    {"Zirtane"},
    {"DUCK", {{"Duck", {{-11, -1, -17}, {11, 5, 23}}}, {"Chick", {{-11, -5, -17}, {11, 8, 23}}}}},
    {"Falnop", {{"Player", {{-1.5f, -2, -2}, {1.5f, 3, 15}}}}},
    {"Falnop2", {{"Player", {{-1.5f, -1, -2}, {1.5f, 3, 13.5f}}}}},
    {"Falnop3", {{"Player", {{-1.5f, -1, -2}, {1.5f, 3, 14.5f}}}, {"Boulder", {{-1.5f, -1, 6}, {5, 4, 12}}}}},
    {"Kesmor", {{"Boulder", {{-8, -1, -6}, {8, 6, 12}}}, {"Anvil", {{-8, -1, -6}, {8, 6, 12}}}}},
    // the patty and the tomato stay on the table: between the walls, above the drain, under the ceiling; the patty
    // on the dish of the two-stage level rests there for good, the bodies in play never rest long
    {"BURGER", {{"Patty", {{-7.4f, -2, -1}, {5, 12.8f, 1}}, 20}}},
    {"BURGERTomato", {{"Patty", {{-7.4f, -2, -1}, {5, 12.8f, 1}}}, {"Tomato", {{-7.4f, -2, -1}, {5, 12.8f, 1}}, 20}}},
    // find
    // Dragged pieces go where the drag rule can take them (its pixels-to-world factors over the whole screen) and
    // nowhere else; what turns turns in place.
    {"Oblenth",
     {{"PlayArea/Tray/DoorPart", {{-18, -1, -46}, {18, 5, 46}}},
      {"PlayArea/Tray/WindowPart", {{-18, -1, -46}, {18, 5, 46}}},
      {"PlayArea/Tray/ChimneyPart", {{-18, -1, -46}, {18, 5, 46}}},
      {"PlayArea/Tray", {{-2.61f, -1, -1}, {2.61f, 1, 1}}},
      {"Turntable/House/Roof", {{-1, 2, -1}, {1, 3, 1}}}}},
    {"Ferlith",
     {{"DragArea/Box", {{-17, -1, -46}, {17, 3, 46}}},
      {"DragArea/Meat", {{-17, -1, -46}, {17, 3, 46}}},
      {"Street/Sneaker", {{-6, -1, -6}, {6, 3, 6}}},
      {"Street/Police", {{-6, -1, -6}, {6, 3, 6}}},
      {"Street/Dog", {{-6, -1, -6}, {6, 3, 6}}}}},
    {"Nirvex", {{"Garden/DuckBush", {{-4, -1, -4}, {4, 3, 4}}}, {"House/BirdRoof", {{-4, 2, -4}, {4, 4, 4}}}}},
    {"Cravint",
     {{"Tools/Hammer", {{-13, -14, -21}, {13, 7, -19}}},
      {"Tools/Wrench", {{-13, -14, -21}, {13, 7, -19}}},
      {"Tools/Scissors", {{-13, -14, -21}, {13, 7, -19}}},
      {"Tools/Brush", {{-13, -14, -21}, {13, 7, -19}}}}},
    {"Dulmire", {{"tag:Items", {{-14, -21, -21}, {14, 21, 2}}}}},
    // the pushers and the shards stay in the tray
    {"IcePuzzle",
     {{"Pusher(Clone)", {{-2.5f, 0, -2.5f}, {2.5f, 3.2f, 2.5f}}},
      {"Shard*", {{-2.5f, -0.5f, -2.5f}, {2.5f, 3.2f, 2.5f}}}}},
    {"Puzzle", {{"tag:Draggable", {{-15, -1.3f, -15}, {15, 10, 15}}}}},
    // Santa and the lamp stay in the room: between the walls, under the ceiling
    {"Gimick", {{"Santa", {{-8, 0, -1}, {5.4f, 8, 1}}}, {"Lamp", {{-8, -0.5f, -1}, {5.4f, 8, 1}}}}},
    // the hole stays inside the arena's rim
    {"Hole", {{"Hole", {{-5.3f, -0.1f, -7.8f}, {5.3f, 0.1f, 10.8f}}}}},
};
const std::uint32_t kSeeds[] = {1, 2, 3};
constexpr double kPlaySeconds = 120;

std::string Text(Vector3 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

std::vector<GameObject*> Matches(const std::string& what) {
  std::vector<GameObject*> found;
  if (what.rfind("tag:", 0) == 0) {
    found = GameObject::FindGameObjectsWithTag(what.substr(4));
  } else if (what.back() == '*') {
    const std::string start = what.substr(0, what.size() - 1);
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      if (t->gameObject().name().rfind(start, 0) == 0) found.push_back(&t->gameObject());
  } else {
    for (GameObject* g : engine::testing::FindSceneObjects(what))
      if (g->activeInHierarchy()) found.push_back(g);
  }
  return found;
}

/// The active buttons that restart the game: an end screen is shown while one is.
std::vector<engine::Button*> RetryButtons() {
  std::vector<engine::Button*> retry;
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
    const auto& calls = b->onClick.calls;
    if (std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.method == "ResetButtonPress"; }))
      retry.push_back(b);
  }
  return retry;
}

class FreePlay : public test_support::ReplayScene,
                 public ::testing::WithParamInterface<std::tuple<Game, std::uint32_t>> {
 protected:
  const Game& game() const { return std::get<0>(GetParam()); }

  /// Plays the game to the end of its time; stops at the first broken rule.
  void Play() {
    rng_.seed(std::get<1>(GetParam()));
    engine::Random::InitState(std::get<1>(GetParam()));
    Load(game().scene);
    loadsSeen_ = SceneLoads();
    w_ = static_cast<float>(engine::Screen::width());
    h_ = static_cast<float>(engine::Screen::height());
    while (Clock() < kPlaySeconds && !broken_) Gesture();
    if (broken_) return;
    if (RetryButtons().empty() && engine::Time::timeScale() <= 0)
      Fail("the game stands frozen (time scale 0) with no end screen");
  }

  void Fail(const std::string& what) {
    if (broken_) return;
    broken_ = true;
    std::string recent;
    for (const auto& g : gestures_) recent += "  " + g + "\n";
    ADD_FAILURE() << game().scene << " at " << Clock() << " s: " << what << "\nlast gestures:\n" << recent;
  }

 private:
  double Clock() const { return engine::Time::unscaledTime(); }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Vector2 Anywhere() { return {Uniform(1, w_ - 1), Uniform(1, h_ - 1)}; }
  Vector2 Middle() { return {Uniform(0.25f * w_, 0.75f * w_), Uniform(0.25f * h_, 0.75f * h_)}; }
  Vector2 Clamp(Vector2 p) const { return {std::clamp(p.x, 1.f, w_ - 1), std::clamp(p.y, 1.f, h_ - 1)}; }

  void Note(const std::string& g) {
    std::ostringstream out;
    out << Clock() << " s " << g;
    gestures_.push_back(out.str());
    if (gestures_.size() > 8) gestures_.pop_front();
  }

  void Gesture() {
    const int kind = Whole(0, 99);
    if (kind < 25) {
      Vector2 p = Anywhere();
      Note("tap " + Text({p.x, p.y, 0}));
      Press(p);
      Release();
    } else if (kind < 40) {
      Vector2 p = Anywhere();
      int taps = Whole(5, 30);
      Note("fast taps x" + std::to_string(taps) + " at " + Text({p.x, p.y, 0}));
      for (int i = 0; i < taps && !broken_; ++i) {
        Press(Clamp({p.x + Uniform(-8, 8), p.y + Uniform(-8, 8)}));
        Release();
        Idle(Whole(0, 2));
      }
    } else if (kind < 65) {
      // Held toward an edge or a corner: the finger goes there and stays, still pressed.
      Vector2 from = Middle();
      const float angle = static_cast<float>(Whole(0, 7)) * 0.785398f;
      Vector2 edge = Clamp({from.x + std::cos(angle) * 2 * h_, from.y + std::sin(angle) * 2 * h_});
      float hold = Uniform(2, 10);
      Note("drag held " + std::to_string(hold) + " s toward " + Text({edge.x, edge.y, 0}));
      DragThrough(from, edge, Whole(10, 30), hold);
    } else if (kind < 80) {
      Vector2 from = Anywhere(), to = Anywhere();
      Note("flick " + Text({from.x, from.y, 0}) + " -> " + Text({to.x, to.y, 0}));
      DragThrough(from, to, Whole(2, 4), 0);
    } else if (kind < 90) {
      Vector2 from = Anywhere(), to = Anywhere();
      Note("swipe " + Text({from.x, from.y, 0}) + " -> " + Text({to.x, to.y, 0}));
      DragThrough(from, to, Whole(20, 60), 0);
    } else {
      int frames = Whole(10, 120);
      Note("idle " + std::to_string(frames) + " frames");
      Idle(frames);
    }
  }

  void DragThrough(Vector2 from, Vector2 to, int steps, float holdSeconds) {
    Press(from);
    for (int i = 1; i <= steps && !broken_; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    const double until = Clock() + holdSeconds;
    while (Clock() < until && !broken_) MoveTo(Clamp({to.x + Uniform(-2, 2), to.y + Uniform(-2, 2)}));
    Release();
  }

  void Press(Vector2 p) {
    Pointer::Press(p);
    Check();
  }
  void MoveTo(Vector2 p) {
    Pointer::MoveTo(p);
    Check();
  }
  void Release() {
    Pointer::Release();
    Check();
  }
  void Idle(int frames) {
    for (int i = 0; i < frames && !broken_; ++i) {
      StepFrames(1);
      Check();
    }
  }

  /// The rules of free play, after every frame.
  void Check() {
    if (broken_) return;
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Error) return Fail("error logged: " + line.text.substr(0, 300));
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
      if (body->isKinematic) continue;
      Vector3 p = body->transform().position();
      if (!game().world.Contains(p)) return Fail(body->gameObject().name() + " fell out of the world at " + Text(p));
    }
    const bool ended = !RetryButtons().empty();
    for (std::size_t i = 0; i < game().watches.size(); ++i) {
      const Watch& watch = game().watches[i];
      const auto found = Matches(watch.what);
      for (GameObject* g : found) {
        Vector3 p = g->transform().position();
        if (!watch.area.Contains(p)) return Fail(watch.what + " left its play area at " + Text(p));
      }
      if (watch.restsAtMost > 0) CheckRest(i, found, ended);
    }
    if (ended) Retry();
  }

  void CheckRest(std::size_t i, const std::vector<GameObject*>& found, bool ended) {
    if (rests_.size() < game().watches.size()) rests_.resize(game().watches.size());
    auto& rest = rests_[i];
    if (ended || found.empty()) {
      rest.since = -1;
      return;
    }
    Vector3 p = found.front()->transform().position();
    if (rest.since < 0 || (p - rest.at).magnitude() > 0.05f) {
      rest.since = Clock();
      rest.at = p;
    } else if (Clock() - rest.since > game().watches[i].restsAtMost) {
      Fail(game().watches[i].what + " rests out of play at " + Text(p) + " since " + std::to_string(rest.since) + " s");
    }
  }

  /// An end screen is shown: let it settle, then its Retry must start the game again.
  void Retry() {
    StepSeconds(1.5);
    auto retry = RetryButtons();
    if (retry.empty()) return;
    auto* rect = retry.front()->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return Fail("the Retry button " + retry.front()->gameObject().name() + " has no rectangle");
    engine::Rect r = rect->GetScreenRect();
    Note("retry");
    Pointer::Release();  // the end may come while a finger is down
    Pointer::Tap({r.x + r.width / 2, r.y + r.height / 2});
    StepFrames(2);
    const int loads = SceneLoads();
    if (loads <= loadsSeen_) return Fail("tapping the shown Retry did not start the game again");
    loadsSeen_ = loads;
    rests_.clear();
  }

  int SceneLoads() const {
    int loads = 0;
    for (const auto& line : log.lines())
      if (line.text.rfind("Loaded scene", 0) == 0) ++loads;
    return loads;
  }

  struct Rest {
    double since = -1;
    Vector3 at;
  };
  std::mt19937 rng_;
  float w_ = 720, h_ = 1280;
  bool broken_ = false;
  int loadsSeen_ = 0;
  std::deque<std::string> gestures_;
  std::vector<Rest> rests_;
};

TEST_P(FreePlay, KeepsItsBodiesInPlayAndNeverStalls) {
  Play();
}

INSTANTIATE_TEST_SUITE_P(EveryGame, FreePlay,
                         ::testing::Combine(::testing::ValuesIn(kGames), ::testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return std::get<0>(info.param).scene + "_seed" + std::to_string(std::get<1>(info.param));
                         });

TEST(FreePlayTable, EveryGameSceneOfTheBuildListHasARow) {
  engine::testing::ResetEngineState();
  std::string error;
  ASSERT_TRUE(engine::testing::LoadBuildListForTests(error)) << error;
  std::set<std::string> rows;
  for (const Game& g : kGames) rows.insert(g.scene);
  for (const auto& entry : engine::SceneManager::buildList()) {
    if (entry.name == "Launch" || entry.name == "Kit" || entry.name.rfind("Stage", 0) == 0) continue;
    EXPECT_TRUE(rows.count(entry.name)) << entry.name << " has no free-play row";
  }
}

}  // namespace
