/*
 * Drives the process-wide PlayerPrefs store through its static calls and checks both the answers
 * and the bytes left on disk. Each test gets a fresh temporary directory and a reset store; Open
 * ties the store to a directory, Save writes it, and Restart drops memory and reads the directory
 * again, so what is seen after it came from the file. Many tests plant or damage the store file
 * first, then use LogCapture to count warnings. A capture has to be made before the calls whose
 * lines it is to count.
 */
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// the bytes as they are, which the exact text comparisons need.
std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces the whole content. The stream is closed on return, so the store can open the file
// straight afterwards.
void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

int Warnings(const LogCapture& log) {
  int n = 0;
  for (const auto& l : log.lines()) n += l.level == LogLevel::Warning;
  return n;
}

class PlayerPrefsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store outlives a test object, so values left by an earlier test would otherwise show up
    // here.
    PlayerPrefs::ResetForTests();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/veltra-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // Tests may point dir at a subdirectory; root stays put so that TearDown still removes
    // everything.
    dir = root;
  }
  void TearDown() override {
    PlayerPrefs::ResetForTests();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(root, ec);
  }
  // What a new process sees when it opens the same data directory.
  void Restart() {
    // The reset discards unsaved values. Open alone would not do for this, since switching
    // directories saves the open store first.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dir.string());
  }
  // Follows dir, so after a test reassigns dir this names the file in the new place.
  fs::path file() const { return dir / PlayerPrefs::kFileName; }

  fs::path root;  // removed after the test
  fs::path dir;   // the data directory Restart opens
};

// Runs without Open, so only the in-memory rules are covered. The defaults passed in differ from
// the stored values: 7 for "money" can only mean that the 120 under "Money" was not found.
TEST_F(PlayerPrefsStore, KeysAreCaseSensitiveAndEachHoldsOneKindOfValue) {
  PlayerPrefs::SetInt("Money", 120);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Ada");

  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 120);
  EXPECT_FALSE(PlayerPrefs::HasKey("money"));
  EXPECT_EQ(PlayerPrefs::GetInt("money", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("MONEY"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
  EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");

  // Reading as another kind answers the default; writing another kind replaces the value.
  EXPECT_EQ(PlayerPrefs::GetFloat("Money", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("Money", "x"), "x");
  EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);
  PlayerPrefs::SetString("Money", "lots");
  EXPECT_EQ(PlayerPrefs::GetInt("Money", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("Money"), "lots");

  PlayerPrefs::DeleteKey("Money");
  EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsStore, AKeyReadAsAnotherKindWarnsOnceNamingTheKey) {
  WriteText(file(), R"({"Money": {"string": "lots"}, "Level": {"int": 3}})");
  LogCapture log;
  Restart();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayerPrefs::GetInt("Money", 0), 0);  // a wallet reading every frame
  // The int beside the mismatched key still reads normally and adds no warning to the count below.
  EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 3);
  ASSERT_EQ(Warnings(log), 1);
  EXPECT_TRUE(log.Contains("'Money' holds a string, not an int"));
  EXPECT_EQ(PlayerPrefs::GetString("Money"), "lots");  // what is stored stays
}

TEST_F(PlayerPrefsStore, WithoutADataDirectoryTheStoreStaysInMemory) {
  PlayerPrefs::SetInt("priv_accept", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::filePath(), "");
  EXPECT_EQ(PlayerPrefs::GetInt("priv_accept"), 1);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PlayerPrefsStore, SavedValuesComeBackExactlyAfterARestart) {
  // Neither directory exists yet. Open has to create the whole path, because Save does not bring
  // back a missing directory.
  const fs::path nested = dir / "a" / "b";
  PlayerPrefs::Open(nested.string());
  EXPECT_EQ(PlayerPrefs::filePath(), (nested / PlayerPrefs::kFileName).string());

  // Edge values of float: negative zero, the largest finite value, the smallest normal and the
  // smallest subnormal. 16777217 is 2^24 + 1, which float cannot hold, so the array already
  // contains 16777216 and that is what must return.
  const float floats[] = {0.1f, -0.0f, 1.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.f, 0.3333333f};
  for (std::size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  PlayerPrefs::SetFloat("nan", NAN);
  PlayerPrefs::SetFloat("inf", -INFINITY);
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetInt("max", INT32_MAX);
  const std::string odd = "quote \" backslash \\ newline \n tab \t 日本語 \x01";
  PlayerPrefs::SetString("odd", odd);
  PlayerPrefs::SetString("key with spaces/and \"quotes\"", "");
  PlayerPrefs::Save();

  dir = nested;
  Restart();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 99.f);
    // Compares bits, since == would accept 0.0 for -0.0. The default of 99 is not in the array, so
    // a lost key fails too.
    EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << "float " << floats[i];
  }
  // NaN is unequal to itself, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -INFINITY);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
  EXPECT_EQ(PlayerPrefs::GetString("odd"), odd);
  EXPECT_TRUE(PlayerPrefs::HasKey("key with spaces/and \"quotes\""));
}

TEST_F(PlayerPrefsStore, TheStoreFileIsSmallReadableJson) {
  PlayerPrefs::Open(dir.string());
  PlayerPrefs::SetInt("Money", 120);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::Save();
  // Keys come out sorted, not in the order they were set, and 0.1f is written in short form and
  // not as 0.100000001.
  EXPECT_EQ(ReadText(file()),
            "{\n"
            "  \"Money\": {\"int\": 120},\n"
            "  \"name\": {\"string\": \"Ada\"},\n"
            "  \"volume\": {\"float\": 0.1}\n"
            "}\n");
}

TEST_F(PlayerPrefsStore, AValuePastTheFileLimitIsRefusedWithOneWarningAndTheFileStaysTheLastGoodOne) {
  PlayerPrefs::Open(dir.string());
  PlayerPrefs::SetInt("Money", 5);
  PlayerPrefs::Save();
  // The saved text is 26 bytes and the frame of the "save" entry another 26, so room is 1048576 -
  // 52 = 1048524. The letter x needs no escaping, so each one costs exactly one byte.
  const std::string good = ReadText(file());
  // What one more string key adds to the file besides its value.
  const std::size_t room =
      PlayerPrefs::kMaxFileBytes - good.size() - std::string(",\n  \"save\": {\"string\": \"\"}").size();

  LogCapture log;
  for (int i = 0; i < 3; ++i) {  // a game that saves every frame
    PlayerPrefs::SetString("save", std::string(room + 1, 'x'));
    PlayerPrefs::Save();
  }
  ASSERT_EQ(Warnings(log), 1);
  EXPECT_TRUE(log.Contains("the value of the key 'save' is not kept: the store file would grow past 1048576 bytes"));
  EXPECT_FALSE(PlayerPrefs::HasKey("save"));
  EXPECT_EQ(ReadText(file()), good);

  // Exactly at the limit the value is kept and the next start reads it back with every other key.
  PlayerPrefs::SetString("save", std::string(room, 'x'));
  PlayerPrefs::Save();
  EXPECT_EQ(fs::file_size(file()), PlayerPrefs::kMaxFileBytes);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("save").size(), room);
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 5);

  // A key that already holds a value keeps it when the new one does not fit.
  LogCapture again;
  // Same length as the refused value but another letter, so the next check can tell the old value
  // from the new one.
  PlayerPrefs::SetString("save", std::string(room + 1, 'y'));
  EXPECT_EQ(PlayerPrefs::GetString("save"), std::string(room, 'x'));
  EXPECT_EQ(Warnings(again), 1);
  // A store file of exactly the limit must not have been taken for a corrupt one during the
  // restart.
  EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt-1"));
}

TEST_F(PlayerPrefsStore, WarningsQuoteAHugeKeyInAtMostAHundredCharacters) {
  // 900 << 10 is 921600 bytes, which still fits under the file limit, so this key is stored and
  // the float read finds an int.
  const std::string huge(900 << 10, 'k');
  LogCapture log;
  PlayerPrefs::SetInt(huge, 1);
  EXPECT_EQ(PlayerPrefs::GetFloat(huge, 2), 2);                          // read as another kind
  PlayerPrefs::SetInt(std::string(PlayerPrefs::kMaxFileBytes, 'k'), 1);  // past the file limit
  ASSERT_EQ(Warnings(log), 2);
  for (const auto& line : log.lines()) {
    EXPECT_LT(line.text.size(), 250u) << line.text.substr(0, 300);
    // 97 letters and three dots make the hundred characters between the quotes.
    EXPECT_NE(line.text.find("'" + std::string(97, 'k') + "...'"), std::string::npos) << line.text.substr(0, 300);
  }
}

TEST_F(PlayerPrefsStore, ValuesAreWrittenOnlyWhenSaved) {
  PlayerPrefs::Open(dir.string());
  PlayerPrefs::SetInt("Progress", 3);
  EXPECT_FALSE(fs::exists(file()));
  PlayerPrefs::Save();
  ASSERT_TRUE(fs::exists(file()));
  PlayerPrefs::SetInt("Progress", 4);
  // The unsaved 4 is lost with the reset, and the 3 from the file returns.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Progress"), 3);
}

TEST_F(PlayerPrefsStore, DeleteAllEmptiesTheStoreAndTheSavedFile) {
  PlayerPrefs::Open(dir.string());
  PlayerPrefs::SetInt("Money", 5);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::Save();

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  // An empty store is still a valid JSON object, so the restart above reads it and does not move
  // it aside.
  EXPECT_EQ(ReadText(file()), "{}\n");
}

TEST_F(PlayerPrefsStore, ACorruptFileGivesOneWarningIsMovedAsideAndTheStoreStartsEmpty) {
  // Each text must fail as a whole file. 5000000000 is above the int maximum of 2147483647. The
  // last entry passes its length of 10 because it contains a zero byte, where a plain literal
  // would be cut off.
  const std::string cases[] = {
      "",                                      // empty
      "{\"Money\": {\"int\": 5}",              // torn
      "[1, 2, 3]",                             // not an object
      "{\"Money\": 5}",                        // no kind
      "{\"Money\": {\"int\": \"5\"}}",         // wrong kind of value
      "{\"Money\": {\"int\": 5000000000}}",    // out of range
      "{\"Money\": {\"money\": 5}}",           // unknown kind
      "{\"Money\": {\"int\": 5, \"float\": 1}}",
      std::string("\xff\xfe\x00garbage", 10),
  };
  int n = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE("file text: " + text);
    ++n;
    // Closes the store of the previous round before its file is overwritten with the next bad
    // text.
    PlayerPrefs::ResetForTests();
    WriteText(file(), text);
    LogCapture log;
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("corrupt"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
    EXPECT_FALSE(fs::exists(file()));
    // Files moved aside earlier stay in the directory, so the suffix counts up: the third case
    // lands in .corrupt-3.
    const fs::path aside = dir / (std::string(PlayerPrefs::kFileName) + ".corrupt-" + std::to_string(n));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadText(aside), text);

    // The store works normally afterwards.
    PlayerPrefs::SetInt("Money", n);
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), n);
    // The same capture is still running, so this also shows that reopening the repaired store
    // warns about nothing.
    EXPECT_EQ(Warnings(log), 1);
  }
}

TEST_F(PlayerPrefsStore, AnUnreadableStoreFileIsMovedAsideToo) {
  // Permission bits would not stop root from reading, but a directory fails for every user.
  fs::create_directory(file());  // cannot be read as a file, whoever runs the test
  LogCapture log;
  PlayerPrefs::Open(dir.string());
  EXPECT_EQ(Warnings(log), 1);
  EXPECT_TRUE(log.Contains("unreadable"));
  EXPECT_TRUE(fs::is_directory(dir / (std::string(PlayerPrefs::kFileName) + ".corrupt-1")));
  PlayerPrefs::SetInt("Money", 1);
  // Works only because the directory was moved away: a file cannot be renamed over a directory.
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 1);
}

TEST_F(PlayerPrefsStore, ALeftoverTempFileIsIgnoredAndRemoved) {
  PlayerPrefs::Open(dir.string());
  PlayerPrefs::SetInt("Money", 5);
  PlayerPrefs::Save();
  const fs::path tmp = dir / (std::string(PlayerPrefs::kFileName) + ".tmp-4242");
  // Torn text with a different number: had it been read, Money would be 9 or a warning would
  // appear.
  WriteText(tmp, "{\"Money\": {\"int\": 9");

  LogCapture log;
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 5);
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(PlayerPrefsStore, AKillBetweenWriteAndRenameLeavesTheOldFileReadable) {
  PlayerPrefs::Open(dir.string());
  PlayerPrefs::SetInt("Money", 5);
  PlayerPrefs::Save();

  // The fast style forks and runs only the statement, so the child shares this directory. The
  // threadsafe style would run the test again from SetUp, in a directory of its own, and the
  // parent would find no temp file.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        PlayerPrefs::SetInt("Money", 99);
        PlayerPrefs::SetString("extra", "new");
        PlayerPrefs::SetBeforeRenameHookForTests([] { std::raise(SIGKILL); });
        PlayerPrefs::Save();
        std::exit(0);  // not reached
      },
      ::testing::KilledBySignal(SIGKILL), "");

  // The killed save left its complete temp file behind, but the store file is the old one.
  bool sawTemp = false;
  // Has to look before Restart, because opening the store removes leftover temp files.
  for (const auto& e : fs::directory_iterator(dir))
    sawTemp = sawTemp || e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_TRUE(sawTemp);
  LogCapture log;
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("extra"));
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(PlayerPrefsStore, AFailingSaveWarnsOnceAndKeepsTheValuesForTheNextSave) {
  const fs::path sub = dir / "data";
  PlayerPrefs::Open(sub.string());
  // Save does not recreate the directory, so every save in the loop fails.
  fs::remove_all(sub);  // the data directory vanishes under the running game

  LogCapture log;
  for (int i = 0; i < 5; ++i) {
    PlayerPrefs::SetInt("Money", i);
    PlayerPrefs::Save();
  }
  EXPECT_EQ(Warnings(log), 1);
  EXPECT_TRUE(log.Contains("could not save"));

  fs::create_directory(sub);
  // No value is set in between, so the failed saves must have left the last value, 4, waiting to
  // be written.
  PlayerPrefs::Save();
  dir = sub;
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 4);
}

TEST_F(PlayerPrefsStore, OpeningAnotherDirectoryFirstSavesTheOpenStore) {
  const fs::path a = dir / "a", b = dir / "b";
  PlayerPrefs::Open(a.string());
  PlayerPrefs::SetInt("Money", 7);
  // There is no Save call for the first directory; the 7 read back at the end was written by this
  // switch.
  PlayerPrefs::Open(b.string());
  EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
  PlayerPrefs::Open(a.string());
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 7);
}

}  // namespace
