// veltra: the game collection's executable. See app_options.cpp for the flags (or run veltra --help).
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/app_runner.h"
#include "engine/core/log.h"

namespace {

// One line per entry, level first; a message's own line breaks are kept visible but do not split the entry.
void PrintLogLine(engine::LogLevel level, const std::string& text) {
  std::string line = std::string(engine::LogLevelName(level)) + ": ";
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c != '\r')
      line += c;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void OnStopSignal(int signal) { veltra_app::RequestStop(signal); }

}  // namespace

int main(int argc, char** argv) {
  // First of all, so a signal during start-up also ends the run cleanly.
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  // One handler at a time, so an interrupt and a terminate arriving together count as two in turn.
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGINT);
  sigaddset(&sa.sa_mask, SIGTERM);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  std::vector<std::string> args(argv + 1, argv + argc);
  veltra_app::AppOptions options;
  std::string error;
  switch (veltra_app::ParseArguments(args, options, error)) {
    case veltra_app::ParseResult::Error:
      PrintLogLine(engine::LogLevel::Error, error);
      return veltra_app::kExitUsage;
    case veltra_app::ParseResult::Help:
      std::fputs(veltra_app::UsageText().c_str(), stdout);
      return veltra_app::kExitOk;
    case veltra_app::ParseResult::Run:
      break;
  }

  engine::Log::AddSink(PrintLogLine);
  return veltra_app::RunApp(options);
}
