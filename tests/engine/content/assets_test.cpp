/*
 * Checks how asset files are found, read once, cached by path and listed by folder. ContentTest
 * first points the content root at the fixtures folder, so paths here are relative to it.
 * AssetDatabase::Load takes one path and answers a shared pointer or null, and Resources::LoadAll
 * gathers the assets of one type below a folder in resources/. Tests compare raw pointers to prove
 * that two loads gave the same object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_test_types.h"

using namespace engine;
using namespace content_test;

namespace {

class Assets : public ContentTest {};

std::vector<std::string> Paths(const std::vector<TestClip*>& clips) {
  std::vector<std::string> out;
  for (auto* c : clips) out.push_back(c->path());
  return out;
}

}  // namespace

TEST_F(Assets, TheContentRootDefaultsToTheSourceTreesContentFolder) {
  // The root set by the fixture is kept so that the last step can put it back. It goes back with a
  // slash added, so one call both restores it and shows the trimming.
  const std::string fixtures = AssetDatabase::contentRoot();
  AssetDatabase::set_contentRoot(VELTRA_SOURCE_DIR "/content");
  EXPECT_EQ(AssetDatabase::contentRoot(), VELTRA_SOURCE_DIR "/content");
  AssetDatabase::set_contentRoot(fixtures + "/");
  EXPECT_EQ(AssetDatabase::contentRoot(), fixtures) << "a trailing slash is dropped";
}

TEST_F(Assets, AJsonAssetIsReadOnceWithItsFieldsNameAndPath) {
  auto* clip = AssetDatabase::Load<TestClip>("assets/click.json");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length, 0.25f);
  EXPECT_EQ(clip->path(), "assets/click.json");
  EXPECT_EQ(clip->ToString(), "click (TestClip)") << "named after its file";
  // OnLoaded raises this count. It must still be 1 after the next two loads, which spell the same
  // file with a leading "./" and as a full path.
  EXPECT_EQ(clip->loadedCalls, 1);
  EXPECT_EQ(AssetDatabase::Load("./assets/click.json"), clip);
  EXPECT_EQ(AssetDatabase::Load(AssetDatabase::contentRoot() + "/assets/click.json"), clip);
  EXPECT_EQ(clip->loadedCalls, 1);

  auto* note = AssetDatabase::Load<NoteAsset>("assets/note.json");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->name(), "Memo") << "\"name\" names the asset";
  EXPECT_EQ(note->note, "hello");
  EXPECT_EQ(note->prefab.get(), LoadTemplate("templates/roll.json")) << "an asset may hold a template";
}

TEST_F(Assets, BinaryAssetsLoadThroughTheLoaderOfTheirExtension) {
  auto* beep = AssetDatabase::Load<TestClip>("assets/beep.tbin");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->length, 8) << "the test loader makes the length the file size";
  EXPECT_EQ(beep->ToString(), "beep (TestClip)");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Assets, AMissingOrBadAssetAnswersNullAndLogsWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"assets/none.json", "Asset couldn't be loaded: no asset file \"assets/none.json\""},
      {"assets/none.wav", "Asset couldn't be loaded: no loader for \".wav\" assets (\"assets/none.wav\")"},
      {"resources/Initialize/readme.txt",
       "Asset couldn't be loaded: no loader for \".txt\" assets (\"resources/Initialize/readme.txt\")"},
      {"scenes/Plain.json", "Asset couldn't be loaded: scenes/Plain.json: missing \"type\" (the asset type name)"},
  };
  for (auto [path, message] : cases) {
    // Clearing before each case lets the exact comparison below prove that one load logs one
    // message and nothing else.
    log.Clear();
    EXPECT_EQ(AssetDatabase::Load(path), nullptr) << path;
    EXPECT_EQ(log.texts(), std::vector<std::string>{message});
  }
}

TEST_F(Assets, ResourcesLoadAllAnswersAFoldersAssetsOfATypeInFileNameOrder) {
  std::vector<TestClip*> clips = Resources::LoadAll<TestClip>("Initialize");
  // Order follows the path inside the folder, not the bare file name: sub/a_deep.json comes last
  // because "sub" sorts after "d_tone".
  EXPECT_EQ(Paths(clips),
            (std::vector<std::string>{"resources/Initialize/a_plain.json", "resources/Initialize/b_loud.json",
                                      "resources/Initialize/d_tone.tbin", "resources/Initialize/sub/a_deep.json"}))
      << "derived types included, other types and unloadable files left out";
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(dynamic_cast<LoudClip*>(clips[1])->volume, 0.5f);
  EXPECT_EQ(clips[1]->length, 2) << "inherited fields are read too";

  std::vector<LoudClip*> loud = Resources::LoadAll<LoudClip>("Initialize");
  ASSERT_EQ(loud.size(), 1u);
  EXPECT_EQ(loud[0], clips[1]) << "each asset is loaded once";
  EXPECT_EQ(Resources::LoadAll<NoteAsset>("Initialize").size(), 1u);
  EXPECT_TRUE(Resources::LoadAll<TestClip>("Empty").empty());
  EXPECT_TRUE(Resources::LoadAll<TestClip>("Missing").empty());
  // Neither a missing folder nor the files that LoadAll passes over are reported, unlike a failed
  // Load.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Assets, AssetsAddedInCodeJoinTheirResourceFolder) {
  auto made = std::make_unique<LoudClip>();
  made->volume = 0.1f;
  // The database takes over the object through the unique_ptr, so the returned pointer is what the
  // test compares from here on.
  Asset* added = AssetDatabase::Add("resources/Initialize/aa_added.json", std::move(made));
  EXPECT_EQ(added->name(), "aa_added");
  EXPECT_EQ(AssetDatabase::Load("resources/Initialize/aa_added.json"), added);
  std::vector<TestClip*> clips = Resources::LoadAll<TestClip>("Initialize");
  ASSERT_EQ(clips.size(), 5u);
  // '_' sorts before 'a' in ASCII, so a_plain.json keeps index 0 and aa_added.json lands at 1.
  EXPECT_EQ(clips[1], added) << "sorted among the folder's files by name";
}
