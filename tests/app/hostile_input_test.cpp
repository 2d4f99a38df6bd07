// Input a hostile user could hand the app: each case ends with one clear line and the documented exit code, never a
// crash or a hang, and nothing already stored is lost.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/veltra_app_fixture.h"

// The sanitizers reserve more address space than any limit that would show a large read.
#if defined(__SANITIZE_ADDRESS__)
#define VELTRA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. That test sits on a line
// of its own because a compiler without __has_feature could not parse it inside the #elif
// condition.
#define VELTRA_ASAN 1
#endif
#endif
#ifndef VELTRA_ASAN
#define VELTRA_ASAN 0
#endif

namespace veltra_app_test {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * n);
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The longest run of `c` in `line`.
std::size_t LongestRun(const std::string& line, char c) {
  std::size_t longest = 0, run = 0;
  for (char x : line) {
    run = x == c ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Builds the files a case needs under the fixture's `tmp` and runs the binary on them. A test
// composes a content folder with Content, turns its inputs into argument lists with SceneRun or
// ObjectsRun, and hands the rows to RunCases, which holds the checks they share. Tests that need a
// callback, a resource limit or an exact line call Start themselves.
class HostileInput : public VeltraApp {
 protected:
  fs::path Write(const fs::path& name, const std::string& text) {
    const fs::path p = tmp / name;
    fs::create_directories(p.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before its path is handed to a run.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  // A content folder of its own: the shipped launch scene and initialisers, and the given build list.
  fs::path Content(const std::string& buildList) {
    const fs::path content = tmp / ("content" + std::to_string(contents++));
    // The first parent_path gives the binary's folder and the next three climb to the folder that
    // holds `content`, so this depends on how deep the build places the binary.
    const fs::path shipped = VeltraBinary().parent_path().parent_path().parent_path().parent_path() / "content";
    fs::create_directories(content / "scenes");
    fs::copy(shipped / "scenes" / "Launch.json", content / "scenes" / "Launch.json");
    fs::copy(shipped / "scenes" / "Stage1.json", content / "scenes" / "Stage1.json");
    fs::copy(shipped / "resources", content / "resources", fs::copy_options::recursive);
    std::ofstream(content / "build.json") << buildList;
    return content;
  }

  // The arguments that run the scene file `name` of the text `text`, from the content folder `content`.
  std::vector<std::string> SceneRun(const fs::path& content, const std::string& name, const std::string& text) {
    // The scene file is written to `tmp`, beside the content folder rather than in it; a scene
    // named by its own path may lie there. 0.1 s is enough, as the load is what these cases test.
    return {"--content-dir", content.string(), "--scene", Write(name + ".json", text).string(), "--seconds", "0.1"};
  }
  // The same for a scene of the objects `objects` (JSON objects, comma-separated).
  std::vector<std::string> ObjectsRun(const fs::path& content, const std::string& name, const std::string& objects) {
    return SceneRun(content, name, "{\"objects\": [" + objects + "]}");
  }

  int contents = 0;
  // Stage1 has build index 1 here, not 2 as in the shipped list.
  static constexpr const char* kStageList =
      R"({"scenes": [{"name": "Launch", "path": "scenes/Launch.json"}, {"name": "Stage1", "path": "scenes/Stage1.json"}]})";

  struct Case {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string mentions;  // the one error line names this
  };

  // Runs every case and checks: no crash, no hang, the exit code, exactly one error line naming what it should.
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      RunResult r = Start(c.args, nullptr, 30);
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.exitCode, c.exitCode) << Joined(r.err);
      const auto errors = Errors(r.err);
      // A failure here leaves only RunCases: the remaining rows are skipped, but the calling test
      // goes on.
      ASSERT_EQ(errors.size(), 1u) << Joined(r.err);
      EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
      EXPECT_LT(errors[0].size(), 400u) << errors[0];
    }
  }
};

TEST_F(HostileInput, ReplaysOutsideTheLimitsAreRefusedWithTheEventAndTheField) {
  auto replay = [&](const std::string& name, const std::string& events) {
    return Write(name + ".json", "{\"events\": [" + events + "]}").string();
  };
  auto run = [](const std::string& file) {
    return std::vector<std::string>{"--scene", "Stage1", "--replay", file, "--seconds", "0.1"};
  };
  // Has no braces and no `t`, so each row can put its own time in front and close the object;
  // `drag` below is left open at its end so that rows can add duration and step.
  const std::string down = R"("type": "down", "x": 10, "y": 10)";
  const std::string drag = R"({"t": 1, "type": "drag", "from": [0, 0], "to": [9, 9], )";
  // The rows separate numbers that cannot be read from numbers out of range. 1e309 is past the
  // largest double (about 1.8e308), so only the file's name is asked for; 1e300 is a valid double
  // over the limit, so event and field must be named. A duration of 100 with a step of 1e-4 makes
  // 1,000,000 steps. 1e39 is past the largest float (about 3.4e38), and 18446744073709551615 is
  // 2^64 - 1.
  RunCases({
      {"a time beyond a double", run(replay("overflow", "{\"t\": 1e309, " + down + "}")), 1, "overflow.json"},
      {"a time beyond the limit", run(replay("late", "{\"t\": 1e300, " + down + "}")), 1, "events[0]: field 't'"},
      {"a drag of a million seconds", run(replay("long", drag + R"("duration": 1e6, "step": 1e-3})")), 1,
       "events[0]: field 'duration'"},
      {"a drag of too many steps", run(replay("fine", drag + R"("duration": 100, "step": 1e-4})")), 1,
       "events[0]: field 'step'"},
      {"a step near zero", run(replay("tiny", drag + R"("duration": 1, "step": 1e-300})")), 1,
       "events[0]: field 'step'"},
      {"a pixel beyond a float", run(replay("far", R"({"t": 0, "type": "down", "x": 1e300, "y": 1})")), 1,
       "events[0]: field 'x'"},
      {"a world point beyond a float", run(replay("world", R"({"t": 0, "type": "down", "world": [0, 1e39, 0]})")), 1,
       "events[0]: field 'world'"},
      {"a button beyond an int", run(replay("button", "{\"t\": 0, " + down + ", \"button\": 18446744073709551615}")), 1,
       "events[0]: field 'button'"},
      {"nesting beyond the limit", run(replay("deep", Repeat("[", 300) + Repeat("]", 300))), 1, "nested deeper"},
  });
}

TEST_F(HostileInput, ScenesAndTemplatesTheReaderCannotHoldAreRefusedInOneLine) {
  auto scene = [&](const std::string& name, const std::string& text) {
    return std::vector<std::string>{"--scene", Write(name + ".json", text).string(), "--seconds", "0.1"};
  };
  const std::string crate = R"({"objects": [{"name": "Crate", "position": [0, 1e309, 0]}]})";
  // Each level adds an object and an array, so 20,000 levels are 40,000 deep to the JSON reader.
  const std::string children =
      "{\"objects\": [" + Repeat("{\"name\": \"A\", \"children\": [", 20000) + Repeat("]}", 20000) + "]}";
  // Chosen to pass one limit and break the other: 70 levels with two brackets each, plus the outer
  // two, are 142 deep, under the 256 of the JSON reader, yet 70 objects exceed the 64 allowed.
  const std::string nested = Repeat("{\"name\": \"A\", \"children\": [", 70) + Repeat("]}", 70);
  const std::string value =
      R"({"objects": [{"name": "Crate", "position": )" + Repeat("[", 200000) + Repeat("]", 200000) + "}]}";
  const std::string longBad = R"({"objects": [{"name": "Crate", "components": ")" + std::string(5000, 'x') + "\"}]}";
  // A template is read by the same reader.
  const fs::path content = Content(kStageList);
  Write(fs::relative(content, tmp) / "templates/bad.json", R"({"name": "Bad", "position": [1e309, 0, 0]})");
  const std::string usesTemplate = R"({"objects": [{"template": "templates/bad.json"}]})";
  auto inContent = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--content-dir", content.string()});
    return args;
  };
  // In the last row the error has to name the template in which the number stands, not user.json,
  // which only refers to it.
  RunCases({
      {"a number beyond a double", scene("overflow", crate), 1, "overflow.json"},
      {"20,000 nested children", scene("children", children), 1, "nested deeper than 256"},
      {"70 levels of objects", scene("objects", "{\"objects\": [" + nested + "]}"), 1, "objects nested deeper than 64"},
      {"a value 200,000 arrays deep", scene("value", value), 1, "nested deeper than 256"},
      {"a long bad value is quoted short", scene("long", longBad), 1, "xxx..."},
      {"a template with a number beyond a double", inContent(scene("user", usesTemplate)), 1,
       "templates/bad.json: number overflow"},
  });
}

TEST_F(HostileInput, AChainOfTemplatesPastTheDepthLimitIsRefusedInOneLine) {
  const fs::path content = Content(kStageList);
  // Each file within its own limit; together far past the limit of the whole tree.
  auto chain = [&](const std::string& name, int files, int levelsPerFile, bool byReference) {
    // File i points to file i + 1 and the last one points nowhere, so the chain ends and is no
    // cycle; only its depth can be refused.
    for (int i = 0; i < files; ++i) {
      const std::string next = "templates/" + name + std::to_string(i + 1) + ".json";
      std::string object = "{\"name\": \"Link\"";
      // Two ways one file can pull in another: as the `template` an object is built from, or as a
      // component field that refers to a template. Both have to count towards the same limit.
      if (i + 1 < files)
        object += byReference ? R"(, "components": [{"type": "DirtObject", "coinEffect": ")" + next + "\"}]"
                              : ", \"template\": \"" + next + "\"";
      object += "}";
      // Starts at 1 because the Link object is a level itself: 60 levels are 59 wrappers and the
      // link, under the 64 objects one file may nest. 200 such files come to 12,000 levels, so the
      // count has to carry over from file to file.
      for (int level = 1; level < levelsPerFile; ++level) object = R"({"name": "A", "children": [)" + object + "]}";
      Write(fs::relative(content, tmp) / ("templates/" + name + std::to_string(i) + ".json"), object);
    }
    const std::string start = "templates/" + name + "0.json";
    const std::string root =
        byReference ? R"({"name": "Root", "components": [{"type": "DirtObject", "coinEffect": ")" + start + "\"}]}"
                    : R"({"name": "Root", "template": ")" + start + "\"}";
    return ObjectsRun(content, name, root);
  };
  const std::string limit = "nested deeper than 256 levels (children and templates together)";
  RunCases({
      {"3,000 templates of one object, each the next one's parent", chain("single", 3000, 1, false), 1, limit},
      {"200 templates of 60 levels", chain("tall", 200, 60, false), 1, limit},
      {"3,000 templates, each referring to the next", chain("ref", 3000, 1, true), 1, limit},
  });
}

TEST_F(HostileInput, TemplatesThatMultiplyPastTheObjectLimitAreRefusedInOneLine) {
  const fs::path content = Content(kStageList);
  // Seven files, each holding ten copies of the next: a million objects from a few hundred bytes.
  for (int i = 0; i < 7; ++i) {
    std::string children;
    // The last file gets no children, which ends the fan. The full tree would be 1 + 10 + 100 and
    // so on up to 1,000,000, together 1,111,111 objects, about 22 times the limit of 50,000.
    for (int k = 0; i + 1 < 7 && k < 10; ++k)
      children += std::string(k ? ", " : "") + R"({"template": "templates/fan)" + std::to_string(i + 1) + ".json\"}";
    Write(fs::relative(content, tmp) / ("templates/fan" + std::to_string(i) + ".json"),
          R"({"name": "Fan", "children": [)" + children + "]}");
  }
  std::string flat;
  // `<=` makes 50,001 objects, exactly one over the limit.
  for (int i = 0; i <= 50000; ++i) flat += std::string(i ? ", " : "") + "{}";
  auto scene = [&](const std::string& name, const std::string& objects) { return ObjectsRun(content, name, objects); };
  const std::string limit = "more than 50000 objects in one load (templates and their copies included)";
  RunCases({
      {"templates that each hold ten copies of the next", scene("fan", R"({"template": "templates/fan0.json"})"), 1,
       limit},
      {"a scene of 50,001 objects", scene("flat", flat), 1, "flat.json: field 'objects': " + limit},
  });
}

TEST_F(HostileInput, ContentPathsThatLeadOutOfTheContentFolderAreRefusedInOneLine) {
  const fs::path content = Content(kStageList);
  Write("outside.json", R"({"name": "Outside"})");  // a template, but not in the content folder
  const fs::path link = content / "templates" / "link.json";
  fs::create_directories(link.parent_path());
  // The link's own path is inside the folder and only its target is outside, so comparing path
  // text would let it through; the path has to be resolved.
  fs::create_symlink(tmp / "outside.json", link);
  auto scene = [&](const std::string& name, const std::string& object) { return ObjectsRun(content, name, object); };
  const std::string outside = "lies outside the content folder";
  // The rows cover an object's template, a component field that refers to a template, an asset and
  // the build list. The last row passes no --scene and needs a folder of its own because its bad
  // path is in build.json; its [1] counts from zero, so it is the second entry.
  RunCases({
      {"a template up the tree", scene("up", R"({"name": "Crate", "template": "../outside.json"})"), 1,
       "up.json: object 'Crate', field 'template': the template path \"../outside.json\" " + outside},
      {"an absolute template path", scene("absolute", R"({"name": "Crate", "template": "/etc/passwd"})"), 1,
       "absolute.json: object 'Crate', field 'template': the template path \"/etc/passwd\" " + outside},
      {"a template linked from outside", scene("link", R"({"name": "Crate", "template": "templates/link.json"})"), 1,
       "field 'template': the template path \"templates/link.json\" " + outside},
      {"a template reference up the tree",
       scene("reference",
             R"({"name": "Crate", "components": [{"type": "DirtObject", "coinEffect": "../outside.json"}]})"),
       1, "component 'DirtObject', field 'coinEffect': the template path \"../outside.json\" " + outside},
      {"an asset up the tree",
       scene("asset", R"({"name": "Crate", "components": [{"type": "AudioSource", "clip": "../../pop.wav"}]})"), 1,
       "component 'AudioSource', field 'clip': the asset path \"../../pop.wav\" " + outside},
      {"a build-list scene up the tree",
       {"--content-dir",
        Content(R"({"scenes": [{"name": "Launch", "path": "scenes/Launch.json"}, "../outside.json"]})").string(),
        "--seconds", "0.1"},
       1,
       "build.json: field 'scenes': [1]: the scene path \"../outside.json\" " + outside},
  });
}

TEST_F(HostileInput, AHugeBadValueIsQuotedInAtMostAHundredCharacters) {
  const std::string huge(10 << 20, 'z');
  const fs::path content = Content(kStageList);
  auto scene = [&](const std::string& name, const std::string& text) { return SceneRun(content, name, text); };
  auto replay = [&](const std::string& name, const std::string& text) {
    return std::vector<std::string>{"--content-dir", content.string(),
                                    "--scene",       "Stage1",
                                    "--replay",      Write(name + ".json", text).string(),
                                    "--seconds",     "0.1"};
  };
  auto object = [&](const std::string& fields) { return "{\"objects\": [{\"name\": \"A\", " + fields + "}]}"; };
  struct Row {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string shows;  // how the line shows the value
  };
  // The long argument is cut to 100,000 characters because Linux accepts at most 128 KiB in one
  // argument. The two rows of odd bytes expect these written out as text, \xFF for the byte 0xFF.
  const std::vector<Row> rows = {
      {"a component type", scene("type", object(R"("components": [{"type": ")" + huge + "\"}]")), 1, "zzz..."},
      {"an object key", scene("key", object("\"" + huge + "\": 1")), 1, "zzz..."},
      {"an object name", scene("name", R"({"objects": [{"name": ")" + huge + R"(", "layer": "Nowhere"}]})"), 1,
       "zzz..."},
      {"a layer name", scene("layer", object(R"("layer": ")" + huge + "\"")), 1, "zzz..."},
      {"an object reference",
       scene("reference", object(R"("components": [{"type": "DirtObject", "coinEffect": "@/)" + huge + "\"}]")), 1,
       "zzz..."},
      {"a template path", scene("template", R"({"objects": [{"template": "templates/)" + huge + "\"}]}"), 1, "zzz..."},
      {"a component field", scene("field", object(R"("components": [{"type": "DirtObject", ")" + huge + "\": 1}]")), 1,
       "zzz..."},
      {"a scene key", scene("scenekey", "{\"" + huge + "\": 1}"), 1, "zzz..."},
      {"a replay key", replay("replaykey", "{\"" + huge + "\": 1, \"events\": []}"), 1, "zzz..."},
      {"an event type", replay("eventtype", R"({"events": [{"t": 0, "type": ")" + huge + "\"}]}"), 1, "zzz..."},
      {"an event field", replay("eventfield", R"({"events": [{"t": 0, "type": "up", ")" + huge + "\": 1}]}"), 1,
       "zzz..."},
      {"a long argument", {"--content-dir", content.string(), "--scene", huge.substr(0, 100000)}, 2, "zzz..."},
      {"bytes that are not UTF-8 in a scene", scene("bytes", "{\"objects\": [{\"name\": \"\xff\xfe\"}]}"), 1, "\\xFF"},
      {"bytes that are not UTF-8 in an argument",
       {"--content-dir", content.string(), "--scene", "Stage\xff\x1b"},
       2,
       "Stage\\xFF\\x1B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunResult r = Start(row.args, nullptr, 30);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, row.exitCode);
    const auto errors = Errors(r.err);
    // The log is cut to 2000 characters so that a failing row does not print 10 MiB.
    ASSERT_EQ(errors.size(), 1u) << Joined(r.err).substr(0, 2000);
    const std::string& line = errors[0];
    EXPECT_LT(line.size(), 400u) << line.substr(0, 2000);
    // Tighter than the bound above: 150 z's would pass the length check and fail here.
    EXPECT_LE(LongestRun(line, 'z'), 100u);
    EXPECT_NE(line.find(row.shows), std::string::npos) << line.substr(0, 2000);
    // 0x1B is the escape character that begins terminal control sequences; copied raw, text from a
    // scene or an argument could change how the log is shown.
    EXPECT_EQ(line.find_first_of("\xff\xfe\x1b"), std::string::npos) << "raw bytes copied into the line";
  }
}

TEST_F(HostileInput, AReplayTooLargeToHoldIsRefusedBeforeItIsParsed) {
  // A sparse file of 2 GiB: it takes no disk, but reading it would take its size in memory and more.
  const fs::path sparse = Write("sparse.json", R"({"events": [)");
  // Extends the file with zero bytes to 2,147,483,648, 32 times the limit of 67,108,864. The shift
  // is done in uintmax_t because the result does not fit an int.
  fs::resize_file(sparse, std::uintmax_t{2} << 30);
  // Within the size limit, but three million events: the parse alone would take more than a gigabyte.
  std::string events = R"({"events": [{"t": 0, "type": "up"})";
  events.reserve(64 << 20);
  // Each event adds 20 characters, so three million make about 60 MB, under the size limit of
  // 67,108,864 bytes; only the count of events can refuse this file. The loop starts at 1 because
  // the first event is already in the text.
  for (int i = 1; i < 3000000; ++i) events += R"(,{"t":0,"type":"up"})";
  const fs::path many = Write("many.json", events + "]}");
  const struct {
    fs::path file;
    std::string error;
  } cases[] = {
      {sparse, ": the file is larger than 67108864 bytes (the limit for a replay of 1000000 events)"},
      {many, ": field 'events': more than 1000000 events"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    // The app runs under an address-space limit that neither could fit in (not under the sanitizers, which reserve
    // terabytes of address space up front). The limit is set here and taken back as soon as the app runs.
    rlimit own{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &own), 0);
#if !VELTRA_ASAN
    // 1 GiB as the soft limit, which the app inherits when it is started. The hard limit is left
    // alone, since an ordinary process may not raise it again after lowering it.
    const rlimit tight{rlim_t{1} << 30, own.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
#endif
    RunResult r = Start(
        {"--scene", "Stage1", "--replay", c.file.string(), "--seconds", "0.1"},
        [&](pid_t) { setrlimit(RLIMIT_AS, &own); }, 30);
    // Repeats the restore of the callback, so the old limit is back even if the callback was not
    // run; a second call with the same values changes nothing.
    setrlimit(RLIMIT_AS, &own);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1) << Joined(r.err);
    const auto errors = Errors(r.err);
    ASSERT_EQ(errors.size(), 1u) << Joined(r.err);
    EXPECT_EQ(errors[0], "error: " + c.file.string() + c.error);
  }
}

TEST_F(HostileInput, BuildListsThatCannotServeFailAsBadContent) {
  const std::string launch = R"({"name": "Launch", "path": "scenes/Launch.json"})";
  auto run = [&](const std::string& buildList, std::vector<std::string> extra) {
    std::vector<std::string> args{"--content-dir", Content(buildList).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  std::vector<Case> cases = {
      {"a number beyond a double",
       run("{\"scenes\": [" + launch + "], \"layers\": {\"8\": 1e309}}", {"--seconds", "0.1"}), 1, "build.json"},
      {"an empty build list", run(R"({"scenes": []})", {"--seconds", "0.1"}), 1, "no scene"},
  };
  RunCases(cases);

  // The launch hands over to build index 1, which is not there: the run goes on on the loading scene, then fails.
  RunResult r = Start(run("{\"scenes\": [" + launch + "]}", {"--seconds", "3.5"}));
  EXPECT_EQ(r.exitCode, 1) << Joined(r.err);
  const auto errors = Errors(r.err);
  ASSERT_EQ(errors.size(), 1u) << Joined(r.err);
  EXPECT_EQ(errors[0], "error: Scene with build index 1 couldn't be loaded because it is not in the build list.");
}

TEST_F(HostileInput, APreferenceFileThatIsNoRegularFileIsSetAsideAndTheRunGoesOn) {
  struct PrefsCase {
    std::string name;
    std::function<void(const fs::path&)> make;
  };
  // Opening a FIFO for reading normally blocks while it has no writer, and /dev/zero never ends,
  // so a plain read would hang or grow without bound. The 2 MiB file is valid JSON, an empty
  // object padded with spaces, so its size alone can be the reason to set it aside.
  const std::vector<PrefsCase> cases = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a file of 2 MiB", [](const fs::path& p) { std::ofstream(p) << "{" << std::string(2 << 20, ' ') << "}"; }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // A folder per case keeps the name prefs.json.corrupt-1 free for each run.
    const fs::path data = tmp / ("data" + std::to_string(i));
    fs::create_directories(data);
    cases[i].make(data / "prefs.json");
    RunResult r = Start({"--scene", "Stage1", "--seconds", "0.2", "--data-dir", data.string()}, nullptr, 20);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
    int warnings = 0;
    for (const auto& l : r.err) warnings += l.rfind("warning: PlayerPrefs", 0) == 0;
    EXPECT_EQ(warnings, 1) << Joined(r.err);
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(data / "prefs.json.corrupt-1", ec)));
  }
}

TEST_F(HostileInput, ASignalAsSoonAsTheAppStartsEndsTheRunCleanly) {
  const fs::path data = tmp / "data";
  fs::create_directories(data);
  // A stop this early must not replace the stored value by an empty store; 42 is looked for after
  // the run.
  std::ofstream(data / "prefs.json") << R"({"Money": {"int": 42}})";
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    RunResult r = Start({"--scene", "Stage1", "--data-dir", data.string()}, [sig](pid_t pid) {
      // Signal as soon as the process has a handler for it, which is the first thing main does.
      const std::string status = "/proc/" + std::to_string(pid) + "/status";
      // SigCgt is a hexadecimal mask of caught signals in which signal n has bit n - 1: SIGTERM
      // (15) is 0x4000, SIGINT (2) is 0x2.
      const unsigned long long bit = 1ull << (sig - 1);
      // Gives up after 20,000 passes of at least 100 microseconds, 2 s or more, and signals
      // anyway. Without a handler the signal's default action would kill the process, which is why
      // the wait comes first.
      for (int i = 0; i < 20000; ++i) {
        std::ifstream f(status);
        std::string line;
        bool caught = false;
        while (std::getline(f, line))
          if (line.rfind("SigCgt:", 0) == 0) caught = (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
        if (caught) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      kill(pid, sig);
    });
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
    EXPECT_NE(ReadText(data / "prefs.json").find("42"), std::string::npos);
  }
}

TEST_F(HostileInput, AnEngineErrorThatRepeatsIsWrittenOnceThenWithItsCount) {
  // Stage1 has no camera, so every world point of the replay fails the same way.
  std::string events;
  // Event times run from 0.00 to 0.99 s, so the 1.5 s run reaches the whole list.
  for (int i = 0; i < 100; ++i)
    events +=
        std::string(i ? ", " : "") + "{\"t\": " + std::to_string(0.01 * i) + R"(, "type": "move", "world": [0, 0, 0]})";
  const fs::path replay = Write("world.json", "{\"events\": [" + events + "]}");
  RunResult r = Start({"--scene", "Stage1", "--replay", replay.string(), "--seconds", "1.5"});
  EXPECT_EQ(r.exitCode, 0) << Joined(r.err);
  const auto errors = Errors(r.err);
  // 100 failures make two lines: the first in full, then one that stands for the other 99.
  ASSERT_EQ(errors.size(), 2u) << Joined(r.err);
  EXPECT_EQ(errors[0].rfind("error: Replay: no main camera", 0), 0u) << errors[0];
  EXPECT_NE(errors[1].find("(repeated 99 more times)"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace veltra_app_test
