#pragma once
// Places a user saves a file onto, in place of the logical drives of Windows
// (drive letters mean nothing here, see file.h): the removable media mounted
// for the user first, then the user's own folders.
#pragma GCC visibility push(default)

#include <string>
#include <vector>

namespace plat {

struct SavePlace {
  std::string folder;      // 1251 path with a trailing "/"
  bool removable = false;  // a mounted medium rather than a folder of the user
};

// What the places are found from; native (UTF-8) texts.
struct SavePlaceSources {
  std::vector<std::string> mediaRoots;  // folders whose direct sub-folders are media mount points
  std::string mounts;                   // the mount table, as /proc/self/mounts gives it
  std::string home;                     // the user's home folder
  std::string userDirs;                 // the user-dirs.dirs text of the desktop ("" when none)
};

// The running system's: media roots /media/<user>/ and /run/media/<user>/, the
// process's mount table, $HOME (else the account's home) and the user-dirs.dirs
// of the desktop's configuration folder.
SavePlaceSources SavePlaceSourcesOfSystem();

// Every mount point directly below a media root, in mount-table order; then the
// home folder, the documents folder and the desktop folder (as user-dirs.dirs
// names them, else "Documents" and "Desktop" in the home folder), those that
// exist. No folder twice; folders whose names 1251 cannot carry are left out.
std::vector<SavePlace> SavePlacesOf(const SavePlaceSources& sources);

inline std::vector<SavePlace> SavePlaces() { return SavePlacesOf(SavePlaceSourcesOfSystem()); }

}  // namespace plat

#pragma GCC visibility pop
