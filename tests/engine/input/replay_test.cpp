/*
 * Checks that a replay's JSON becomes a list of pointer, key and scroll events in time order, that
 * bad input is refused with a message naming the place, and that a loaded replay drives Input. The
 * parse tests call Replay directly and read its events. The playback tests load through
 * Input::LoadReplayFile, then step frames and poll Input as game code would. Loading has to come
 * before stepping, since events apply as the unscaled clock reaches their times.
 */
#include "engine/input/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

// Ends in a slash because file names are appended to it directly.
const std::string kFixtures = std::string(VELTRA_SOURCE_DIR) + "/tests/engine/input/fixtures/";

TEST(ReplayParse, TapsAndDragsExpandIntoTimedPointerEvents) {
  Replay r;
  std::string error;
  ASSERT_TRUE(Replay::LoadFile(kFixtures + "tap_drag_keys.json", r, error)) << error;
  using T = ReplayEvent::Type;
  // tap: down + up; drag of 0.5 s at 1/60 s: down, 30 moves, up; two keys; one scroll.
  ASSERT_EQ(r.events.size(), 2u + 32u + 2u + 1u);
  // The tap takes indexes 0 and 1, the drag's down 2, its moves 3 to 32 and its up 33, the key 34
  // and 35, and the scroll 36.
  EXPECT_EQ(r.events[0].type, T::Down);
  EXPECT_EQ(r.events[1].type, T::Up);
  EXPECT_DOUBLE_EQ(r.events[1].t, 0.55);
  EXPECT_EQ(r.events[2].type, T::Down);
  EXPECT_EQ(r.events[2].point.pixels, Vector2(100, 300));
  // The 15th of 30 moves, so its blend is 15/30. The drag starts at 1.0 s, and 15/60 s later it is
  // 1.25 s.
  const ReplayEvent& midMove = r.events[2 + 15];
  EXPECT_TRUE(midMove.interpolated);
  EXPECT_FLOAT_EQ(midMove.blend, 0.5f);
  EXPECT_DOUBLE_EQ(midMove.t, 1.25);
  EXPECT_EQ(r.events[33].type, T::Up);
  EXPECT_DOUBLE_EQ(r.events[33].t, 1.5);
  EXPECT_EQ(r.events[34].key, KeyCode::Space);
  EXPECT_FALSE(r.events[35].down);
  EXPECT_FLOAT_EQ(r.events[36].scroll, 1);
  EXPECT_DOUBLE_EQ(r.duration(), 2.5);
}

TEST(ReplayParse, EventsPlayInTimeOrderWhateverTheFileOrder) {
  Replay r;
  std::string error;
  ASSERT_TRUE(Replay::Parse(R"({"events": [{"t": 2, "type": "up"}, {"t": 1, "type": "down", "x": 1, "y": 2},
                                           {"t": 2, "type": "move", "x": 3, "y": 4}]})",
                            "inline", r, error))
      << error;
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_EQ(r.events[0].type, ReplayEvent::Type::Down);
  EXPECT_EQ(r.events[1].type, ReplayEvent::Type::Up);  // equal times keep file order
  EXPECT_EQ(r.events[2].type, ReplayEvent::Type::Move);
}

TEST(ReplayParse, BadFilesNameTheFileTheEventAndTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text is wrong in one place. The expected message may be just the beginning of the real
  // one, which leaves room for the JSON parser's own wording.
  const Case cases[] = {
      {R"({"events": [)", "r.json: JSON error: "},
      {R"([])", "r.json: expected an object with \"events\", got an array"},
      {R"({})", "r.json: field 'events': missing"},
      {R"({"event": []})", "r.json: field 'event': unknown field"},
      {R"({"scene": 3, "events": []})", "r.json: field 'scene': expected a scene name, got a number"},
      {R"({"scene": "", "events": []})", "r.json: field 'scene': expected a scene name, got an empty string"},
      {R"({"events": [5]})", "r.json: events[0]: expected an object, got a number"},
      {R"({"events": [{"type": "down", "x": 1, "y": 1}]})", "r.json: events[0]: field 't': missing"},
      {R"({"events": [{"t": -1, "type": "up"}]})", "r.json: events[0]: field 't': must not be negative"},
      {R"({"events": [{"t": 1, "type": "press"}]})", "r.json: events[0]: field 'type': unknown event type \"press\""},
      {R"({"events": [{"t": 0, "type": "up"}, {"t": 1, "type": "down", "x": 1}]})",
       "r.json: events[1]: field 'y': missing"},
      {R"({"events": [{"t": 1, "type": "down", "x": 1, "y": 1, "world": [1, 2, 3]}]})",
       "r.json: events[0]: field 'world': give either"},
      {R"({"events": [{"t": 1, "type": "move", "world": [1, 2]}]})",
       "r.json: events[0]: field 'world': expected [x, y, z]"},
      {R"({"events": [{"t": 1, "type": "key", "key": "Spacebar"}]})",
       "r.json: events[0]: field 'key': unknown key \"Spacebar\""},
      {R"({"events": [{"t": 1, "type": "tap", "x": 1, "y": 1, "duration": 2}]})",
       "r.json: events[0]: field 'duration': unknown field for this event type"},
      {R"({"events": [{"t": 1, "type": "drag", "from": [1, 1]}]})", "r.json: events[0]: field 'to': missing"},
      {R"({"events": [{"t": 1, "type": "drag", "from": [1, 1], "to": [2, 2], "duration": 0}]})",
       "r.json: events[0]: field 'duration': must be greater than 0"},
      {R"({"events": [{"t": 1, "type": "drag", "points": [[1, 1], {"world": [1]}]}]})",
       "r.json: events[0]: field 'points[1]': expected [x, y, z]"},
      {R"({"events": [{"t": 1, "type": "down", "x": 1, "y": 1, "button": 5}]})",
       "r.json: events[0]: field 'button': expected 0, 1 or 2"},
      {R"({"events": [{"t": 1, "type": "scroll"}]})", "r.json: events[0]: field 'delta': missing"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(Replay::Parse(c.text, "r.json", r, error)) << c.text;
    // With a start position of 0, rfind can match nowhere but at the front, so this asks whether
    // the message begins with the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    // A failed parse leaves no events behind, even where an earlier event in the list was good.
    EXPECT_TRUE(r.events.empty());
  }
}

// The key is the file name without folder and extension, cut at the first underscore and put in
// lower case: "bus_puzzle_clear.json" gives "bus". A scene named in the replay wins and is lowered
// too, so "PetSalon" gives "petsalon", not "salon".
TEST(ReplayParse, TheSceneIsTheFileNamesFirstWordUnlessTheReplayNamesIt) {
  struct Case {
    const char* text;
    const char* path;
    const char* scene;
  };
  const Case cases[] = {
      {R"({"events": []})", "content/replays/grumbel_play.json", "grumbel"},
      {R"({"events": []})", "replays/bus_puzzle_clear.json", "bus"},
      {R"({"events": []})", "Talvesk.json", "talvesk"},
      {R"({"scene": "PetSalon", "events": []})", "replays/salon_long_run.json", "petsalon"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string error;
    ASSERT_TRUE(Replay::Parse(c.text, c.path, r, error)) << error;
    EXPECT_EQ(r.SceneKey(c.path), c.scene) << c.path;
  }
}

TEST(ReplayParse, MissingAndBadFilesFailWithTheirPath) {
  std::string error;
  EXPECT_FALSE(Input::LoadReplayFile(kFixtures + "no_such_file.json", error));
  EXPECT_EQ(error, kFixtures + "no_such_file.json: cannot read the file");
  EXPECT_FALSE(Input::LoadReplayFile(kFixtures + "bad_field.json", error));
  EXPECT_EQ(error, kFixtures + "bad_field.json: events[1]: field 'x': expected a number, got a string");
  // Neither failed load may leave a replay running.
  EXPECT_FALSE(Input::replayRunning());
}

TEST(ReplayParse, AFilePastTheSizeLimitIsRefusedUnreadAndOneAtTheLimitIsRead) {
  // 64 times 1048576 is 67108864, the number in the message below.
  constexpr std::uintmax_t kLimit = std::uintmax_t{64} << 20;  // the README's limit
  const std::filesystem::path dir = ::testing::TempDir() + "replay_size";
  std::filesystem::create_directories(dir);
  const std::string head = R"({"events": [{"t": 0, "type": "up"}]})";
  struct Case {
    std::uintmax_t size;
    bool sparse;  // zeros past the head: the file is refused before they could matter
    std::string error;
  };
  const Case cases[] = {
      {kLimit, false, ""},
      {kLimit + 1, true, ": the file is larger than 67108864 bytes (the limit for a replay of 1000000 events)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string path = (dir / "big.json").string();
    {
      // The inner block closes the stream, so the text is on disk before the file is resized.
      std::ofstream f(path, std::ios::binary | std::ios::trunc);
      f << head;
      // Spaces after the closing brace are valid JSON, so the file of exactly the limit still
      // parses to its one event.
      if (!c.sparse) f << std::string(c.size - head.size(), ' ');
    }
    // Grows the sparse file to one byte past the limit without writing 64 MB. The padded file
    // already has its size.
    std::filesystem::resize_file(path, c.size);
    Replay r;
    std::string error;
    EXPECT_EQ(Replay::LoadFile(path, r, error), c.error.empty()) << error;
    EXPECT_EQ(error, c.error.empty() ? "" : path + c.error);
    EXPECT_EQ(r.events.size(), c.error.empty() ? 1u : 0u);
  }
  std::filesystem::remove_all(dir);
}

using ReplayPlayback = engine::testing::SceneFixture;

TEST_F(ReplayPlayback, EventsApplyInTheFrameTheClockReachesThem) {
  std::string error;
  ASSERT_TRUE(Input::LoadReplayFile(kFixtures + "tap_drag_keys.json", error)) << error;
  Time::set_timeScale(0);  // the replay runs on the unscaled clock
  std::vector<int> downFrames, upFrames;
  std::vector<float> dragX;
  bool spaceSeen = false;
  float scroll = 0;
  // Goes on past the replay's 2.5 s, so the values checked below are those left after its end. The
  // frame limit at the bottom stops a replay that never finishes.
  while (Input::replayRunning() || Time::unscaledTime() < 2.6f) {
    StepFrames(1);
    if (Input::GetMouseButtonDown(0)) downFrames.push_back(Time::frameCount());
    if (Input::GetMouseButtonUp(0)) upFrames.push_back(Time::frameCount());
    // The tap is held from 0.5 to 0.55 s and the drag starts at 1.0 s, so the 0.9 keeps the tap's
    // position out of the list.
    if (Input::GetMouseButton(0) && Time::unscaledTime() > 0.9f) dragX.push_back(Input::mousePosition().x);
    spaceSeen = spaceSeen || Input::GetKey(KeyCode::Space);
    // Summed over all frames, so a scroll that applied in two frames would give 2.
    scroll += Input::mouseScrollDelta().y;
    ASSERT_LT(Time::frameCount(), 1000);
  }
  // Times at 60 frames a second: the tap goes down at 0.5 s, frame 30, and the drag at 1.0 s,
  // frame 60. The ups at 0.55 and 1.5 s fall in frames 33 and 90.
  EXPECT_EQ(downFrames, (std::vector<int>{30, 60}));
  EXPECT_EQ(upFrames, (std::vector<int>{33, 90}));
  ASSERT_FALSE(dragX.empty());
  EXPECT_FLOAT_EQ(dragX.front(), 100);
  // Strictly rising, so the pointer moves in every frame of the drag and never waits or jumps
  // back.
  for (std::size_t i = 1; i < dragX.size(); ++i) EXPECT_GT(dragX[i], dragX[i - 1]);
  // The pointer stays where the drag ended.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 400);
  EXPECT_TRUE(spaceSeen);
  EXPECT_FLOAT_EQ(scroll, 1);
}

TEST_F(ReplayPlayback, WorldPointsGoThroughTheMainCameraWhenTheyApply) {
  Camera* cam = testing::MakeMainCamera({0, 0, -10});
  GameObject* camObj = &cam->gameObject();
  std::string error;
  ASSERT_TRUE(Input::LoadReplayFile(kFixtures + "world_press.json", error)) << error;
  ASSERT_TRUE(StepUntil([] { return Input::GetMouseButtonDown(0); }, 1));
  EXPECT_NEAR(Input::mousePosition().x, 360, 1e-3f);
  EXPECT_NEAR(Input::mousePosition().y, 640, 1e-3f);
  // The camera moves before the move event: the world point is seen from where the camera is then.
  camObj->transform().set_position({1, 0, -10});
  ASSERT_TRUE(StepUntil([] { return Input::mousePosition().x != 360; }, 1)) << "no move";
  // Computed with the camera in its new place. A point converted when the file was loaded would
  // have been seen from x = 0 and would not match.
  const Vector3 expected = cam->WorldToScreenPoint({2, 0, 0});
  EXPECT_NEAR(Input::mousePosition().x, expected.x, 1e-3f);
  ASSERT_TRUE(StepUntil([] { return Input::GetMouseButtonUp(0); }, 1));
}

}  // namespace
}  // namespace engine
