/*
 * Fans log lines out to registered sinks and condenses engine messages that repeat. Log::Write
 * calls the sinks in the order they were added; RepeatedLog passes on the first message of a
 * cause, counts the rest and writes the count when the cause ends. Each RepeatedLog registers
 * itself in a shared list so that FlushAll can reach it, and LogCapture is simply a sink that
 * stores lines.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <utility>


namespace engine {

namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& sinks() {
  static std::vector<SinkEntry> s;
  return s;
}
int nextSinkId = 1;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(const std::string& m) { Write(LogLevel::Info, m); }
void Log::Warning(const std::string& m) { Write(LogLevel::Warning, m); }
void Log::Error(const std::string& m) { Write(LogLevel::Error, m); }
void Log::Write(LogLevel level, const std::string& m) {
  // Iterating over a copy lets a sink add or remove sinks while it runs. A sink removed that way
  // still gets the current line.
  auto snapshot = sinks();
  for (auto& s : snapshot) s.sink(level, m);
}
int Log::AddSink(Sink sink) {
  sinks().push_back({nextSinkId, std::move(sink)});
  // Ids count up from 1 and are not reused, so a stale id cannot remove a later sink.
  return nextSinkId++;
}
void Log::RemoveSink(int id) {
  auto& s = sinks();
  s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkEntry& e) { return e.id == id; }), s.end());
}

namespace {
std::vector<RepeatedLog*>& repeatedLogs() {
  static std::vector<RepeatedLog*> logs;
  return logs;
}
}  // namespace

// Registering here also builds the shared list before this constructor finishes. For static
// loggers the list is therefore destroyed after them, and their destructors can still use it.
RepeatedLog::RepeatedLog(LogLevel level) : level_(level) { repeatedLogs().push_back(this); }
RepeatedLog::~RepeatedLog() {
  auto& logs = repeatedLogs();
  logs.erase(std::remove(logs.begin(), logs.end(), this), logs.end());
}

void RepeatedLog::Write(const std::string& message, const std::string& cause) {
  const std::string& key = cause.empty() ? message : cause;
  for (auto& [k, c] : causes_)
    if (k == key) {
      // Only the latest text is kept, since messages with one named cause may differ. Three writes
      // print one line now and "repeated 2 more times" at the end.
      c.last = message;
      ++c.repeats;
      return;
    }
  // The cause is stored before the line goes out, so a sink that writes the same cause again is
  // counted instead of recursing.
  causes_.push_back({key, Cause{message, 0}});
  Log::Write(level_, message);
}

void RepeatedLog::End(const std::string& cause) {
  for (auto it = causes_.begin(); it != causes_.end(); ++it) {
    if (it->first != cause) continue;
    // The record is moved out first because erasing destroys it. Erasing also invalidates the
    // iterator, hence the return right after.
    const Cause c = std::move(it->second);
    causes_.erase(it);
    if (c.repeats > 0) Log::Write(level_, c.last + " (repeated " + std::to_string(c.repeats) + " more times)");
    return;
  }
}

void RepeatedLog::EndAll() {
  // The list is emptied before anything is written, so causes that sinks report meanwhile start
  // afresh and do not disturb the loop.
  auto causes = std::move(causes_);
  causes_.clear();
  for (auto& [k, c] : causes)
    if (c.repeats > 0) Log::Write(level_, c.last + " (repeated " + std::to_string(c.repeats) + " more times)");
}

void RepeatedLog::FlushAll() {
  // Works on a copy, as writing may create or destroy a RepeatedLog and change the shared list.
  for (RepeatedLog* log : std::vector<RepeatedLog*>(repeatedLogs())) log->EndAll();
}

LogCapture::LogCapture() {
  // The sink holds this, so the object must stay at its address until the destructor removes the
  // sink.
  id_ = Log::AddSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}
int LogCapture::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}
bool LogCapture::Contains(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
