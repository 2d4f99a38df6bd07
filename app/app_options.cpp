/*
 * Turns the argument list into an AppOptions, or into one line of error text for the caller to
 * print. Defaults drawn from the environment go in first, then the arguments are walked once from
 * left to right, so a flag overrides its default and a repeated flag overrides its earlier value.
 * Two tables drive the walk, one for flags that take a value and one for those that don't. The
 * small parsers above them check only the form of a value and write their result only when they
 * accept it.
 */
#include "app/app_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/content/json_text.h"

namespace veltra_app {

namespace {

// An unset variable and an empty one both come back as "", so callers need only one test.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Plain decimal seconds ("60", "0.02", ".5"): no sign, exponent, hex or spaces, at most kMaxSeconds.
bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty() || text.size() > 32) return false;
  bool digits = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digits = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  // A lone "." gets through the loop but holds no number.
  if (!digits) return false;
  const double v = std::strtod(text.c_str(), nullptr);
  // The limit itself is allowed: "86400" passes and "86400.5" does not.
  if (!(v <= kMaxSeconds)) return false;
  out = v;
  return true;
}

bool ParseSeed(const std::string& text, std::uint32_t& out) {
  // Ten characters are enough for 4294967295 and keep strtoull far from overflow: "9999999999"
  // converts exactly and is then refused by the range check. Leading zeros count towards the
  // length.
  if (text.empty() || text.size() > 10) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (v > 0xFFFFFFFFull) return false;
  out = static_cast<std::uint32_t>(v);
  return true;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative for
  // non-ASCII bytes, hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsImagePath(const std::string& path) {
  const std::string p = Lower(path);
  for (const char* ext : {".png", ".jpg", ".jpeg", ".tga"}) {
    const std::string e = ext;
    // The strict size comparison refuses a bare ".png", which has no name before the extension.
    // "Shot.PNG" passes because the path was lowered first.
    if (p.size() > e.size() && p.compare(p.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

}  // namespace

std::string DefaultDataDir() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg + "/veltra";
  const std::string home = Env("HOME");
  if (!home.empty()) return home + "/.local/share/veltra";
  return "";
}

bool HasDisplayEnvironment() { return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty(); }

// The limits 86400 and 4294967295 are spelled out here and again in the expected-value texts of
// ParseArguments, so a change to kMaxSeconds or ParseSeed has to be carried to both.
std::string UsageText() {
  return "Usage: veltra [flags]\n"
         "Runs the game collection: the launch scene (build index 0) and then the first game.\n"
         "\n"
         "  --scene NAME|INDEX|FILE  open this scene instead: a build-list name, a build index, or a .json file\n"
         "  --headless               no window (automatic when neither DISPLAY nor WAYLAND_DISPLAY is set);\n"
         "                           frames run as fast as possible on the virtual clock and are drawn only\n"
         "                           for a picture; the run ends with a line of game time, frames and wall time\n"
         "  --replay FILE            scripted pointer and key input on the game clock\n"
         "  --seconds S              stop after S seconds of unscaled clock time (a plain decimal number,\n"
         "                           at most 86400)\n"
         "  --until-active NAME      stop with exit 0 as soon as the object NAME (a name or path in the current\n"
         "                           scene) is active; exit 3 when the run ends first\n"
         "  --screenshot PATH        write a screenshot at the end (.png, .jpg or .tga)\n"
         "  --seed N                 seed of the random source (0 to 4294967295)\n"
         "  --offline S              no network for the first S seconds\n"
         "  --dev-build              run as a development build\n"
         "  --data-dir DIR           where the preference store lives\n"
         "                           (default $XDG_DATA_HOME/veltra, else ~/.local/share/veltra)\n"
         "  --content-dir DIR        the content folder (build.json, scenes/, templates/, ...) to run from\n"
         "  --help                   show this text\n"
         "\n"
         "Exit codes: 0 ran to its end; 1 bad content or a failure while running; 2 bad arguments, or a scene or\n"
         "replay file that does not exist; 3 --until-active object not active before the end.\n"
         "The log goes to stderr, one line per entry, level first.\n";
}

ParseResult ParseArguments(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  o.dataDir = DefaultDataDir();
  o.headless = !HasDisplayEnvironment();

  using Setter = std::function<bool(const std::string&)>;
  // Each flag maps to the words that complete its error messages and to a setter that returns
  // false to refuse the value. Some setters store before they check, so after an Error the options
  // may hold a refused value.
  const std::map<std::string, std::pair<std::string, Setter>> valued = {
      {"--scene", {"NAME, INDEX or FILE", [&](const std::string& v) { o.scene = v; return !v.empty(); }}},
      {"--replay", {"a replay FILE", [&](const std::string& v) { o.replay = v; return !v.empty(); }}},
      {"--seconds", {"a plain decimal number of seconds from 0 to 86400", [&](const std::string& v) {
         double s = 0;
         if (!ParseSeconds(v, s)) return false;
         o.seconds = s;
         return true;
       }}},
      {"--until-active", {"an object NAME or path", [&](const std::string& v) {
         o.untilActive = v;
         return !v.empty();
       }}},
      {"--screenshot", {"a PATH ending in .png, .jpg or .tga", [&](const std::string& v) {
         o.screenshot = v;
         return IsImagePath(v);
       }}},
      {"--seed", {"an integer from 0 to 4294967295", [&](const std::string& v) {
         std::uint32_t s = 0;
         if (!ParseSeed(v, s)) return false;
         o.seed = s;
         return true;
       }}},
      {"--offline", {"a plain decimal number of seconds from 0 to 86400", [&](const std::string& v) {
         return ParseSeconds(v, o.offlineSeconds);
       }}},
      {"--data-dir", {"a directory", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }}},
      {"--content-dir", {"a directory", [&](const std::string& v) { o.contentDir = v; return !v.empty(); }}},
  };
  const std::map<std::string, std::function<void()>> switches = {
      {"--headless", [&] { o.headless = true; }},
      {"--dev-build", [&] { o.devBuild = true; }},
      {"--help", [&] { o.help = true; }},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (flag.rfind("--", 0) == 0) {
      // Splits at the first '=' only, so "--data-dir=/a=b" gives the value "/a=b".
      const std::size_t eq = flag.find('=');
      if (eq != std::string::npos) {
        inlineValue = flag.substr(eq + 1);
        flag = flag.substr(0, eq);
      }
    }
    if (flag == "-h") flag = "--help";
    if (auto s = switches.find(flag); s != switches.end()) {
      // Tests for presence, not content, so even "--headless=" is refused.
      if (inlineValue) {
        error = flag + " takes no value";
        return ParseResult::Error;
      }
      s->second();
      continue;
    }
    auto v = valued.find(flag);
    if (v == valued.end()) {
      error = flag.rfind("-", 0) == 0 ? "unknown flag '" + engine::Excerpt(flag) + "' (see --help)"
                                      : "unexpected argument '" + engine::Excerpt(flag) + "' (see --help)";
      return ParseResult::Error;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Taking the value advances i, so it isn't read again as a flag. A next argument starting
      // with "--" counts as a missing value, while "--seed -5" reaches the setter and is reported
      // as a bad value. The "--flag=value" form has no such limit.
      value = args[++i];
    } else {
      error = flag + " needs a value: " + v->second.first;
      return ParseResult::Error;
    }
    if (!v->second.second(value)) {
      error = "bad value '" + engine::Excerpt(value) + "' for " + flag + ": expected " + v->second.first;
      return ParseResult::Error;
    }
  }
  // Help is decided after the whole walk, so "--help --bogus" is still an Error.
  return o.help ? ParseResult::Help : ParseResult::Run;
}

}  // namespace veltra_app
