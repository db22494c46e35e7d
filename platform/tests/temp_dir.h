#pragma once
// A fresh temporary folder per test (tests run in parallel), removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qztest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                   ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The native (UTF-8) folder, without a trailing slash.
  const std::string& path() const { return path_; }
  // A native path inside it.
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / rel).parent_path());
    std::ofstream(*this / rel, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(*this / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// A name listed as a file that no open succeeds on, whoever runs the test
// (permissions stop nobody when the tests run as root): a socket's name.
inline bool MakeUnopenable(const std::string& native) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (native.size() >= sizeof a.sun_path) return false;
  native.copy(a.sun_path, native.size());
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool made = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (s >= 0) close(s);
  return made;
}

// Makes a folder the current one for the scope of a test.
class ChangeDir {
 public:
  explicit ChangeDir(const std::string& to) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(to);
  }
  ~ChangeDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }

 private:
  std::filesystem::path old_;
};

}  // namespace qztest
