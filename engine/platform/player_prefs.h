// The key-value preference store: integers, floats and strings by case-sensitive key.
//
// Values live in memory; Save writes them to the store file in the data directory as a small human-readable file,
// atomically (temp file, fsync, rename), so a crash at any moment leaves the old or the new file, never a torn one.
// The store also saves when the app quits. A corrupt or unreadable file logs one warning, is moved aside, and the
// store starts empty. Without a data directory (tests) the store is in memory only.
//
// Each key holds one value of one kind; reading it as another kind answers the default (as writing it with another
// kind replaces it). The store file is "prefs.json": {"Money": {"int": 120}, "volume": {"float": 0.5}, ...}.
// The store never grows past what it reads back: a Set whose value would take the file past kMaxFileBytes is
// refused with one warning naming the key, which keeps its old value (and the file its last good contents).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Flushes to the store file (no-op in memory, and when nothing changed since the last save).
  static void Save();

  /// Where the store file lives ("" = in memory only). Reads the file there at once.
  static void Open(const std::string& dataDir);
  /// Forgets everything and returns to in-memory mode (tests).
  static void ResetForTests();
  /// Path of the store file ("" in memory).
  static std::string filePath();

  /// Name of the store file inside the data directory.
  static constexpr const char* kFileName = "prefs.json";
  /// The largest store file read (1 MiB); a larger one, or anything but a regular file, is set aside.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  /// Runs between writing the temp file and renaming it over the store file (tests of an interrupted save).
  static void SetBeforeRenameHookForTests(std::function<void()> hook);
};

}  // namespace engine
