// The command line of the `veltra` app: flags, their values, and the usage text.
//
// Parsing only checks the form of each value; whether a scene or a replay file exists is checked by the runner,
// which knows the build list. Every problem is one line of text for the caller to print (exit code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltra_app {

struct AppOptions {
  std::string scene;                   ///< --scene NAME|INDEX|FILE; "" opens build index 0
  bool headless = false;               ///< --headless, or no DISPLAY/WAYLAND_DISPLAY
  std::string replay;                  ///< --replay FILE
  std::optional<double> seconds;       ///< --seconds S, real (unscaled) clock seconds
  std::string untilActive;             ///< --until-active NAME
  std::string screenshot;              ///< --screenshot PATH (.png, .jpg, .tga)
  std::optional<std::uint32_t> seed;   ///< --seed N
  double offlineSeconds = 0;           ///< --offline S
  bool devBuild = false;               ///< --dev-build
  std::string dataDir;                 ///< --data-dir DIR; "" when no default could be found
  std::string contentDir;              ///< --content-dir DIR; "" keeps the built-in content folder
  bool help = false;                   ///< --help
};

enum class ParseResult { Run, Help, Error };

/// Largest --seconds and --offline value: one day of clock time.
inline constexpr double kMaxSeconds = 86400;

/// Reads argv into `options`; on Error, `error` is one line naming the flag and the problem.
ParseResult ParseArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error);
/// The usage text printed by --help.
std::string UsageText();
/// $XDG_DATA_HOME/veltra, else ~/.local/share/veltra; "" when neither variable is usable.
std::string DefaultDataDir();
/// Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY set).
bool HasDisplayEnvironment();

}  // namespace veltra_app
