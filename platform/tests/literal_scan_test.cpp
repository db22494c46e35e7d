// Every non-ASCII text literal of the sources must go through the compile-time
// 1251 conversion ("..."_cp); a raw one would carry UTF-8 bytes into 1251 data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Adjacent literals are one literal whose suffix any piece may carry, so
// "..." "..."_cp converts both: whether a literal ending at end is followed,
// across blanks only, by a chain of plain literals whose last carries _cp.
bool ChainEndsCp(const std::string& src, std::size_t end) {
  const std::size_t n = src.size();
  // Each pass steps over one more plain literal: starting after "x" in "x" "b" "c"_cp, the first
  // pass crosses "b" and the second finds the suffix. Anything but blanks between the pieces, such
  // as a comma, ends the chain with false.
  for (;;) {
    while (end < n && std::isspace(static_cast<unsigned char>(src[end]))) ++end;
    if (end >= n || src[end] != '"') return false;
    std::size_t j = end + 1;
    while (j < n && src[j] != '"' && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
    end = j + 1;
    if (src.compare(end, 3, "_cp") == 0) return true;
  }
}

// Returns "line: literal" for every offending literal of a C++ source text.
std::vector<std::string> RawNonAsciiLiterals(const std::string& src) {
  std::vector<std::string> bad;
  std::size_t i = 0, line = 1;
  const std::size_t n = src.size();
  while (i < n) {
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    // The line break itself is left in place, so that the branch above counts it.
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) {
        if (src[i] == '\n') ++line;
        ++i;
      }
      i += 2;
      continue;
    }
    if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      std::size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      // A raw string ends at a bracket, its own delimiter and a quote: for R"x(a)b)x" the
      // terminator is )x", and the bracket after a stays in the body.
      std::string term = ")" + src.substr(i + 2, open - i - 2) + "\"";
      std::size_t close = src.find(term, open);
      if (close == std::string::npos) break;
      std::string body = src.substr(open + 1, close - open - 1);
      std::size_t end = close + term.size();
      bool nonAscii = false;
      // The bytes are taken as unsigned because a plain char may be signed, and then none would
      // compare as 0x80 or more.
      for (unsigned char b : body) nonAscii |= b >= 0x80;
      if (nonAscii && src.compare(end, 3, "_cp") != 0) bad.push_back(std::to_string(line) + ": R\"" + body + "\"");
      // Line breaks in the body are added only after the report, which names the line the literal
      // starts on.
      for (char b : body) line += b == '\n';
      i = end;
      continue;
    }
    // Character literals are read here as well, so the quote inside '"' does not open a string.
    if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      bool nonAscii = false;
      while (j < n && src[j] != c && src[j] != '\n') {
        if (src[j] == '\\') ++j;
        else if (static_cast<unsigned char>(src[j]) >= 0x80) nonAscii = true;
        ++j;
      }
      std::size_t end = j + 1;
      // The look along the chain does not move i, so the later pieces are still judged one by one.
      if (nonAscii && src.compare(end, 3, "_cp") != 0 && !(c == '"' && ChainEndsCp(src, end)))
        bad.push_back(std::to_string(line) + ": " + src.substr(i, end - i));
      i = end;
      continue;
    }
    ++i;
  }
  return bad;
}

}  // namespace

TEST(LiteralScan, DetectsRawLiterals) {
  // The samples spell their bytes as hex escapes, which keeps this source itself free of the raw
  // literals it looks for.
  EXPECT_TRUE(RawNonAsciiLiterals("auto a = \"\xD0\x90\"_cp; // \xD0\x90\n").empty());
  EXPECT_EQ(RawNonAsciiLiterals("auto a = \"\xD0\x90\";").size(), 1u);
  EXPECT_EQ(RawNonAsciiLiterals("auto a = R\"(\xD0\x90)\";").size(), 1u);
  EXPECT_TRUE(RawNonAsciiLiterals("/* \"\xD0\x90\" */ char c = '\\'';").empty());
  EXPECT_TRUE(RawNonAsciiLiterals("auto a = \"\xD0\x90\"\n  \"b\\\"\" \"\xD0\x90\"_cp;").empty());
  // The comma parts the two literals, so the suffix of the second does not cover the first.
  EXPECT_EQ(RawNonAsciiLiterals("auto a = {\"\xD0\x90\", \"b\"_cp};").size(), 1u);
  EXPECT_EQ(RawNonAsciiLiterals("auto a = \"\xD0\x90\" \"b\";").size(), 1u);
}

TEST(LiteralScan, SourcesHaveNoRawNonAsciiLiterals) {
  const fs::path root = QZ_SOURCE_DIR;
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const auto& p = it->path();
    if (it->is_directory()) {
      auto name = p.filename().string();
      // This must come before the iterator is advanced, which is when it would enter the folder.
      // The prefix also covers names such as build-debug.
      if (name.starts_with(".") || name.starts_with("build")) it.disable_recursion_pending();
      continue;
    }
    auto ext = p.extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    for (const auto& b : RawNonAsciiLiterals(ss.str())) found.push_back(p.string() + ":" + b);
  }
  std::string all;
  for (const auto& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << "raw non-ASCII literals (use \"...\"_cp):\n" << all;
}
