// Small component and asset types for the content tests (registered in content_test_types.cpp), and the fixture
// that points the content root at tests/engine/content/fixtures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/registry.h"
#include "engine/content/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace content_test {

inline const std::string kFixtures = VELTRA_SOURCE_DIR "/tests/engine/content/fixtures";

// Calm is 0 and Angry is 1, so the field can be read from a name or from its number.
enum class Mood { Calm, Angry };
BOOST_DESCRIBE_ENUM(Mood, Calm, Angry)

struct Entry {
  std::string label;
  int count = 0;
  // A reference inside a list element, which the reader has to reach through both the list and the
  // struct.
  engine::Ref<engine::GameObject> spot;
};
BOOST_DESCRIBE_STRUCT(Entry, (), (label, count, spot))

/// One field of every plain kind.
class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  // Holds 0 to 255, so 300 and -1 are whole numbers that still do not fit.
  unsigned char small = 0;
  float speed = 1;
  double precise = 0;
  // Several defaults here differ from zero or empty, so a test can tell a field left alone from
  // one that was cleared.
  std::string label = "none";
  engine::Vector2 size;
  engine::Vector3 offset;
  engine::Vector4 extra;
  engine::Quaternion turn;
  engine::Color tint = engine::Color::white();
  engine::LayerMask mask;
  Mood mood = Mood::Calm;
  std::vector<int> values;
  std::vector<Entry> entries;
  BOOST_DESCRIBE_CLASS(Probe, (engine::Component),
                       (flag, count, small, speed, precise, label, size, offset, extra, turn, tint, mask, mood, values,
                        entries),
                       (), ())
};

class TestClip : public engine::Asset {
 public:
  float length = 1;

  // Left out of the description below, so it is not a JSON field and changes through OnLoaded.
  int loadedCalls = 0;
  void OnLoaded() override { ++loadedCalls; }
  BOOST_DESCRIBE_CLASS(TestClip, (engine::Asset), (length), (), ())
};

// Describes just its own field; length is reached through the described base TestClip.
class LoudClip : public TestClip {
 public:
  float volume = 1;
  BOOST_DESCRIBE_CLASS(LoudClip, (TestClip), (volume), (), ())
};

class NoteAsset : public engine::Asset {
 public:
  std::string note;
  engine::Ref<engine::GameObject> prefab;
  BOOST_DESCRIBE_CLASS(NoteAsset, (engine::Asset), (note, prefab), (), ())
};

/// References of every kind, and what its hooks saw.
class Linker : public engine::Component {
 public:
  float speed = 1;
  std::string label;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Linker> partner;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<Linker> prefabLinker;
  engine::Ref<TestClip> clip;
  std::vector<engine::Ref<engine::GameObject>> spots;

  // These three are described beside the fields, which makes them callable by name through the
  // registry with no argument, a number or a text.
  void Poke() { ++pokes; }
  void Bump(int by) { bumped += by; }
  void Rename(std::string to) { label = std::move(to); }

  // seen by the hooks
  int pokes = 0;
  int bumped = 0;
  // -1 marks a hook that has not run, since no test gives speed that value.
  float awakeSpeed = -1;
  float startSpeed = -1;
  bool awakeSawTarget = false;
  bool awakeSawPartner = false;
  int enables = 0;

  void Awake() override;
  void OnEnable() override { ++enables; }
  void Start() override { startSpeed = speed; }

  // One list shared by all Linkers, in the order they woke. It outlives a test, so whoever
  // compares it exactly must start from a cleared list.
  static std::vector<std::string>& awakened();

  BOOST_DESCRIBE_CLASS(Linker, (engine::Component),
                       (speed, label, target, partner, anchor, prefab, prefabLinker, clip, spots, Poke, Bump, Rename),
                       (), ())
};

/// Not registered: Instantiate cannot copy it.
class Unlisted : public engine::Component {
 public:
  int value = 3;
  BOOST_DESCRIBE_CLASS(Unlisted, (engine::Component), (value), (), ())
};

namespace a {
// Shares its short name with the class in namespace b, which makes "Twin" ambiguous and leaves the
// full names as the way to find either.
class Twin : public engine::Component {
  BOOST_DESCRIBE_CLASS(Twin, (engine::Component), (), (), ())
};
}  // namespace a
namespace b {
class Twin : public engine::Component {
  BOOST_DESCRIBE_CLASS(Twin, (engine::Component), (), (), ())
};
}  // namespace b

/// A fresh world with the content root at the fixtures and their build list read.
class ContentTest : public ::testing::Test {
 protected:
  // The root must be set before LoadBuildList, which reads build.json under it and also gives the
  // layer names that tests use. A derived fixture has to call this before it creates objects,
  // because the world is reset here.
  void SetUp() override {
    engine::World::Reset();
    Linker::awakened().clear();
    engine::AssetDatabase::set_contentRoot(kFixtures);
    std::string error;
    ASSERT_TRUE(engine::LoadBuildList(error)) << error;
  }
  void TearDown() override { engine::World::Reset(); }

  // gtest builds a new fixture object for each test, so no test sees the lines of another.
  engine::LogCapture log;
};

}  // namespace content_test
