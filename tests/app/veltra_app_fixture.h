// Runs the built `veltra` binary as a player or a script would: headless, with its preferences in a temp folder;
// the tests check its exit code and its log.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace veltra_app_test {

namespace fs = std::filesystem;

// The app is built next to the tests: <build>/tests/test_app and <build>/app/veltra.
inline fs::path VeltraBinary() {
  // VELTRA_BIN, when set, wins over the path worked out from the test binary.
  if (const char* env = std::getenv("VELTRA_BIN")) return env;
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "veltra";
}

inline std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  // getline drops the line breaks and adds no empty entry after a final one; a blank line in the
  // middle stays as an empty string.
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) out.push_back(line);
  return out;
}

inline int CountLines(const std::vector<std::string>& lines, const std::string& exact) {
  int n = 0;
  for (const auto& l : lines) n += l == exact;
  return n;
}

inline bool AnyLineContains(const std::vector<std::string>& lines, const std::string& fragment) {
  for (const auto& l : lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

// What one run left behind: out is the whole standard output as one text, err the standard error
// split into lines.
struct RunResult {
  int exitCode = -1;
  bool timedOut = false;
  std::string out;
  std::vector<std::string> err;
};

class VeltraApp : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's name over the X's, so it needs a writable array and not a
    // literal.
    char tmpl[] = "/tmp/veltra-app-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    tmp = tmpl;
    ASSERT_TRUE(fs::exists(VeltraBinary())) << "build the app first: " << VeltraBinary();
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }

  // Runs veltra headless (no display variables) with its preferences under the temp dir.
  RunResult Start(const std::vector<std::string>& args, const std::function<void(pid_t)>& whileRunning = nullptr,
            double timeoutSeconds = 60) {
    const fs::path outPath = tmp / "stdout.txt", errPath = tmp / "stderr.txt";
    // These strings are built before the fork and outlive it, so the pointers the child passes to
    // setenv and execv stay valid.
    const std::string bin = app.string();
    const std::string dataHome = (tmp / "xdg").string();
    pid_t pid = fork();
    if (pid == 0) {
      freopen(outPath.c_str(), "w", stdout);
      freopen(errPath.c_str(), "w", stderr);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(bin.c_str()));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      // Reached only when execv fails; _exit ends the child without running the exit handlers or
      // flushing the stdio buffers it copied from the test process.
      _exit(127);
    }
    RunResult r;
    if (whileRunning) whileRunning(pid);
    // The clock starts after whileRunning returns, so time spent in the callback does not count
    // towards the timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // The killed child still has to be reaped, and this blocking wait fills status for the
        // exit code below.
        waitpid(pid, &status, 0);
        r.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A death by signal is reported as a shell does: SIGKILL is 9, so a run killed by it gives
    // 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadText(outPath);
    r.err = Lines(ReadText(errPath));
    return r;
  }

  fs::path tmp;
  /// The binary Start runs.
  fs::path app = VeltraBinary();
};

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

/// The lines that start with "error: ".
inline std::vector<std::string> Errors(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind("error: ", 0) == 0) out.push_back(l);
  return out;
}

}  // namespace veltra_app_test
