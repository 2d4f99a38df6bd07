/*
 * Checks that pause, focus and quit notifications reach the components in the scene. Each listener
 * callback appends a line to one static list, and the tests compare that list with an exact
 * sequence, which pins both delivery and order. The list outlives a test, so the fixture empties
 * it before each one. The quit test also goes through a preferences directory on disk, because
 * quitting has to save what the callbacks wrote.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/scene_fixture.h"

namespace {

using engine::ApplicationEvents;

std::vector<std::string>& Heard() {
  static std::vector<std::string> h;
  return h;
}

class Listener : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override { Heard().push_back(who() + " pause " + (paused ? "1" : "0")); }
  void OnApplicationFocus(bool focused) override { Heard().push_back(who() + " focus " + (focused ? "1" : "0")); }
  void OnApplicationQuit() override {
    Heard().push_back(who() + " quit");
    // Set during the quit callback and not saved here, so finding it on disk later shows that
    // NotifyQuit saves after the callbacks have run.
    engine::PlayerPrefs::SetInt("quitBy" + gameObject().name(), 1);
  }
  std::string who() const { return gameObject().name(); }
};

class Thrower : public engine::Component {
 public:
  void OnApplicationPause(bool) override { throw std::runtime_error("pause went wrong"); }
};

class ApplicationNotifications : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Heard().clear();
  }
};

TEST_F(ApplicationNotifications, PauseAndFocusReachEveryActiveComponentInOrder) {
  Create("A")->AddComponent<Listener>();
  engine::GameObject* parent = Create("Parent");
  Create("Child", &parent->transform())->AddComponent<Listener>();
  engine::GameObject* hidden = Create("Hidden");
  hidden->AddComponent<Listener>();
  hidden->SetActive(false);

  ApplicationEvents::NotifyPause(true);
  ApplicationEvents::NotifyPause(false);
  ApplicationEvents::NotifyFocus(false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A pause 1", "Child pause 1", "A pause 0", "Child pause 0",
                                               "A focus 0", "Child focus 0"}));

  Heard().clear();
  // Deactivating the parent silences Child too, although Child's own active flag is untouched.
  parent->SetActive(false);
  ApplicationEvents::NotifyFocus(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A focus 1"}));
}

TEST_F(ApplicationNotifications, AFailingComponentIsLoggedAndTheOthersStillHear) {
  // Created before the listener, so Second is heard only if the exception is caught per component
  // and does not end the whole notification.
  Create("First")->AddComponent<Thrower>();
  Create("Second")->AddComponent<Listener>();
  ApplicationEvents::NotifyPause(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Second pause 1"}));
  EXPECT_TRUE(log.Contains("pause went wrong"));
}

TEST_F(ApplicationNotifications, QuitSavesThePreferencesAfterTheComponentsWroteThem) {
  char tmpl[] = "/tmp/veltra-quit-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  engine::PlayerPrefs::Open(dir);
  Create("Saver")->AddComponent<Listener>();

  ApplicationEvents::NotifyQuit();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Saver quit"}));

  // Drops the values in memory, so the reopened store can answer only from the file.
  engine::PlayerPrefs::ResetForTests();
  engine::PlayerPrefs::Open(dir);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("quitBySaver"), 1);
  engine::PlayerPrefs::ResetForTests();
  std::filesystem::remove_all(dir);
}

}  // namespace
