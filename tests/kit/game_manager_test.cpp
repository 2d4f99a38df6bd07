// The game phase manager: the scene-start and setter orders of store, notify and layers, the layer table and the
// class-wide broadcast.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/testing/scene_fixture.h"
#include "kit/game_manager.h"

namespace {

using kit::GameManager;
using kit::GameState;

/// Layers as "menu clear over tap", each 1 (active) or 0.
using Layers = std::string;

// Drives the phase manager through its scene start and its setters, and compares which of four
// layer objects are active at each moment. Listeners added to the static broadcast record the
// phase together with a snapshot of the layers, which exposes the order of notifying and
// switching. The scene start switches layers before it notifies, while a setter notifies first.
// The first frame after the fixture's set-up moves the manager from MOVIE to GAME, so most tests
// step one frame before they begin.
class GamePhases : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The listener list is static and outlasts a scene, so a listener left by an earlier test
    // would be called here too.
    GameManager::onStateChanged.Clear();
    menu = Create("Menu");
    clear = Create("Clear");
    over = Create("Over");
    tap = Create("Tap");
    manager = Create("GameManager")->AddComponent<GameManager>();
    manager->menuUI = menu;
    manager->gameClearUI = clear;
    manager->gameOverUI = over;
    manager->tapButtonUI = tap;
  }
  void TearDown() override {
    // The listeners capture locals of the test body by reference, and those are gone by now;
    // clearing first keeps the teardown from calling them.
    GameManager::onStateChanged.Clear();
    SceneFixture::TearDown();
  }
  // Reads each object's own active flag, so \"1 0 0 1\" means menu and tap are on while clear and
  // over are off.
  Layers Shown() const {
    auto bit = [](engine::GameObject* o) { return o->activeSelf() ? '1' : '0'; };
    return {bit(menu), ' ', bit(clear), ' ', bit(over), ' ', bit(tap)};
  }
  void SetAll(bool on) {
    for (engine::GameObject* o : {menu, clear, over, tap}) o->SetActive(on);
  }

  engine::GameObject* menu = nullptr;
  engine::GameObject* clear = nullptr;
  engine::GameObject* over = nullptr;
  engine::GameObject* tap = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(GamePhases, SceneStartShowsTheGameLayersThenNotifiesOnce) {
  // With every layer off beforehand, the ones seen by the listener must have been switched on by
  // the manager.
  SetAll(false);
  std::vector<std::pair<GameState, Layers>> heard;
  GameManager::onStateChanged.Add([&](GameState s) { heard.emplace_back(s, Shown()); });
  EXPECT_EQ(manager->GameState(), GameState::MOVIE);

  StepFrames(3);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, GameState::GAME);
  // The layers are already in place when the start notice arrives, the reverse of a setter.
  EXPECT_EQ(heard[0].second, "1 0 0 1");
  EXPECT_EQ(manager->GameState(), GameState::GAME);
}

TEST_F(GamePhases, ASetterNotifiesBeforeTheLayersSwitch) {
  StepFrames(1);
  std::vector<std::pair<GameState, Layers>> heard;
  GameManager::onStateChanged.Add([&](GameState s) { heard.emplace_back(s, Shown()); });

  manager->SetGameOverState();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, GameState::GAMEOVER);
  // The listener still sees the layers of GAME; the switch to \"0 0 1 0\" follows once the
  // broadcast returns.
  EXPECT_EQ(heard[0].second, "1 0 0 1");
  EXPECT_EQ(Shown(), "0 0 1 0");
}

// One phase with the layers expected from two opposite starts. A digit equal in both was set by
// the phase, and a digit that differs was left alone: LevelComplete gives \"1 1 1 0\" and \"0 1 0
// 0\", so it turns clear on and tap off and does not touch menu or over.
struct LayerCase {
  const char* name;
  std::function<void(GameManager&)> setter;
  GameState state;
  Layers fromAllOn;
  Layers fromAllOff;
};
// GoogleTest finds this overload by argument lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerTable : public GamePhases, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTable, EachPhaseSwitchesItsLayersAndLeavesTheRest) {
  StepFrames(1);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "from all on" : "from all off");
    SetAll(on);
    // The second pass calls the setter while the manager is already in that phase, so a repeated
    // phase must still apply its layers.
    GetParam().setter(*manager);
    EXPECT_EQ(manager->GameState(), GetParam().state);
    EXPECT_EQ(Shown(), on ? GetParam().fromAllOn : GetParam().fromAllOff);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GamePhases, LayerTable,
    ::testing::Values(
        LayerCase{"Game", [](GameManager& m) { m.SetGameState(); }, GameState::GAME, "1 0 0 1", "1 0 0 1"},
        LayerCase{"Menu", [](GameManager& m) { m.SetMenuState(); }, GameState::MENU, "1 0 0 1", "1 0 0 1"},
        LayerCase{"LevelComplete", [](GameManager& m) { m.SetLevelCompleteState(); }, GameState::LEVELCOMPLETE,
                  "1 1 1 0", "0 1 0 0"},
        LayerCase{"GameOver", [](GameManager& m) { m.SetGameOverState(); }, GameState::GAMEOVER, "0 0 1 0",
                  "0 0 1 0"},
        LayerCase{"GameOverCam", [](GameManager& m) { m.SetGameOverCamState(); }, GameState::GAMEOVERCAM,
                  "0 0 0 0", "0 0 0 0"}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(GamePhases, ALevelCompleteFromTheMenuKeepsTheMenuLayer) {
  StepFrames(1);
  manager->SetMenuState();
  ASSERT_EQ(Shown(), "1 0 0 1");
  manager->SetLevelCompleteState();
  EXPECT_EQ(Shown(), "1 1 0 0");
}

TEST_F(GamePhases, AListenerThatSwitchesThePhaseDecidesTheLayers) {
  StepFrames(1);
  std::vector<GameState> heard;
  GameManager::onStateChanged.Add([&](GameState s) {
    heard.push_back(s);
    // The nested call broadcasts LEVELCOMPLETE, which fails this condition and so ends the
    // recursion.
    if (s == GameState::GAMEOVER) manager->SetLevelCompleteState();
  });

  manager->SetGameOverState();
  EXPECT_EQ(heard, (std::vector<GameState>{GameState::GAMEOVER, GameState::LEVELCOMPLETE}));
  EXPECT_EQ(manager->GameState(), GameState::LEVELCOMPLETE);
  // The inner call showed the clear layers; the outer call read LEVELCOMPLETE back and showed them again.
  EXPECT_EQ(Shown(), "1 1 0 0");
}

TEST_F(GamePhases, APhaseOutsideTheEnumerationLeavesEveryLayer) {
  StepFrames(1);
  // The listener overwrites the stored phase between the notice and the layer switch. The setter
  // reads 9 back, finds no layers for it and changes nothing, where GAMEOVER would have given \"0
  // 0 1 0\".
  GameManager::onStateChanged.Add([&](GameState) { manager->gameState = static_cast<GameState>(9); });
  SetAll(true);
  manager->SetGameOverState();
  EXPECT_EQ(Shown(), "1 1 1 1");
}

TEST_F(GamePhases, ScreenButtonsReachTheSettersByName) {
  StepFrames(1);
  // The method is looked up by its text name, so renaming a setter breaks such callers without a
  // compile error.
  manager->SendMessage("SetGameOverCamState");
  EXPECT_EQ(manager->GameState(), GameState::GAMEOVERCAM);
  manager->SendMessage("SetMenuState");
  EXPECT_EQ(manager->GameState(), GameState::MENU);
}

TEST_F(GamePhases, ListenersOutliveTheManagerUntilTheyRemoveThemselves) {
  std::vector<GameState> heard;
  auto id = GameManager::onStateChanged.Add([&](GameState s) { heard.push_back(s); });
  StepFrames(1);
  engine::Destroy(manager);
  // Destruction is carried out by the frame, so the old manager is gone before the next one is
  // made.
  StepFrames(1);

  auto* next = Create("NextManager")->AddComponent<GameManager>();
  next->menuUI = menu;
  next->gameClearUI = clear;
  next->gameOverUI = over;
  next->tapButtonUI = tap;
  StepFrames(1);
  // One GAME comes from each manager's first frame, though the listener was added just once.
  EXPECT_EQ(heard, (std::vector<GameState>{GameState::GAME, GameState::GAME}));

  GameManager::onStateChanged.Remove(id);
  next->SetGameOverState();
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
