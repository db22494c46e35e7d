// Includes run one way, bottom up: platform/, library/ (its wings in the
// order library/README.md gives), the kit modules/common/, the family
// folders, the module folders, then the programs orvel/ and tiral10/ and the
// stand-ins outside/ (which share outside/common/). A folder includes only
// its own folder of its layer and the layers below; install/ and bench/ may
// include any folder. Production code only: a test drives its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The library's wings, each including only those before it.
constexpr std::array<std::string_view, 9> kWings = {"base",  "system", "records", "dialogs",         "lists",
                                                    "dbase", "efiles", "modules", "modules/bindings"};

struct Place {
  int Layer = -1;      // -1: not checked (install/, bench/, anything outside the layers)
  std::string Folder;  // the folder that owns the file within its layer
  bool Test = false;   // inside a tests/ folder
};

std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    parts.emplace_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return parts;
}

// A module folder carries its year (Dramin16a, Brimo_060); a family folder
// is a name alone (Brenik, Tiral).
bool IsFamily(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Place PlaceOf(std::string_view path) {
  const auto p = Parts(path);
  Place place;
  place.Test = std::find(p.begin(), p.end(), "tests") != p.end();
  if (p.size() < 2) return place;
  if (p[0] == "platform") {
    place.Layer = 0;
    place.Folder = "platform";
  } else if (p[0] == "library") {
    std::string wing = p[1];
    if (wing == "modules" && p.size() > 3 && p[2] == "bindings") wing = "modules/bindings";
    const auto it = std::find(kWings.begin(), kWings.end(), wing);
    if (it == kWings.end()) {
      // library/tests/: what several wings' tests share
      place.Layer = 10 + int(kWings.size());
      place.Test = true;
    } else {
      place.Layer = 10 + int(it - kWings.begin());
    }
    place.Folder = "library/" + wing;
  } else if (p[0] == "modules" && p.size() > 2) {
    place.Folder = "modules/" + p[1];
    place.Layer = p[1] == "common" ? 30 : IsFamily(p[1]) ? 40 : 50;
  } else if (p[0] == "outside" && p.size() > 2) {
    place.Folder = "outside/" + p[1];
    place.Layer = p[1] == "common" ? 55 : 60;
  } else if (p[0] == "orvel" || p[0] == "tiral10") {
    place.Folder = p[0];
    place.Layer = 60;
  }
  return place;
}

// Why an include of `target` from `file` crosses the layers; empty when it
// does not.
std::string Crossing(std::string_view file, std::string_view target) {
  const Place from = PlaceOf(file), to = PlaceOf(target);
  if (from.Layer < 0 || from.Test || to.Layer < 0) return {};
  if (to.Test) return "production code includes a test's file";
  if (to.Layer > from.Layer) return "includes a layer above its own";
  if (to.Layer == from.Layer && to.Folder != from.Folder) return "includes another folder of its own layer";
  return {};
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The quoted includes of a source, with their lines.
std::vector<std::pair<int, std::string>> Includes(const std::string& src) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream lines(src);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
    const std::size_t open = line.find('"', i + 7), close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) continue;
    out.emplace_back(n, line.substr(open + 1, close - open - 1));
  }
  return out;
}

// Every source of the tree by its path from the root.
std::vector<std::string> Sources(const fs::path& root) {
  std::vector<std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const auto& p = it->path();
    if (it->is_directory()) {
      const auto name = p.filename().string();
      if (name.starts_with(".") || name.starts_with("build")) it.disable_recursion_pending();
      continue;
    }
    const auto ext = p.extension().string();
    if (ext == ".cpp" || ext == ".h" || ext == ".in") out.push_back(fs::relative(p, root).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(IncludeLayers, RuleOfOneInclude) {
  struct Case {
    std::string_view File, Target;
    bool Crosses;
  };
  const Case cases[] = {
      {"library/records/QzBase.cpp", "library/base/QzSys.h", false},
      {"library/records/QzBase.cpp", "library/dialogs/QzMsg.h", true},
      {"library/modules/QzDll.cpp", "library/modules/bindings/DllTable.h", true},
      {"library/modules/bindings/DllTable.h", "library/modules/QzModule.h", false},
      {"platform/file.cpp", "library/base/QzSys.h", true},
      {"modules/common/QzFrame.cpp", "modules/Karsen/Karsen.h", true},
      {"modules/Brenik11a/HeadVar.h", "orvel/IniDUse.h", true},
      {"modules/Brenik11a/HeadVar.h", "modules/common/settings/IniDUse.h", false},
      {"modules/Brenik/Editor.cpp", "modules/Brenik11a/MainUse.h", true},
      {"modules/Brenik/Earnings.cpp", "modules/Tiral/CardRecord.h", true},
      {"modules/Brenik16a/Main.cpp", "modules/Brenik/Main.h", false},
      {"modules/Soval16a/Calc.cpp", "modules/Karsen16a/Main.h", true},
      {"modules/Tiral/Import.cpp", "modules/Tessar/TessarBook.h", true},
      {"modules/Karsen/Card.cpp", "modules/common/tests/personnel_files.h", true},
      {"orvel/MonthChange.cpp", "modules/Jelko08a/Jelko08a.h", false},
      {"tiral10/Titul.h", "orvel/TitulView.h", true},
      {"outside/Bestor/Bestor.cpp", "orvel/IniDUse.h", true},
      {"outside/Colvi08a/Colvi08a.cpp", "outside/Kimsa08a/TextsForm.h", true},
      {"outside/Colvi08a/Colvi08a.cpp", "outside/common/TextsForm.h", false},
      {"outside/common/MirelBook.h", "outside/Mirel14a/Mirel14a.h", true},
      {"install/QzBookMake.cpp", "outside/QzBs10a/QzBsBooks.h", false},
      {"bench/karsen_bench.cpp", "orvel/tests/month_run.h", false},
      {"modules/Tiral18a/tests/Prints_test.cpp", "modules/Drovan16a/tests/drovan_files.h", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!Crossing(c.File, c.Target).empty(), c.Crosses) << c.File << " -> " << c.Target;
}

TEST(IncludeLayers, SourcesCrossNoLayer) {
  const fs::path root = QZ_SOURCE_DIR;
  std::string crossings;
  for (const auto& file : Sources(root)) {
    for (const auto& [line, target] : Includes(ReadAll(root / file))) {
      const std::string why = Crossing(file, target);
      if (why.empty()) continue;
      crossings += file + ":" + std::to_string(line) + ": \"" + target + "\": " + why + "\n";
    }
  }
  EXPECT_TRUE(crossings.empty()) << "includes across the layers:\n" << crossings;
}

// A module's build links no target of a program's folder.
TEST(IncludeLayers, ModulesLinkNoProgramTarget) {
  const fs::path root = QZ_SOURCE_DIR;
  std::set<std::string> programTargets;
  for (const char* folder : {"orvel", "tiral10"}) {
    for (auto it = fs::recursive_directory_iterator(root / folder); it != fs::recursive_directory_iterator(); ++it) {
      if (it->path().filename() != "CMakeLists.txt") continue;
      const std::string text = ReadAll(it->path());
      for (std::string_view verb : {"add_library(", "add_executable("}) {
        for (std::size_t at = text.find(verb); at != std::string::npos; at = text.find(verb, at + 1)) {
          std::size_t b = at + verb.size();
          std::size_t e = text.find_first_of(" \t\n)", b);
          programTargets.insert(text.substr(b, e - b));
        }
      }
    }
  }
  ASSERT_TRUE(programTargets.count("qzorvel"));
  std::string found;
  for (auto it = fs::recursive_directory_iterator(root / "modules"); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().filename() != "CMakeLists.txt") continue;
    const std::string text = ReadAll(it->path());
    for (std::size_t at = text.find("target_link_libraries("); at != std::string::npos;
         at = text.find("target_link_libraries(", at + 1)) {
      const std::size_t end = text.find(')', at);
      std::istringstream words(text.substr(at + 22, end - at - 22));
      for (std::string w; words >> w;)
        if (programTargets.count(w)) found += fs::relative(it->path(), root).generic_string() + ": " + w + "\n";
    }
  }
  EXPECT_TRUE(found.empty()) << "module builds linking a program's target:\n" << found;
}
