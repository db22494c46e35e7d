#pragma once
// Stage times of a benchmarked run read off the module's own log: the log
// lines begin with hh:mm:ss.mmm, and a run begins with its "====" line.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qzbench {

// Seconds from the first log line holding `from` to the next holding `to`,
// in the last run logged in the folder; 0 when either is missing.
inline double LogSecondsBetween(const std::string& logFolder, const std::string& from, const std::string& to) {
  std::string all;
  for (const auto& e : std::filesystem::directory_iterator(logFolder)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    all = ss.str();
  }
  const auto at = [&](std::size_t p) {
    const std::size_t s = all.rfind('\n', p) == std::string::npos ? 0 : all.rfind('\n', p) + 1;
    const std::string t = all.substr(s, 12);  // hh:mm:ss.mmm
    return std::stoi(t.substr(0, 2)) * 3600.0 + std::stoi(t.substr(3, 2)) * 60.0 + std::stod(t.substr(6, 6));
  };
  const std::size_t run = all.rfind("====================");
  const std::size_t a = all.find(from, run), b = all.find(to, a);
  return a == std::string::npos || b == std::string::npos ? 0 : at(b) - at(a);
}

}  // namespace qzbench
