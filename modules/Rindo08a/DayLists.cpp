/*
 * Keeps the file in memory as lines with their own ends, so joining them gives back the same
 * bytes. The file is read once, in the constructor; ListOf answers from memory and Write saves
 * that memory whole, overwriting whatever changed on disk in between.
 */
#include "modules/Rindo08a/DayLists.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/file.h"

namespace rindo {

namespace {

// The line without its end.
std::string_view Text(const std::string& line) {
  std::string_view t = line;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

}  // namespace

TDayLists::TDayLists(std::string file) : file_(std::move(file)) {
  const auto native = file_.empty() ? std::nullopt : plat::NativePath(file_);
  if (!native || !plat::FileExists(file_)) return;
  std::ifstream in(*native, std::ios::binary);
  if (!in.is_open()) return;
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find('\n', at);
    end = end == std::string::npos ? all.size() : end + 1;
    lines_.push_back(all.substr(at, end - at));
    at = end;
  }
}

// A key with nothing after it gives an empty list, not the default.
std::string TDayLists::ListOf(std::string_view key, std::string_view def) const {
  for (const std::string& line : lines_)
    if (line.starts_with(key)) return std::string(Text(line).substr(key.size()));
  return std::string(def);
}

// The lines change before the file is written, so after a failed write ListOf already answers with
// the new list.
bool TDayLists::Write(std::string_view key, std::string_view list) {
  if (file_.empty()) return false;
  const std::string text = std::string(key) + std::string(list);
  bool replaced = false;
  for (std::string& line : lines_)
    if (line.starts_with(key)) {
      line = text + line.substr(Text(line).size());
      replaced = true;
      break;
    }
  if (!replaced) {
    // Without this end the new key would run on into an unfinished last line.
    if (!lines_.empty() && !lines_.back().ends_with('\n')) lines_.back() += "\r\n";
    lines_.push_back(text + "\r\n");
  }
  std::string all;
  for (const std::string& line : lines_) all += line;
  return plat::WriteFileWhole(file_, all, true) == plat::WriteWholeResult::Written;
}

}  // namespace rindo
