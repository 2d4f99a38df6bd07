/*
 * Loads scene, template and build list files and checks the objects, references and hooks that
 * come out, then feeds in broken files and checks the message and what is left behind. The first
 * fixture reads content that is already in place; the second writes its files into a temp folder,
 * and its tests must point AssetDatabase there before they load. The world, the log and the list
 * in Linker::awakened() are shared state, so the table of broken scenes clears them between its
 * loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "content_test_types.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"

using namespace engine;
using namespace content_test;

namespace {

// Looks things up by scene path, so the tests can compare the addresses of loaded objects with
// what the references hold.
class SceneFiles : public ContentTest {
 protected:
  GameObject& Object(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    if (!g) ADD_FAILURE() << "no object " << path;
    return *g;
  }
  // The object at the path must carry a Linker, since the result is dereferenced at once.
  Linker& LinkerOf(const std::string& path) { return *Object(path).GetComponent<Linker>(); }
};

}  // namespace

// Identity is what counts here: most checks compare pointers, because a reference that led to an
// equal copy would be wrong.
TEST_F(SceneFiles, ResolveObjectComponentTemplateAndAssetReferences) {
  std::string error;
  ASSERT_TRUE(LoadSceneFile("scenes/Refs.json", error)) << error;

  Linker& board = LinkerOf("Board");
  GameObject& goal = Object("Goal");
  EXPECT_EQ(board.target.get(), &goal) << "a reference may point forwards in the file";
  EXPECT_EQ(board.partner.get(), Object("Goal/Flag").GetComponent<Linker>()) << "component of the named object";
  EXPECT_EQ(board.anchor.get(), &Object("Goal/Flag").transform());

  // Loading the template again after the scene must give the object the scene's reference already
  // holds, so the pointer comparison below also proves that the first load was kept.
  GameObject* roll = LoadTemplate("templates/roll.json");
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(board.prefab.get(), roll) << "a template path answers the template root, loaded once";
  EXPECT_EQ(board.prefabLinker.get(), roll->GetComponent<Linker>());
  EXPECT_FALSE(roll->activeInHierarchy()) << "templates stay outside the scene";

  ASSERT_TRUE(board.clip);
  EXPECT_EQ(board.clip->length, 0.25f);
  // The same path gives the same asset object, so a clip named in several places is shared and not
  // read into separate copies.
  EXPECT_EQ(board.clip.get(), AssetDatabase::Load("assets/click.json"));

  ASSERT_EQ(board.spots.size(), 3u);
  EXPECT_EQ(board.spots[0].get(), &goal);
  // A reference in the scene can reach into a template instance: Core exists only because Roll3
  // was copied from its template.
  EXPECT_EQ(board.spots[1].get(), &Object("Board/Roll3/Core"));
  // An entry without an object keeps its slot, so the list has three entries and later ones would
  // not move up.
  EXPECT_FALSE(board.spots[2]);

  EXPECT_EQ(goal.tag(), "Finish");
  EXPECT_EQ(goal.layer(), 8);
  EXPECT_EQ(goal.transform().localPosition(), Vector3(0, 0, 10));
  EXPECT_NEAR(goal.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(goal.transform().localScale(), Vector3(2, 2, 2));
  // Only Board and Goal are roots; the loaded template must not be counted as a third.
  EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 2u);
}

// Follows one instance through its steps: the template's tree is copied, references inside it are
// moved to the copy, and the instance's own values, components and children are laid over it.
// Checks on the template itself make sure that none of this writes back to it.
TEST_F(SceneFiles, TemplateInstanceCopiesTheTreeAppliesOverridesAndPointsInsideReferencesAtTheCopy) {
  std::string error;
  ASSERT_TRUE(LoadSceneFile("scenes/Refs.json", error)) << error;
  GameObject& instance = Object("Board/Roll3");
  GameObject& core = Object("Board/Roll3/Core");
  GameObject* roll = LoadTemplate("templates/roll.json");

  EXPECT_EQ(instance.name(), "Roll3") << "named by the instance, no (Clone) in a scene file";
  EXPECT_EQ(instance.tag(), "Roll");
  EXPECT_EQ(instance.layer(), 9);
  EXPECT_EQ(instance.transform().localPosition(), Vector3(3, 0, 0)) << "the instance's pose replaces the template's";
  EXPECT_EQ(core.transform().localPosition(), Vector3(0, 1, 0));

  Linker& rootLinker = *instance.GetComponent<Linker>();
  Linker& coreLinker = *core.GetComponent<Linker>();
  EXPECT_EQ(rootLinker.speed, 7) << "override on the copy root";
  EXPECT_EQ(roll->GetComponent<Linker>()->speed, 2) << "the template keeps its own value";
  EXPECT_EQ(rootLinker.target.get(), &core) << "template-internal reference remapped to the copy";
  EXPECT_EQ(rootLinker.partner.get(), &coreLinker);
  EXPECT_EQ(rootLinker.anchor.get(), &core.transform());
  // Compare Board's prefab in the test above: a reference to the template from outside the copy
  // stays on the template, while the same kind of reference from within the copied tree follows
  // the copy.
  EXPECT_EQ(rootLinker.prefab.get(), &instance) << "the template's reference to its own root lies inside the copy";
  EXPECT_EQ(roll->GetComponent<Linker>()->prefab.get(), roll);
  EXPECT_EQ(coreLinker.partner.get(), &rootLinker);
  EXPECT_EQ(coreLinker.speed, 5);
  EXPECT_EQ(coreLinker.target.get(), &Object("Goal")) << "override reference into the scene";

  // Find gives null for a missing child; the test for it keeps that null from being dereferenced,
  // so the assertion below can report it.
  GameObject* trim = instance.transform().Find("Trim") ? &instance.transform().Find("Trim")->gameObject() : nullptr;
  ASSERT_NE(trim, nullptr);
  EXPECT_TRUE(trim->activeSelf()) << "inactive in the template, activated by the override";
  EXPECT_EQ(trim->tag(), "Trim");
  ASSERT_EQ(coreLinker.spots.size(), 1u);
  // The list entry must hold the copy's Trim, so remapping has to reach into lists as well as
  // single fields.
  EXPECT_EQ(coreLinker.spots[0].get(), trim);

  ASSERT_NE(instance.GetComponent<Probe>(), nullptr) << "an instance may add components";
  EXPECT_EQ(instance.GetComponent<Probe>()->count, 2);
  EXPECT_EQ(LinkerOf("Board/Roll3/Extra").target.get(), &core) << "and children";
}

// The loader has to build the objects and fill in their fields before it runs the first Awake. If
// it woke each object as it was read, Board would see an empty target, since Goal comes later in
// the file.
TEST_F(SceneFiles, AwakeRunsAfterEveryFieldOfTheFileIsSetAndDisabledComponentsGetNoEnable) {
  std::string error;
  ASSERT_TRUE(LoadSceneFile("scenes/Refs.json", error)) << error;
  Linker& board = LinkerOf("Board");
  EXPECT_TRUE(board.awakeSawTarget) << "Board's target is defined after Board in the file";
  EXPECT_TRUE(board.awakeSawPartner);
  EXPECT_EQ(LinkerOf("Board/Roll3").awakeSpeed, 7) << "Awake sees the override";
  // Parents come before their children, and the template's child Core before Extra, which the
  // instance adds. Goal/Flag is in the list although its Linker is disabled: that holds back the
  // enable and Start hooks but not Awake.
  EXPECT_EQ(Linker::awakened(),
            (std::vector<std::string>{"Board", "Board/Roll3", "Board/Roll3/Core", "Board/Roll3/Extra", "Goal/Flag"}))
      << "creation order; the template itself never wakes";

  Linker& flag = LinkerOf("Goal/Flag");
  EXPECT_FALSE(flag.enabled());
  EXPECT_EQ(flag.enables, 0);
  EXPECT_EQ(board.enables, 1);
  // Start does not run during the load but with the next frame, so startSpeed can be checked only
  // after this call; Flag's stays at -1.
  FrameLoop::Frame();
  EXPECT_EQ(flag.startSpeed, -1) << "a disabled component does not start";
  EXPECT_EQ(board.startSpeed, 1);
  // Switching the component on calls its enable hook at once, without another frame.
  flag.set_enabled(true);
  EXPECT_EQ(flag.enables, 1);
}

// Covers both ways to load by build list: LoadSceneNow takes a name, loads before it returns and
// gives back an error, while LoadScene takes an index and only asks for the change.
TEST_F(SceneFiles, SceneManagerLoadsBuildListScenesThroughTheContentLoader) {
  ASSERT_EQ(SceneManager::buildList().size(), 2u);
  EXPECT_EQ(SceneManager::buildList()[1].name, "Plain") << "a plain path is named after its stem";
  EXPECT_EQ(LayerMask::NameToLayer("Roll"), 9);

  std::string error;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Refs", error)) << error;
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  EXPECT_NE(GameObject::Find("Board/Roll3/Core"), nullptr);

  // The change happens inside the next frame. Until then the old scene is still there, so the
  // checks for Plain and for the missing Board must come after Frame.
  SceneManager::LoadScene(1);
  FrameLoop::Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Plain");
  EXPECT_EQ(GameObject::Find("Board"), nullptr);
  ASSERT_NE(GameObject::Find("Only"), nullptr);
  EXPECT_EQ(GameObject::Find("Only")->GetComponent<Linker>()->speed, 9);
}

// ---- bad files ----

namespace {

// One broken scene and the message it must give. The files have to hold everything the case needs,
// because the content folder is emptied before each case.
struct BadCase {
  const char* what;
  std::map<std::string, std::string> files;  // path under the content root -> text
  std::string message;                        // the whole message, or its start when it ends with "..."
};

// Wraps one object in a scene that is otherwise good, as the last child of Board, so errors name
// it as Board/Roll3. Board and Keep come before it with valid Linkers, which gives a failed load
// something to clean up. The text passed in must be one whole JSON object, without a comma after
// it.
std::string SceneWith(const std::string& roll3) {
  return R"({"objects": [{"name": "Board", "components": [{"type": "Linker", "speed": 2}],
             "children": [{"name": "Keep", "components": [{"type": "Linker"}]}, )" +
         roll3 + "]}]}";
}

// The root has a Linker and Core has none, so an override can be tried on a component that exists,
// on one that is missing, and on a child that is missing.
const char* const kGoodTemplate = R"({"name": "Roll", "components": [{"type": "Linker"}],
                                     "children": [{"name": "Core"}]})";

// Template files c0.json .. c<n-1>.json, each an instance of the next.
std::map<std::string, std::string> TemplateChain(int n) {
  std::map<std::string, std::string> files;
  // The last file has no template field, so the chain ends without a loop and only its depth can
  // stop the load. Board and Roll3 take two levels and c0 to c253 another 254, which makes 256;
  // c254 would be level 257, so the message for the chain of 300 names c253.
  for (int i = 0; i < n; ++i)
    files["templates/c" + std::to_string(i) + ".json"] =
        R"({"name": "C")" + (i + 1 < n ? R"(, "template": "templates/c)" + std::to_string(i + 1) + ".json\"" : "") +
        "}";
  return files;
}

// Works on its own copy of the map and returns it, so it can be nested in a table entry; a path
// that is already there gets the new text.
std::map<std::string, std::string> With(std::map<std::string, std::string> files, const std::string& path,
                                        const std::string& text) {
  files[path] = text;
  return files;
}

// Gives each test an empty content folder of its own. It does not make AssetDatabase use that
// folder: a test sets the content root itself before its first load.
class BadSceneFiles : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The process id and the test name keep test processes that run side by side out of each
    // other's files.
    root_ = std::filesystem::temp_directory_path() /
            ("veltra_content_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, for instance if it was
    // killed before its teardown.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    ContentTest::TearDown();
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root_ / rel;
    // An ofstream creates the file but not its folders.
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text can be read by a load that follows at once. An existing file is replaced.
    std::ofstream(p) << text;
  }
  std::filesystem::path root_;
};

}  // namespace

// Each case breaks one thing. The messages run from the outside in: the file, the object's path,
// the component, the field, then the reason. An error inside a template keeps that order twice,
// first for the instance in the scene and then for the place in the template file.
TEST_F(BadSceneFiles, FailTheWholeLoadWithOneMessageAndLeaveNothingBehind) {
  const std::string prefix = "scenes/Bad.json: ";
  const BadCase cases[] = {
      {"JSON syntax error",
       {{"scenes/Bad.json", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}"}},
       prefix + "parse error at line 2, column ..."},
      {"unknown type",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "Nope"}]})")}},
       prefix + "object 'Board/Roll3', field 'components': unknown component type 'Nope'"},
      {"ambiguous type",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "Twin"}]})")}},
       prefix + "object 'Board/Roll3', field 'components': ambiguous component type 'Twin' (write one of: "
                "content_test::a::Twin, content_test::b::Twin)"},
      {"asset type as a component",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "TestClip"}]})")}},
       prefix + "object 'Board/Roll3', field 'components': 'TestClip' is an asset type, not a component"},
      {"unknown field",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "sped": 2}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'sped': unknown field of Linker"},
      {"wrong value kind",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "speed": "fast"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'speed': expected a number, got \"fast\""},
      {"enabled not a bool",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "enabled": 0}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'enabled': expected true or false, got 0"},
      {"unknown object field",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "postion": [1, 2, 3]})")}},
       prefix + "object 'Board/Roll3', field 'postion': unknown field of an object"},
      {"bad pose",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "position": [1, 2]})")}},
       prefix + "object 'Board/Roll3', field 'position': expected an array of 3 numbers, got [1,2]"},
      {"unknown layer",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "layer": "Nope"})")}},
       prefix + "object 'Board/Roll3', field 'layer': unknown layer \"Nope\" (layers are named in build.json)"},
      {"dangling reference",
       {{"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "target": "@/Board/Nope"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'target': no object \"@/Board/Nope\" in this file"},
      {"dangling reference in a list",
       {{"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "spots": ["@/Board", "@/Gone"]}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'spots': [1]: no object \"@/Gone\" in this file"},
      {"referenced object lacks the component",
       {{"scenes/Bad.json", SceneWith(R"({"name": "Roll3", "children": [{"name": "Empty"}],
                   "components": [{"type": "Linker", "partner": "@/Board/Roll3/Empty"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'partner': object \"@/Board/Roll3/Empty\" has no "
                "Linker"},
      {"missing asset",
       {{"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "clip": "assets/none.json"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'clip': no asset file \"assets/none.json\""},
      {"asset of another type",
       {{"assets/note.json", R"({"type": "NoteAsset"})"},
        {"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "clip": "assets/note.json"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'clip': expected a TestClip asset, got "
                "\"assets/note.json\" (NoteAsset)"},
      {"missing template",
       {{"scenes/Bad.json", SceneWith(R"({"template": "templates/none.json", "name": "Roll3"})")}},
       prefix + "object 'Board/Roll3', field 'template': no template file \"templates/none.json\""},
      {"bad template",
       {{"templates/roll.json", R"({"name": "Roll", "components": [{"type": "Linker", "speed": true}]})"},
        {"scenes/Bad.json", SceneWith(R"({"template": "templates/roll.json", "name": "Roll3"})")}},
       prefix + "object 'Board/Roll3', field 'template': templates/roll.json: object 'Roll', component 'Linker', "
                "field 'speed': expected a number, got true"},
      {"missing template in a reference",
       {{"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "prefab": "templates/none.json"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'prefab': no template file \"templates/none.json\""},
      {"override of a missing child",
       {{"templates/roll.json", kGoodTemplate},
        {"scenes/Bad.json", SceneWith(R"({"template": "templates/roll.json", "name": "Roll3",
                       "overrides": {"Nope": {"active": false}}})")}},
       prefix + "object 'Board/Roll3', field 'overrides': no object 'Nope' in template \"templates/roll.json\""},
      {"override of a missing component",
       {{"templates/roll.json", kGoodTemplate},
        {"scenes/Bad.json",
         SceneWith(R"({"template": "templates/roll.json", "name": "Roll3", "overrides": {"Core": {"Linker": {}}}})")}},
       prefix + "object 'Board/Roll3/Core', field 'overrides': no component 'Linker' to override"},
      {"override with a wrong value",
       {{"templates/roll.json", kGoodTemplate},
        {"scenes/Bad.json", SceneWith(R"({"template": "templates/roll.json", "name": "Roll3",
                                      "overrides": {"": {"Linker": {"speed": [1]}}}})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'speed': expected a number, got [1]"},
      {"template containing itself",
       {{"templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop.json"}]})"},
        {"scenes/Bad.json", SceneWith(R"({"template": "templates/loop.json", "name": "Roll3"})")}},
       prefix + "object 'Board/Roll3', field 'template': templates/loop.json: "
                "object 'Loop/[templates/loop.json]', field 'template': "
                "template \"templates/loop.json\" contains an instance of itself"},
      {"template outside the content folder",
       {{"scenes/Bad.json", SceneWith(R"({"template": "../outside.json", "name": "Roll3"})")}},
       prefix + "object 'Board/Roll3', field 'template': the template path \"../outside.json\" lies outside the "
                "content folder"},
      {"absolute template path outside the content folder",
       {{"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "prefab": "/etc/passwd"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'prefab': the template path \"/etc/passwd\" lies "
                "outside the content folder"},
      {"asset outside the content folder",
       {{"scenes/Bad.json",
         SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "clip": "assets/../../note.json"}]})")}},
       prefix + "object 'Board/Roll3', component 'Linker', field 'clip': the asset path \"../note.json\" lies "
                "outside the content folder"},
      {"chain of templates past the depth limit",
       With(TemplateChain(300), "scenes/Bad.json", SceneWith(R"({"template": "templates/c0.json", "name": "Roll3"})")),
       prefix + "object 'Board/Roll3', field 'template': templates/c253.json: object 'C', field 'template': objects "
                "nested deeper than 256 levels (children and templates together)"},
      {"unknown scene setting",
       {{"scenes/Bad.json", R"({"objects": [{"name": "A"}], "settings": {"gravity": [0, -9.8, 0]}})"}},
       prefix + "settings, field 'gravity': unknown scene setting"},
      {"not a scene",
       {{"scenes/Bad.json", R"([1, 2])"}},
       prefix + "expected an object {\"objects\": [...]}, got [1,2]"},
  };

  // Set once for the whole table, since each case reuses the same folder with other files in it.
  AssetDatabase::set_contentRoot(root_.string());
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Objects from one case must not be there for the next, or the checks for an empty world would
    // say nothing about the load under test.
    World::Reset();
    // This list belongs to the Linker class and not to an object, so it is cleared by hand as
    // well.
    Linker::awakened().clear();
    // Paths come back with different text: templates/roll.json is broken in one case and good in
    // later ones, and a file left over could also hide a reference that should find nothing.
    std::filesystem::remove_all(root_);
    for (const auto& [path, text] : c.files) Write(path, text);
    // Cleared after the setup and right before the load, so that the lines checked below can come
    // only from the load.
    log.Clear();

    std::string error;
    EXPECT_FALSE(LoadSceneFile("scenes/Bad.json", error));
    // Only the syntax error uses the open ending: the line is fixed by the test, while the column
    // and the parser's wording after it are left open. The three dots are cut off and the rest
    // must match the start of the error.
    if (c.message.size() > 3 && c.message.substr(c.message.size() - 3) == "...")
      EXPECT_THAT(error, ::testing::StartsWith(c.message.substr(0, c.message.size() - 3)));
    else
      EXPECT_EQ(error, c.message);
    EXPECT_TRUE(World::Get().Objects().empty()) << "a failed load leaves nothing in the scene";
    EXPECT_TRUE(FindObjectsOfType<Linker>(true).empty());
    EXPECT_TRUE(Linker::awakened().empty()) << "no hook of a failed load runs";
    EXPECT_TRUE(log.lines().empty()) << "the message is given back once, not also logged";
    // A hook could also have been queued for later, so one frame runs before the list is checked
    // again.
    FrameLoop::Frame();
    EXPECT_TRUE(Linker::awakened().empty());
  }
}

// LoadScene has no error parameter, so here the log is the only place where the failure can be
// seen; the direct loads in the table above must instead leave the log empty.
TEST_F(BadSceneFiles, ADeferredLoadThatFailsLogsOneErrorAndTheNextLoadStillWorks) {
  AssetDatabase::set_contentRoot(root_.string());
  // The entries are plain paths, so the scenes are named Bad and Good after their files.
  Write("build.json", R"({"scenes": ["scenes/Bad.json", "scenes/Good.json"]})");
  Write("scenes/Bad.json", SceneWith(R"({"name": "Roll3", "components": [{"type": "Linker", "speed": "fast"}]})"));
  Write("scenes/Good.json", R"({"objects": [{"name": "Fine", "components": [{"type": "Linker"}]}]})");
  std::string error;
  ASSERT_TRUE(LoadBuildList(error)) << error;

  SceneManager::LoadScene("Bad");
  FrameLoop::Frame();
  // Exactly one line: the frame reports the failure once and adds no second message of its own.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("scenes/Bad.json: object 'Board/Roll3', component 'Linker', "
                                                        "field 'speed': expected a number, got \"fast\""));
  EXPECT_TRUE(World::Get().Objects().empty());

  ASSERT_TRUE(SceneManager::LoadSceneNow("Good", error)) << error;
  // Only Fine is in the list, which also shows that Board and Keep from the failed scene were
  // never woken.
  EXPECT_EQ(Linker::awakened(), std::vector<std::string>{"Fine"});
}

// The list is checked as text, without looking for the scene files: scenes/A.json is never written
// here, yet the errors are about the second entry. Positions in the messages count from 0. Listing
// a path twice fails on the name, as both entries get the name A.
TEST_F(BadSceneFiles, BadBuildListsAreRejectedWithTheirReason) {
  AssetDatabase::set_contentRoot(root_.string());
  const std::pair<const char*, const char*> cases[] = {
      {R"({"scenes": [{"name": "A"}]})",
       "build.json: field 'scenes': [0]: expected \"path\": the scene file under "
       "content/"},
      {R"({"scenes": ["scenes/A.json", "scenes/A.json"]})",
       "build.json: field 'scenes': [1]: the scene name 'A' is listed twice"},
      {R"({"scenes": [], "layers": {"40": "Far"}})", "build.json: field 'layers': '40' is not a layer number 0..31"},
      {R"({"scene": []})",
       "build.json: field 'scene': unknown field of a build list (known: scenes, layers, ignoreLayerCollisions)"},
      {R"({"scenes": ["scenes/A.json", "../B.json"]})",
       "build.json: field 'scenes': [1]: the scene path \"../B.json\" lies outside the content folder"},
  };
  // A known list is put in place first, so the checks after the loop can tell an untouched list
  // from one that was emptied or half replaced.
  SceneManager::set_buildList({{"Kept", "scenes/Kept.json"}});
  for (auto [text, message] : cases) {
    Write("build.json", text);
    std::string error;
    EXPECT_FALSE(LoadBuildList(error));
    EXPECT_EQ(error, message);
  }
  ASSERT_EQ(SceneManager::buildList().size(), 1u) << "a bad build list changes nothing";
  EXPECT_EQ(SceneManager::buildList()[0].name, "Kept");
}

// A setting is handled in two steps: the registered function reads the value and returns an
// action, and the loader runs that action only once the rest of the file has proved good.
TEST_F(BadSceneFiles, SceneSettingsApplyOnlyWhenTheWholeFileLoaded) {
  // Static, so the lambdas can use it without capturing it and the registered function never
  // refers to a variable that has gone out of scope.
  static float applied = 0;
  // A static keeps its value when the test is repeated in the same process, so it is set back
  // here.
  applied = 0;
  RegisterSceneSetting("testLevel", [](const Json& v) -> std::function<void()> {
    // Reading belongs to the first step, so a value of the wrong kind fails the load before
    // anything is applied.
    float level = detail::ReadFloat(v);
    // The level is captured by value because the action runs after this function has returned.
    return [level] { applied = level; };
  });
  AssetDatabase::set_contentRoot(root_.string());
  Write("scenes/Good.json", R"({"objects": [], "settings": {"testLevel": 4}})");
  // The setting is good and the object is bad, so a 5 in applied would mean that settings took
  // effect too early. BadValue.json is the reverse: its object A is good and must still not stay
  // in the world.
  Write("scenes/BadObject.json", R"({"objects": [{"name": "A", "tag": 3}], "settings": {"testLevel": 5}})");
  Write("scenes/BadValue.json", R"({"objects": [{"name": "A"}], "settings": {"testLevel": "high"}})");

  std::string error;
  EXPECT_FALSE(LoadSceneFile("scenes/BadObject.json", error));
  EXPECT_EQ(error, "scenes/BadObject.json: object 'A', field 'tag': expected a string, got 3");
  EXPECT_FALSE(LoadSceneFile("scenes/BadValue.json", error));
  EXPECT_EQ(error, "scenes/BadValue.json: settings, field 'testLevel': expected a number, got \"high\"");
  // Checked after both failures, so neither may have run its action.
  EXPECT_EQ(applied, 0);
  EXPECT_TRUE(World::Get().Objects().empty());
  // An empty list of objects is a valid scene, and its setting is still applied.
  ASSERT_TRUE(LoadSceneFile("scenes/Good.json", error)) << error;
  EXPECT_EQ(applied, 4);
}
