#pragma once
// The functions a built shared object exports, as nm lists its dynamic
// symbols: a module library must export exactly its Parts' names.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace qztest {

inline std::set<std::string> DefinedExports(const std::string& path) {
  std::set<std::string> names;
  FILE* p = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
  if (!p) return names;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::istringstream words(line);
    std::string address, type, name;
    if (words >> address >> type >> name) names.insert(name);
  }
  pclose(p);
  return names;
}

}  // namespace qztest
