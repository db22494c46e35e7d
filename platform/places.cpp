/*
 * Builds the list of folders a user can save to, in two steps. The first gathers raw text and
 * names from the running system: account, environment, mount table and user-dirs.dirs. The second
 * turns these into places, mounted media first, then home, documents and desktop, and touches the
 * disk only to check that the last three are folders. Resulting paths are 1251 text ending in "/".
 */
#include "platform/places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/codepage.h"

namespace plat {

namespace {

// A file that cannot be opened reads as empty text, so callers see it as one with no entries.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool IsFolder(const std::string& native) {
  struct stat st;
  return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The mount table writes blanks, tabs, line feeds and backslashes of a mount
// point as three octal digits after a backslash.
std::string UnescapeMountPoint(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // "\040" gives 0*64 + 4*8 + 0 = 32, a blank; a backslash without three octal digits after it
    // is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The value of one key of user-dirs.dirs: "$HOME/Name" or an absolute path in
// double quotes; empty when the key is missing or its value is neither.
std::string UserDir(const std::string& text, const std::string& key, const std::string& home) {
  // The last usable line for the key wins. With home "/home/u", "$HOME/Docs" gives "/home/u/Docs",
  // while "$HOMEX/Docs" is skipped; home must come without a trailing slash.
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(start + key.size() + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) found = home + value.substr(5);
    else if (!value.empty() && value[0] == '/') found = value;
  }
  return found;
}

}  // namespace

SavePlaceSources SavePlaceSourcesOfSystem() {
  SavePlaceSources s;
  std::string user;
  if (const passwd* pw = getpwuid(getuid())) {
    user = pw->pw_name ? pw->pw_name : "";
    s.home = pw->pw_dir ? pw->pw_dir : "";
  }
  // A non-empty HOME overrides the account's folder; the media roots still follow the account
  // name.
  if (const char* home = std::getenv("HOME"); home && *home) s.home = home;
  if (!user.empty()) s.mediaRoots = {"/media/" + user + "/", "/run/media/" + user + "/"};
  s.mounts = ReadText("/proc/self/mounts");
  std::string config;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') config = c;
  else if (!s.home.empty()) config = WithSlash(s.home) + ".config";
  if (!config.empty()) s.userDirs = ReadText(WithSlash(config) + "user-dirs.dirs");
  return s;
}

std::vector<SavePlace> SavePlacesOf(const SavePlaceSources& sources) {
  std::vector<SavePlace> places;
  auto add = [&](const std::string& native, bool removable) {
    std::string folder = WithSlash(native);
    std::string text = Utf8ToCp1251(folder);
    // The round trip must give back the same bytes, or the 1251 path would name another folder.
    if (Cp1251ToUtf8(text) != folder) return;  // a name 1251 cannot carry
    for (const auto& p : places)
      if (p.folder == text) return;
    places.push_back({text, removable});
  };

  std::istringstream table(sources.mounts);
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string device, point;
    if (!(fields >> device >> point)) continue;
    // Unescaped only after the split into fields, since a restored blank would cut the mount point
    // short.
    point = UnescapeMountPoint(point);
    for (const auto& root : sources.mediaRoots) {
      std::string r = WithSlash(root);
      // Takes direct children of a root only: under "/media/u/", "/media/u/STICK" passes,
      // "/media/u" and "/media/u/STICK/sub" do not.
      if (point.size() > r.size() && point.compare(0, r.size(), r) == 0 &&
          point.find('/', r.size()) == std::string::npos)
        add(point, true);
    }
  }

  if (sources.home.empty() || sources.home[0] != '/') return places;
  std::string home = WithSlash(sources.home);
  // Drops the one slash just ensured. A home of "/" becomes empty: it fails the folder check
  // below, yet "/Documents" is still tried.
  home.pop_back();
  std::string documents = UserDir(sources.userDirs, "XDG_DOCUMENTS_DIR", home);
  std::string desktop = UserDir(sources.userDirs, "XDG_DESKTOP_DIR", home);
  if (documents.empty()) documents = home + "/Documents";
  if (desktop.empty()) desktop = home + "/Desktop";
  // A documents or desktop folder equal to home is dropped by add as a duplicate.
  for (const auto& folder : {home, documents, desktop})
    if (IsFolder(folder)) add(folder, false);
  return places;
}

}  // namespace plat
