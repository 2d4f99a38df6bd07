/*
 * Checks how JSON values become component fields, without loading a scene. Read parses a small
 * object, hands it to the registered reader of Probe and turns a ContentError into plain text, so
 * a case is one JSON string and one expected result. References are not resolved: RecordingContext
 * notes their paths, and Read copies them out for the test to inspect.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content_test_types.h"
#include "engine/content/json.h"

using namespace engine;
using namespace content_test;

namespace {

// Records deferred references instead of resolving them.
class RecordingContext : public LoadContext {
 public:
  // The resolving callback is dropped, so a deferred reference stays unset and its path is the one
  // trace it leaves.
  void DeferObject(const std::string& path, const std::type_info&, std::function<bool(Object*)>) override {
    deferred.push_back(path);
  }
  // No asset reference can be read with this context; it fails with the same exception type as a
  // bad value, so Read would answer its text.
  Object* LoadAsset(const std::string& path, const std::type_info&) override {
    throw ContentError("no asset \"" + path + "\"");
  }
  std::vector<std::string> deferred;
};

class FieldCodecs : public ContentTest {
 protected:
  // Reads `fields` into a fresh Probe; answers the ContentError text, or "" when it read.
  std::string Read(const std::string& fields, Probe& probe) {
    // A new context for each read keeps paths of an earlier read out of the result.
    RecordingContext ctx;
    try {
      Registry::Get().Find("Probe")->read(probe, Json::parse(fields), ctx);
    } catch (const ContentError& e) {
      // This returns before deferred is assigned, so after a failure that member still holds the
      // paths of the last read that worked.
      return e.what();
    }
    deferred = ctx.deferred;
    return "";
  }
  std::vector<std::string> deferred;
};

// For values that went through trigonometry, where exact comparison would fail on rounding.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

}  // namespace

TEST_F(FieldCodecs, ReadEveryBuiltInKindFromItsJsonForms) {
  // The check is a std::function rather than a plain function pointer because one case captures
  // yaw90.
  struct Case {
    const char* json;
    std::function<bool(const Probe&)> holds;
  };
  // Built with the engine's own Euler, so the case shows that three numbers are read as angles in
  // degrees in x, y, z order.
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  // Some values by hand: "#FF800040" gives red 255/255, green 128/255, blue 0 and alpha 64/255.
  // The names Default and Player are layers 0 and 8, so the mask is 1 + 256 = 257. The number -1
  // sets all 32 bits, and the quaternion [0, 0, 0, 2] is scaled to length 1. Player and Roll are
  // known because the fixture has read the build list.
  const Case cases[] = {
      {R"({"flag": true})", [](const Probe& p) { return p.flag; }},
      {R"({"count": -5})", [](const Probe& p) { return p.count == -5; }},
      {R"({"small": 200})", [](const Probe& p) { return p.small == 200; }},
      {R"({"speed": 2.5})", [](const Probe& p) { return p.speed == 2.5f; }},
      {R"({"speed": 3})", [](const Probe& p) { return p.speed == 3.0f; }},
      {R"({"precise": 0.1})", [](const Probe& p) { return p.precise == 0.1; }},
      {R"({"label": "Hi"})", [](const Probe& p) { return p.label == "Hi"; }},
      {R"({"size": [1, 2]})", [](const Probe& p) { return p.size == Vector2(1, 2); }},
      {R"({"offset": [1, 2.5, -3]})", [](const Probe& p) { return p.offset == Vector3(1, 2.5f, -3); }},
      {R"({"extra": [1, 2, 3, 4]})", [](const Probe& p) { return p.extra == Vector4{1, 2, 3, 4}; }},
      {R"({"turn": [0, 90, 0]})",
       [&](const Probe& p) { return Near(p.turn.y, yaw90.y) && Near(p.turn.w, yaw90.w) && Near(p.turn.x, 0); }},
      {R"({"turn": [0, 0, 0, 2]})", [](const Probe& p) { return p.turn == Quaternion(0, 0, 0, 1); }},
      {R"({"tint": [1, 0.5, 0]})", [](const Probe& p) { return p.tint == Color(1, 0.5f, 0, 1); }},
      {R"({"tint": [0, 0, 1, 0.25]})", [](const Probe& p) { return p.tint == Color(0, 0, 1, 0.25f); }},
      {R"({"tint": "#FF800040"})",
       [](const Probe& p) { return p.tint == Color(1, 128 / 255.0f, 0, 64 / 255.0f); }},
      {R"({"tint": "#00ff00"})", [](const Probe& p) { return p.tint == Color(0, 1, 0, 1); }},
      {R"({"mask": 5})", [](const Probe& p) { return p.mask.value == 5u; }},
      {R"({"mask": -1})", [](const Probe& p) { return p.mask.value == 0xFFFFFFFFu; }},
      {R"({"mask": ["Default", "Player"]})", [](const Probe& p) { return p.mask.value == (1u | 1u << 8); }},
      {R"({"mask": "Roll"})", [](const Probe& p) { return p.mask.value == 1u << 9; }},
      {R"({"mask": []})", [](const Probe& p) { return p.mask.value == 0u; }},
      {R"({"mood": "Angry"})", [](const Probe& p) { return p.mood == Mood::Angry; }},
      {R"({"mood": 1})", [](const Probe& p) { return p.mood == Mood::Angry; }},
      {R"({"values": [3, 1, 2]})", [](const Probe& p) { return p.values == std::vector<int>{3, 1, 2}; }},
      {R"({"entries": [{"label": "a", "count": 2}, {}]})",
       [](const Probe& p) {
         // The second entry is an empty object, which still adds an element and leaves its count
         // at the default.
         return p.entries.size() == 2 && p.entries[0].label == "a" && p.entries[0].count == 2 &&
                p.entries[1].count == 0;
       }},
  };
  for (const Case& c : cases) {
    // A new Probe for each case, so a value read earlier cannot make a later check pass.
    Probe probe;
    EXPECT_EQ(Read(c.json, probe), "") << c.json;
    EXPECT_TRUE(c.holds(probe)) << c.json;
  }
}

TEST_F(FieldCodecs, LeaveFieldsNotInTheFileAtTheirDefaults) {
  Probe probe;
  ASSERT_EQ(Read(R"({"speed": 4})", probe), "");
  EXPECT_EQ(probe.label, "none");
  EXPECT_EQ(probe.tint, Color::white());
  // A mask starts with all layers set, so a file that leaves it out does not get an empty mask.
  EXPECT_EQ(probe.mask.value, 0xFFFFFFFFu);
  EXPECT_EQ(probe.turn, Quaternion::identity());
}

TEST_F(FieldCodecs, ReferencesInsideTableEntriesAreDeferredUntilTheFileIsRead) {
  Probe probe;
  ASSERT_EQ(Read(R"({"entries": [{"spot": "@/Board/Spot1"}, {"spot": null}]})", probe), "");
  // The null reference is not deferred: it needs no lookup, so one path is recorded for two
  // entries.
  EXPECT_EQ(deferred, std::vector<std::string>{"@/Board/Spot1"});
}

TEST_F(FieldCodecs, RejectWrongValuesNamingTheFieldAndWhatWasExpected) {
  // Messages grow from the outside in: field, then zero-based list index, then the field of the
  // element. An unknown field of the component names its type, while one inside a list element
  // does not. The number 300 is rejected against the range of the field, not that of an int.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"flag": 1})", "field 'flag': expected true or false, got 1"},
      {R"({"count": 1.5})", "field 'count': expected an integer, got 1.5"},
      {R"({"count": "7"})", "field 'count': expected an integer, got \"7\""},
      {R"({"small": 300})", "field 'small': the number 300 does not fit the field"},
      {R"({"small": -1})", "field 'small': the number -1 does not fit the field"},
      {R"({"speed": "fast"})", "field 'speed': expected a number, got \"fast\""},
      {R"({"speed": null})", "field 'speed': expected a number, got null"},
      {R"({"label": 3})", "field 'label': expected a string, got 3"},
      {R"({"offset": [1, 2]})", "field 'offset': expected an array of 3 numbers, got [1,2]"},
      {R"({"offset": [1, "x", 3]})", "field 'offset': expected an array of 3 numbers, got [1,\"x\",3]"},
      {R"({"turn": [1, 2]})",
       "field 'turn': expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got [1,2]"},
      {R"({"turn": [0, 0, 0, 0]})", "field 'turn': a quaternion of length 0 is no rotation"},
      {R"({"tint": "#12345"})", "field 'tint': expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got \"#12345\""},
      {R"({"tint": "#GG0000"})", "field 'tint': expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got \"#GG0000\""},
      {R"({"tint": [1, 1]})", "field 'tint': expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got [1,1]"},
      {R"({"mask": ["Default", "Nope"]})", "field 'mask': unknown layer \"Nope\""},
      {R"({"mask": true})", "field 'mask': expected a layer mask number or a list of layer names, got true"},
      {R"({"mood": "Sleepy"})", "field 'mood': unknown enumerator \"Sleepy\""},
      {R"({"values": [1, "2"]})", "field 'values': [1]: expected an integer, got \"2\""},
      {R"({"values": 1})", "field 'values': expected an array, got 1"},
      {R"({"entries": [{"labl": "a"}]})", "field 'entries': [0]: field 'labl': unknown field"},
      {R"({"entries": [{"spot": 4}]})", "field 'entries': [0]: field 'spot': expected a reference path, got 4"},
      {R"({"nope": 1})", "field 'nope': unknown field of Probe"},
  };
  for (auto [json, message] : cases) {
    Probe probe;
    // The whole text is compared, so a change of wording in the reader has to be made here too.
    EXPECT_EQ(Read(json, probe), message) << json;
  }
}
