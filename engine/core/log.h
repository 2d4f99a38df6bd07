// The game log: info, warning and error lines, sent to every sink (the app prints them to stderr; tests capture).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Text of a level as the app prints it first on each line: "info", "warning", "error".
const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogLevel level, const std::string& message);

  /// Adds a sink; returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// An engine error or warning that may repeat every frame with one cause (a replay's world points with no camera
/// to see them, a call on a missing animator state): the first is written, the repeats are counted, and the count
/// is written once more when the cause ends (End), the scene changes or the run ends (FlushAll). The cause is the
/// message itself unless a call site names it. Game lines never go through this.
class RepeatedLog {
 public:
  explicit RepeatedLog(LogLevel level);
  ~RepeatedLog();
  RepeatedLog(const RepeatedLog&) = delete;
  RepeatedLog& operator=(const RepeatedLog&) = delete;

  void Write(const std::string& message, const std::string& cause = {});
  /// The named cause is gone: writes "<last message> (repeated N more times)" when it repeated, and forgets it.
  void End(const std::string& cause);
  void EndAll();
  /// Ends every cause of every RepeatedLog (scene change, world reset, end of the run).
  static void FlushAll();

 private:
  struct Cause {
    std::string last;
    long long repeats = 0;
  };
  LogLevel level_;
  std::vector<std::pair<std::string, Cause>> causes_;
};

/// Collects every line written while it lives (tests).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  /// Texts only, in order.
  std::vector<std::string> texts() const;
  /// How many lines equal `text` exactly.
  int Count(const std::string& text) const;
  /// Whether some line contains `fragment`.
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
