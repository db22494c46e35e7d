/*
 * Checks how the folders offered for saving are worked out from a mount table, a user-dirs text
 * and a home folder. Most tests fill a SavePlaceSources by hand, so the mounts need not exist,
 * while home folders are real temporary ones because missing folders are dropped. SavePlacesOf
 * gives its folders in 1251, and the helpers turn them into UTF-8 for comparison with native
 * paths. The last test reads the sources of the running system instead.
 */
#include "platform/places.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

using namespace plat;
using qztest::TempDir;

namespace {

std::string U(std::string_view cp) { return Cp1251ToUtf8(cp); }

// A removable place gets " *" after its folder, so one comparison of texts checks the order, the
// names and the flag.
std::vector<std::string> Folders(const std::vector<SavePlace>& places) {
  std::vector<std::string> out;
  for (const auto& p : places) out.push_back(Cp1251ToUtf8(p.folder) + (p.removable ? " *" : ""));
  return out;
}

}  // namespace

TEST(SavePlaces, MountedMediaFirstThenTheUsersFolders) {
  TempDir home;
  std::filesystem::create_directories(home / "Documents");
  std::filesystem::create_directories(home / "Desktop");
  SavePlaceSources s;
  // One root ends in a slash and the other does not; media under both must be found.
  s.mediaRoots = {"/media/anna/", "/run/media/anna"};
  s.home = home.path();
  // Only mounts directly below a root count: the root itself, another user's folder and
  // FLASH/inner are left out. The \040 is the mount table's octal escape for a blank.
  s.mounts = "/dev/sda1 / ext4 rw 0 0\n"
             "/dev/sdb1 /media/anna/FLASH vfat rw 0 0\n"
             "/dev/sdc1 /media/anna/My\\040Disk vfat rw 0 0\n"
             "/dev/sdd1 /media/anna/FLASH/inner vfat rw 0 0\n"
             "/dev/sde1 /media/bob/OTHER vfat rw 0 0\n"
             "/dev/sdf1 /run/media/anna/CARD exfat rw 0 0\n"
             "tmpfs /media/anna tmpfs rw 0 0\n";
  EXPECT_EQ(Folders(SavePlacesOf(s)),
            (std::vector<std::string>{"/media/anna/FLASH/ *", "/media/anna/My Disk/ *", "/run/media/anna/CARD/ *",
                                      home.path() + "/", home / "Documents/", home / "Desktop/"}));
}

TEST(SavePlaces, UserDirsNameTheDocumentsAndDesktopFolders) {
  TempDir home;
  std::filesystem::create_directories(home / U("Документы"_cp));
  std::filesystem::create_directories(home / U("Рабочий стол"_cp));
  std::filesystem::create_directories(home / "Documents");  // not the one named
  SavePlaceSources s;
  // The slash at the end of home must not be doubled in the results.
  s.home = home.path() + "/";
  s.userDirs = "# written by xdg-user-dirs-update\n"
               "XDG_DESKTOP_DIR=\"$HOME/" +
               U("Рабочий стол"_cp) +
               "\"\n"
               "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
               "XDG_DOCUMENTS_DIR=\"" +
               home.path() + "/" + U("Документы"_cp) + "\"\n";
  auto places = SavePlacesOf(s);
  // Documents come before the desktop although the text names the desktop first, and both the
  // $HOME form and a full path are understood.
  EXPECT_EQ(Folders(places),
            (std::vector<std::string>{home.path() + "/", home / U("Документы/"_cp), home / U("Рабочий стол/"_cp)}));
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[1].folder, Utf8ToCp1251(home.path()) + std::string("/Документы/"_cp));
}

TEST(SavePlaces, MissingFoldersAndDuplicatesAreLeftOut) {
  TempDir home;
  SavePlaceSources s;
  s.home = home.path();
  // The desktop is the home folder itself; documents do not exist.
  s.userDirs = "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
  EXPECT_EQ(Folders(SavePlacesOf(s)), std::vector<std::string>{home.path() + "/"});

  // With no home folder, the $HOME entries yield no places either.
  s.home.clear();
  EXPECT_TRUE(SavePlacesOf(s).empty());
}

TEST(SavePlaces, NamesOutside1251AreLeftOut) {
  SavePlaceSources s;
  s.mediaRoots = {"/media/anna/"};
  s.mounts = "/dev/sdb1 /media/anna/\xE6\x97\xA5\xE6\x9C\xAC vfat rw 0 0\n"
             "/dev/sdc1 /media/anna/\xD0\xA4\xD0\x9B\xD0\x95\xD0\xA8 vfat rw 0 0\n";
  EXPECT_EQ(Folders(SavePlacesOf(s)), std::vector<std::string>{"/media/anna/" + U("ФЛЕШ"_cp) + "/ *"});
}

TEST(SavePlaces, TheSystemsSourcesNameTheUsersMediaRoots) {
  // The expected roots are built from the account name of the real user id, not from an
  // environment variable.
  const passwd* pw = getpwuid(getuid());
  if (!pw) GTEST_SKIP() << "the account has no name here";
  SavePlaceSources s = SavePlaceSourcesOfSystem();
  const std::string user = pw->pw_name;
  EXPECT_EQ(s.mediaRoots, (std::vector<std::string>{"/media/" + user + "/", "/run/media/" + user + "/"}));
  EXPECT_FALSE(s.mounts.empty());
}
