// Runs the built `veltra` binary as a player or a script would, and checks its exit code and its log.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "tests/app/veltra_app_fixture.h"

namespace veltra_app_test {
namespace {

// Each row is one run that must be refused: exit code 2, exactly one stderr line and nothing on
// stdout. Code 2 is kept apart from 1 (a file that opens but holds bad data) and 3 (time ran out),
// which tests below check.
TEST_F(VeltraApp, BadArgumentsExitWithCodeTwoAndOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    // The flag's name where its value is malformed, the value itself where it names something that
    // does not exist.
    std::string mentions;
  };
  // Some bounds are tried just past their edge: 86400.5 is half a second over a day, and
  // 4294967296 is 2^32, one more than 32 unsigned bits hold. In the last row the scene is good, so
  // the replay's path alone must give code 2.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "soon"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--offline", "x"}, "--offline"},
      // Only plain decimal seconds up to a day: no exponents, hex, signs or spaces, nothing out of range.
      {{"--seconds", "9.3e12"}, "--seconds"},
      {{"--seconds", "1e15"}, "--seconds"},
      {{"--seconds", "0x10"}, "--seconds"},
      {{"--seconds", "1e1"}, "--seconds"},
      {{"--seconds", " 5"}, "--seconds"},
      {{"--seconds", "+5"}, "--seconds"},
      {{"--seconds", "."}, "--seconds"},
      {{"--seconds", "86400.5"}, "--seconds"},
      {{"--offline", "1e15"}, "--offline"},
      {{"--content-dir", "/no/such/content"}, "/no/such/content"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--screenshot", "shot.bmp"}, "--screenshot"},
      {{"--scene", "--headless"}, "--scene"},
      {{"--headless=yes"}, "--headless"},
      {{"--scene", "NoSuchScene", "--seconds", "1"}, "NoSuchScene"},
      {{"--scene", "99", "--seconds", "1"}, "99"},
      {{"--scene", "missing/NoSuch.json", "--seconds", "1"}, "NoSuch.json"},
      {{"--scene", "Stage1", "--replay", "no-such-replay.json", "--seconds", "1"}, "no-such-replay.json"},
  };
  for (const Case& c : cases) {
    std::string argText;
    for (const auto& a : c.args) argText += a + " ";
    SCOPED_TRACE("veltra " + argText);
    RunResult r = Start(c.args);
    EXPECT_EQ(r.exitCode, 2);
    // Stops the test when the count is wrong, since `r.err[0]` on an empty vector would be
    // undefined; the rows after it are then not run.
    ASSERT_EQ(r.err.size(), 1u) << Joined(r.err);
    EXPECT_EQ(r.err[0].rfind("error: ", 0), 0u) << r.err[0];
    EXPECT_NE(r.err[0].find(c.mentions), std::string::npos) << r.err[0];
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(VeltraApp, HelpListsEveryFlag) {
  RunResult r = Start({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.empty()) << Joined(r.err);
  for (const char* flag : {"--scene", "--headless", "--replay", "--seconds", "--until-active", "--screenshot", "--seed",
                           "--offline", "--dev-build", "--data-dir", "--help"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

// --scene takes a name, a build index in digits or the path of a scene file. The index row proves
// the lookup, because "3" must come back as the name Stage2.
TEST_F(VeltraApp, OpensAStageByNameIndexOrFileAndRunsForTheGivenSeconds) {
  struct Case {
    std::string scene;
    std::string loaded;
  };
  const Case cases[] = {
      {"Stage1", "info: Loaded scene 'Stage1' (build index 2) at 0.00 s"},
      {"3", "info: Loaded scene 'Stage2' (build index 3) at 0.00 s"},
      {std::string(VELTRA_SOURCE_DIR) + "/content/scenes/Stage4.json", "info: Loaded scene 'Stage4'"},
      {"scenes/Stage5.json", "info: Loaded scene 'Stage5'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    RunResult r = Start({"--scene", c.scene, "--seconds", "0.5", "--seed", "7"});
    EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
    EXPECT_TRUE(AnyLineContains(r.err, c.loaded)) << Joined(r.err);
    for (const auto& line : r.err)
      EXPECT_TRUE(line.rfind("info: ", 0) == 0 || line.rfind("warning: ", 0) == 0) << line;
  }
}

TEST_F(VeltraApp, UntilActiveEndsWithZeroWhenTheObjectIsActiveAndThreeWhenTimeRunsOut) {
  RunResult found = Start({"--scene", "Stage2", "--until-active", "Stage2", "--seconds", "5"});
  EXPECT_EQ(found.exitCode, 0) << Joined(found.err);

  // The arguments are well formed, so a path that never becomes active is not code 2: the run uses
  // up its 0.3 seconds and ends with 3.
  RunResult missing = Start({"--scene", "Stage2", "--until-active", "Nowhere/ToBeSeen", "--seconds", "0.3"});
  EXPECT_EQ(missing.exitCode, 3) << Joined(missing.err);
  int errors = 0;
  for (const auto& l : missing.err) errors += l.rfind("error: ", 0) == 0;
  EXPECT_EQ(errors, 1) << Joined(missing.err);
  EXPECT_TRUE(AnyLineContains(missing.err, "Nowhere/ToBeSeen"));
}

TEST_F(VeltraApp, BadContentFailsWithOneLineNamingTheFileAndTheObject) {
  const fs::path scene = tmp / "Broken.json";
  std::ofstream(scene) << R"({"objects": [{"name": "Crate", "components": [{"type": "NoSuchComponentType"}]}]})";
  RunResult r = Start({"--scene", scene.string(), "--seconds", "1"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.exitCode, 2);
  std::vector<std::string> errors;
  for (const auto& l : r.err)
    if (l.rfind("error: ", 0) == 0) errors.push_back(l);
  ASSERT_EQ(errors.size(), 1u) << Joined(r.err);
  EXPECT_NE(errors[0].find("Broken.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Crate"), std::string::npos) << errors[0];
}

TEST_F(VeltraApp, AReplayFileIsReadAndABadOneFailsWithOneLine) {
  // Both replays hold the same tap at 0.1 s, inside the 0.3 s run; `x` is a number in one and a
  // string in the other, so only that field can explain the different results.
  const fs::path good = tmp / "good.json", bad = tmp / "bad.json";
  std::ofstream(good) << R"({"events": [{"t": 0.1, "type": "tap", "x": 360, "y": 640}]})";
  std::ofstream(bad) << R"({"events": [{"t": 0.1, "type": "tap", "x": "middle", "y": 640}]})";

  RunResult ok = Start({"--scene", "Stage1", "--replay", good.string(), "--seconds", "0.3"});
  EXPECT_EQ(ok.exitCode, 0) << Joined(ok.err);

  RunResult r = Start({"--scene", "Stage1", "--replay", bad.string(), "--seconds", "0.3"});
  EXPECT_EQ(r.exitCode, 1) << Joined(r.err);
  std::vector<std::string> errors;
  for (const auto& l : r.err)
    if (l.rfind("error: ", 0) == 0) errors.push_back(l);
  ASSERT_EQ(errors.size(), 1u) << Joined(r.err);
  EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'x'"), std::string::npos) << errors[0];
}

// No --seconds is passed, so the signal has to end the run. One stop signal counts as a normal end
// with code 0; the next signal test shows how a second one differs.
TEST_F(VeltraApp, TermAndInterruptSignalsEndTheRunCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    RunResult r = Start({"--scene", "Stage1"}, [sig](pid_t pid) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      kill(pid, sig);
    });
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
  }
}

// Waits until the run's log holds `fragment` (the fixture writes it to tmp/stderr.txt); false after `seconds`.
bool WaitForLogLine(const fs::path& errPath, const std::string& fragment, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // The file is read afresh on each pass, so a line caught half written is found whole on a
    // later one. With 5 ms between passes, a 10 s wait makes at most about 2000 reads.
    if (ReadText(errPath).find(fragment) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The teardown lasts 30 s, the run may take 15 s and the end must follow the second signal within
// 5 s, so passing means that the teardown was cut short rather than waited out.
TEST_F(VeltraApp, ASecondStopSignalOrOneDuringTheTeardownEndsItAtOnceAfterTheStoreWasSaved) {
  // A teardown of half a minute (the test build of the app has the prop); the test gives the whole run far less.
  app = VeltraBinary().parent_path() / "veltra_slow_exit";
  const fs::path scene = tmp / "Slow.json";
  std::ofstream(scene) << R"({"objects": [{"name": "Slow", "components": [{"type": "SlowTeardown", "seconds": 30,
                                                   "preference": "SavedAtTheFirstStop"}]}]})";
  const fs::path data = tmp / "data";
  struct Case {
    int first, second;  // no first signal: the run ends by its time, and the second comes during the teardown
  } cases[] = {{SIGINT, SIGINT}, {SIGTERM, SIGTERM}, {SIGTERM, SIGINT}, {0, SIGINT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    std::vector<std::string> args = {"--scene", scene.string(), "--data-dir", data.string()};
    // With a first signal no time limit is given, so that signal starts the teardown; without one,
    // the run reaches it by itself after 0.5 s.
    if (!c.first) args.insert(args.end(), {"--seconds", "0.5"});
    // A prefs.json left by the previous case would satisfy the last check even if this run saved
    // nothing.
    fs::remove_all(data);
    const fs::path errPath = tmp / "stderr.txt";
    // Old text would make WaitForLogLine return at once, and the second signal would go out before
    // this run tears down.
    fs::remove(errPath);  // the last case's log
    bool tornDown = false;
    std::chrono::steady_clock::time_point secondSent;
    RunResult r = Start(args,
                        [&](pid_t pid) {
                          if (!WaitForLogLine(errPath, "Loaded scene 'Slow'", 10)) return;
                          if (c.first) kill(pid, c.first);
                          tornDown = WaitForLogLine(errPath, "SlowTeardown: tearing down", 10);
                          secondSent = std::chrono::steady_clock::now();
                          kill(pid, c.second);
                        },
                        /*timeoutSeconds=*/15);
    const double afterSecond = std::chrono::duration<double>(std::chrono::steady_clock::now() - secondSent).count();
    // Must come before `afterSecond` is judged: if the callback left early, `secondSent` is still
    // the clock's epoch and the difference means nothing.
    ASSERT_TRUE(tornDown) << Joined(r.err);
    EXPECT_FALSE(r.timedOut);
    EXPECT_LT(afterSecond, 5.0);
    // 130 for SIGINT (2), 143 for SIGTERM (15).
    EXPECT_EQ(r.exitCode, 128 + c.second) << Joined(r.err);  // ended as by the signal
    EXPECT_NE(ReadText(data / "prefs.json").find("SavedAtTheFirstStop"), std::string::npos);
  }
}

TEST_F(VeltraApp, ACorruptPreferenceStoreWarnsOnceAndTheAppRunsOn) {
  const fs::path data = tmp / "data";
  fs::create_directories(data);
  std::ofstream(data / "prefs.json") << "{ torn";
  RunResult r = Start({"--scene", "Stage1", "--seconds", "0.2", "--data-dir", data.string()});
  EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
  int warnings = 0;
  for (const auto& l : r.err) warnings += l.rfind("warning: PlayerPrefs", 0) == 0;
  EXPECT_EQ(warnings, 1) << Joined(r.err);
  // The unreadable store is kept byte for byte under another name, so its content can still be
  // recovered by hand.
  EXPECT_EQ(ReadText(data / "prefs.json.corrupt-1"), "{ torn");
}

TEST_F(VeltraApp, ScreenshotIsWrittenAtTheEnd) {
  const fs::path shot = tmp / "shots" / "end.png";
  RunResult r = Start({"--scene", "Stage1", "--seconds", "0.2", "--screenshot", shot.string()});
  EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
  const std::string png = ReadText(shot);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// The run-speed line a headless run ends with varies with the machine; the rest of the log is the game's.
std::vector<std::string> WithoutRunSpeed(const std::vector<std::string>& lines, int& speedLines) {
  // Built once for the process. regex_match needs the whole line to fit, so a reworded speed line
  // stays in the result uncounted, and the caller's check for a count of 1 fails.
  static const std::regex speed(R"(info: ran \d+\.\d\d s of game time in \d+ frames, \d+\.\d\d s wall)");
  std::vector<std::string> out;
  speedLines = 0;
  for (const auto& l : lines) {
    if (std::regex_match(l, speed))
      ++speedLines;
    else
      out.push_back(l);
  }
  return out;
}

// Same seed, same replay, same length: the two headless runs must log the same lines, so taking a
// picture may not disturb the game.
TEST_F(VeltraApp, AReplayLogsTheSameWithOrWithoutAScreenshotAndEndsWithItsSpeed) {
  struct Case {
    std::string scene, replay, seconds, ran;
  };
  // Frames follow from game time at 60 a second: 60 s give 3600, 90 s give 5400. The prefix stops
  // before the wall time, which differs from run to run.
  const Case cases[] = {
      {"Quorvel", "quorvel_clear.json", "60", "info: ran 60.00 s of game time in 3600 frames, "},
      {"Grumbel", "grumbel_play.json", "90", "info: ran 90.00 s of game time in 5400 frames, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::vector<std::string> args = {"--headless", "--scene", c.scene, "--seed", "7", "--seconds", c.seconds,
                                           "--replay", std::string(VELTRA_SOURCE_DIR) + "/content/replays/" + c.replay};
    RunResult plain = Start(args);
    std::vector<std::string> withShot = args;
    const fs::path shot = tmp / (c.scene + ".png");
    withShot.insert(withShot.end(), {"--screenshot", shot.string()});
    RunResult pictured = Start(withShot);
    ASSERT_EQ(plain.exitCode, 0) << Joined(plain.err);
    ASSERT_EQ(pictured.exitCode, 0) << Joined(pictured.err);
    EXPECT_EQ(ReadText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");

    int plainSpeed = 0, picturedSpeed = 0;
    // These calls also fill the two counters, so they have to stand before the counters are
    // checked.
    EXPECT_EQ(Joined(WithoutRunSpeed(plain.err, plainSpeed)), Joined(WithoutRunSpeed(pictured.err, picturedSpeed)));
    EXPECT_EQ(plainSpeed, 1);
    EXPECT_EQ(picturedSpeed, 1);
    ASSERT_FALSE(plain.err.empty());
    EXPECT_EQ(plain.err.back().rfind(c.ran, 0), 0u) << plain.err.back();
  }
}

TEST_F(VeltraApp, TheLaunchHandsOverToTheFirstGame) {
  // No --scene: the run begins at build index 0 and has to reach the next scene by itself through
  // SDKLoadSceneManager.
  RunResult r = Start({"--until-active", "QuorvelManager", "--seconds", "10"});
  EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
  EXPECT_TRUE(AnyLineContains(r.err, "info: Loaded scene 'Launch' (build index 0)")) << Joined(r.err);
  // The launch scene is held for at least `_minLoadTime`, 3 s by default; leaving off the last
  // digit accepts 3.00 to 3.09.
  EXPECT_TRUE(AnyLineContains(r.err, "info: Loaded scene 'Quorvel' (build index 1) at 3.0")) << Joined(r.err);
}

TEST_F(VeltraApp, OfflineKeepsTheLaunchWaitingForTheNetwork) {
  RunResult r = Start({"--scene", "Launch", "--offline", "1", "--seconds", "1.5"});
  EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
  // Must match the app's text letter for letter. About ten lines in 1 s offline means one line
  // each 0.1 s; one more or less is allowed for the edges.
  const int waits = CountLines(r.err, "info: ___Offline...Recconecting");
  EXPECT_GE(waits, 9) << Joined(r.err);
  EXPECT_LE(waits, 11) << Joined(r.err);
}

TEST_F(VeltraApp, ADevelopmentBuildStartsTheFacebookSdkOptedOut) {
  const std::string restricted = "info: Facebook SDK (local stand-in): SetDataProcessingOptions [LDU] 1 1000";
  const std::string open = "info: Facebook SDK (local stand-in): SetDataProcessingOptions []";
  // 2 s are enough for the SDKs to start and are over before the 3 s hold ends, so neither run
  // goes on to the next scene.
  RunResult dev = Start({"--scene", "Launch", "--dev-build", "--seconds", "2"});
  EXPECT_EQ(dev.exitCode, 0) << Joined(dev.err);
  EXPECT_EQ(CountLines(dev.err, restricted), 1) << Joined(dev.err);
  EXPECT_EQ(CountLines(dev.err, open), 0);

  RunResult release = Start({"--scene", "Launch", "--seconds", "2"});
  // The mirror of the first run: each line is present once in one build and absent in the other,
  // so an empty log cannot pass.
  EXPECT_EQ(CountLines(release.err, open), 1) << Joined(release.err);
  EXPECT_EQ(CountLines(release.err, restricted), 0);
}

}  // namespace
}  // namespace veltra_app_test
