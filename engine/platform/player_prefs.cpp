#include "engine/platform/player_prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <variant>

#include "engine/content/json_text.h"
#include "engine/core/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

constexpr std::size_t kEmptyFileBytes = 3;  // "{}\n"

struct Store {
  std::map<std::string, Value> values;
  std::string dir;   // "" = in memory
  std::string file;  // dir/prefs.json
  bool dirty = false;
  bool saveFailing = false;  // one warning per run of failed saves
  std::set<std::string> kindWarned;  // keys read as another kind than stored, warned once each
  std::set<std::string> sizeWarned;  // keys whose value was refused for the file size, warned once each
  std::size_t fileBytes = kEmptyFileBytes;  // size of Serialize(values), kept as values change
  std::function<void()> beforeRename;
};

Store& store() {
  static Store s;
  return s;
}

std::string ErrnoText(int err) { return std::strerror(err); }

std::string Quote(const std::string& s) {
  // Invalid UTF-8 cannot go into JSON; such bytes are replaced rather than failing the whole save.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Shortest text that reads back as the same float.
std::string FloatText(float f) {
  if (std::isnan(f)) return "\"nan\"";
  if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  std::string text(buf, r.ptr);
  // "1" would read back as an integer and "-0" would lose its sign.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// The JSON reader gives doubles; recover the exact float that FloatText wrote (the double nearest its text), so a
// value survives any number of save and load rounds. Hand-written values just round to the nearest float.
float FloatFromDouble(double d) {
  float f = static_cast<float>(d);
  const float candidates[] = {f, std::nextafter(f, -INFINITY), std::nextafter(f, INFINITY)};
  for (float c : candidates) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    double back = 0;
    std::from_chars(buf, r.ptr, back);
    if (back == d) return c;
  }
  return f;
}

// One key's line of the store file, without its separator.
std::string EntryText(const std::string& key, const Value& value) {
  std::string out = "  " + Quote(key) + ": ";
  if (const int* i = std::get_if<int>(&value))
    out += "{\"int\": " + std::to_string(*i) + "}";
  else if (const float* f = std::get_if<float>(&value))
    out += "{\"float\": " + FloatText(*f) + "}";
  else
    out += "{\"string\": " + Quote(std::get<std::string>(value)) + "}";
  return out;
}

// The store file is "{}\n" when empty, else "{\n" + the entries joined by ",\n" + "\n}\n": 3 bytes plus each
// entry and its 2.
std::size_t EntryBytes(const std::string& key, const Value& value) { return EntryText(key, value).size() + 2; }

std::string Serialize(const std::map<std::string, Value>& values) {
  if (values.empty()) return "{}\n";
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) out += ",\n";
    first = false;
    out += EntryText(key, value);
  }
  out += "\n}\n";
  return out;
}

// A store file is one object of one-entry objects; anything nested deeper is not one, and the reader would
// recurse through it.
constexpr int kMaxDepth = 8;

// Parses the store file text; false with `why` when it is not a store file.
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
  if (FindTooDeep(text, kMaxDepth) != std::string::npos) {
    why = "nested too deep";
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    why = "the top level is not an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::json& v = it.value();
    const std::string bad = "key '" + Excerpt(it.key()) + "' ";
    if (!v.is_object() || v.size() != 1) {
      why = bad + "is not one {\"int\"|\"float\"|\"string\": value} entry";
      return false;
    }
    const std::string& kind = v.begin().key();
    const nlohmann::json& x = v.begin().value();
    if (kind == "int") {
      if (!x.is_number_integer()) {
        why = bad + "holds a non-integer int";
        return false;
      }
      long long n = x.is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(
                                                 x.get<std::uint64_t>(), std::uint64_t{1} << 40))
                                           : x.get<long long>();
      if (n < INT32_MIN || n > INT32_MAX) {
        why = bad + "holds an int out of range";
        return false;
      }
      out[it.key()] = static_cast<int>(n);
    } else if (kind == "float") {
      if (x.is_number()) {
        out[it.key()] = FloatFromDouble(x.get<double>());
      } else if (x.is_string() && (x == "nan" || x == "inf" || x == "-inf")) {
        out[it.key()] = x == "nan" ? NAN : (x == "inf" ? INFINITY : -INFINITY);
      } else {
        why = bad + "holds a non-number float";
        return false;
      }
    } else if (kind == "string") {
      if (!x.is_string()) {
        why = bad + "holds a non-string string";
        return false;
      }
      out[it.key()] = x.get<std::string>();
    } else {
      why = bad + "has unknown kind '" + Excerpt(kind) + "'";
      return false;
    }
  }
  return true;
}

// Reads the whole store file; errno-style error in `err` (0 on success), or `why` for a file that is no store
// file at all: anything but a regular file (a FIFO would block the start, a device would read for ever) or one
// larger than kMaxFileBytes.
bool ReadAll(const std::string& path, std::string& text, int& err, std::string& why) {
  // Non-blocking, so a FIFO that appears between the check and the open cannot hang the start either.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > static_cast<off_t>(PlayerPrefs::kMaxFileBytes)) {
    why = !S_ISREG(st.st_mode) ? "not a regular file"
                               : "larger than " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes";
    ::close(fd);
    err = 0;
    return false;
  }
  char buf[8192];
  while (true) {
    if (text.size() > PlayerPrefs::kMaxFileBytes) {  // it grew while being read
      why = "larger than " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes";
      ::close(fd);
      err = 0;
      return false;
    }
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  err = 0;
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void FsyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temp file, fsync, rename over the store file, fsync the directory: readers see the old or the new file.
bool WriteAtomically(Store& s, const std::string& text, std::string& error) {
  const std::string tmp = s.file + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create '" + tmp + "': " + ErrnoText(errno);
    return false;
  }
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    error = "cannot write '" + tmp + "': " + ErrnoText(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot write '" + tmp + "': " + ErrnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (s.beforeRename) s.beforeRename();
  if (::rename(tmp.c_str(), s.file.c_str()) != 0) {
    error = "cannot replace '" + s.file + "': " + ErrnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  FsyncDir(s.dir);
  return true;
}

std::string MoveAside(const std::string& file, std::string& error) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::string aside = file + ".corrupt-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    error = ErrnoText(errno);
    return "";
  }
  error = "too many earlier corrupt files";
  return "";
}

// Temp files of a save that was cut short never became the store file; they only take space.
void RemoveLeftoverTemps(const std::string& dir) {
  std::error_code ec;
  const std::string prefix = std::string(PlayerPrefs::kFileName) + ".tmp-";
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
  }
}

void Load(Store& s) {
  std::string text;
  int err = 0;
  std::string notAStore;
  if (!ReadAll(s.file, text, err, notAStore)) {
    if (err == ENOENT) return;  // first run
    std::string why = notAStore.empty() ? ErrnoText(err) : notAStore;
    std::string moveError;
    std::string aside = MoveAside(s.file, moveError);
    Log::Warning("PlayerPrefs: the store file '" + s.file + "' is unreadable (" + why + "); " +
                 (aside.empty() ? "could not move it aside (" + moveError + ")" : "moved it to '" + aside + "'") +
                 "; starting empty");
    return;
  }
  std::map<std::string, Value> values;
  std::string why;
  if (!Parse(text, values, why)) {
    std::string moveError;
    std::string aside = MoveAside(s.file, moveError);
    Log::Warning("PlayerPrefs: the store file '" + s.file + "' is corrupt (" + why + "); " +
                 (aside.empty() ? "could not move it aside (" + moveError + ")" : "moved it to '" + aside + "'") +
                 "; starting empty");
    return;
  }
  s.values = std::move(values);
  s.fileBytes = Serialize(s.values).size();
}

template <class T>
void Set(const std::string& key, T value) {
  Store& s = store();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (const T* old = std::get_if<T>(&it->second)) {
      // Bitwise for floats, so NaN does not count as a change every time.
      if constexpr (std::is_same_v<T, float>) {
        if (std::memcmp(old, &value, sizeof value) == 0) return;
      } else if (*old == value) {
        return;
      }
    }
  }
  // The reader refuses a file past kMaxFileBytes, and with it every key: a value that would take the file there is
  // not kept, and the key keeps what it held.
  const std::size_t oldBytes = it != s.values.end() ? EntryBytes(key, it->second) : 0;
  const std::size_t newBytes = s.fileBytes - oldBytes + EntryBytes(key, Value(value));
  if (newBytes > PlayerPrefs::kMaxFileBytes && newBytes > s.fileBytes) {
    if (s.sizeWarned.insert(key).second)
      Log::Warning("PlayerPrefs: the value of the key '" + Excerpt(key) + "' is not kept: the store file would grow " +
                   "past " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes");
    return;
  }
  if (it != s.values.end())
    it->second = std::move(value);
  else
    s.values.emplace(key, std::move(value));
  s.fileBytes = newBytes;
  s.dirty = true;
}

template <class T>
const char* KindName() {
  if constexpr (std::is_same_v<T, int>) return "an int";
  else if constexpr (std::is_same_v<T, float>) return "a float";
  else return "a string";
}

const char* KindName(const Value& v) {
  return std::visit([](const auto& x) { return KindName<std::decay_t<decltype(x)>>(); }, v);
}

template <class T>
T Get(const std::string& key, const T& fallback) {
  Store& s = store();
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  if (!v && s.kindWarned.insert(key).second)
    Log::Warning("PlayerPrefs: the key '" + Excerpt(key) + "' holds " + KindName(it->second) + ", not " +
                 KindName<T>() + "; reading the default");
  return v ? *v : fallback;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set<int>(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set<float>(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set<std::string>(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return store().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = store();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.fileBytes -= EntryBytes(key, it->second);
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& s = store();
  if (s.values.empty()) return;
  s.values.clear();
  s.fileBytes = kEmptyFileBytes;
  s.dirty = true;
}

void PlayerPrefs::Save() {
  Store& s = store();
  if (s.file.empty() || !s.dirty) return;
  std::string error;
  const std::string text = Serialize(s.values);
  // Only a store read back from a hand-made file can come here too large; its file stays as it is.
  if (text.size() > kMaxFileBytes)
    error = "it would be larger than " + std::to_string(kMaxFileBytes) + " bytes, more than the store reads";
  if (!error.empty() || !WriteAtomically(s, text, error)) {
    // A game may save every frame; say it once until a save succeeds again.
    if (!s.saveFailing) Log::Warning("PlayerPrefs: could not save the store: " + error);
    s.saveFailing = true;
    return;
  }
  s.saveFailing = false;
  s.dirty = false;
}

void PlayerPrefs::Open(const std::string& dataDir) {
  Store& s = store();
  Save();  // nothing set before the switch is lost
  s.values.clear();
  s.fileBytes = kEmptyFileBytes;
  s.dirty = false;
  s.saveFailing = false;
  s.kindWarned.clear();
  s.sizeWarned.clear();
  s.dir.clear();
  s.file.clear();
  if (dataDir.empty()) return;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    Log::Warning("PlayerPrefs: cannot use the data directory '" + dataDir + "' (" +
                 (ec ? ec.message() : std::string("not a directory")) + "); preferences are kept in memory only");
    return;
  }
  s.dir = dataDir;
  s.file = (fs::path(dataDir) / kFileName).string();
  RemoveLeftoverTemps(s.dir);
  Load(s);
}

void PlayerPrefs::ResetForTests() {
  Store& s = store();
  s.values.clear();
  s.fileBytes = kEmptyFileBytes;
  s.sizeWarned.clear();
  s.dir.clear();
  s.file.clear();
  s.dirty = false;
  s.saveFailing = false;
  s.kindWarned.clear();
  s.beforeRename = nullptr;
}

std::string PlayerPrefs::filePath() { return store().file; }

void PlayerPrefs::SetBeforeRenameHookForTests(std::function<void()> hook) { store().beforeRename = std::move(hook); }

}  // namespace engine
