#pragma once
// The day-value lists of a timesheet key through the year (Rindo_<K>.ini): a
// text file of lines ending in CR LF, "Brenik=" followed by the values that
// count for a sick-leave calculation, "Lumev=" by those of a vacation
// calculation. Only the first line of a purpose is read and rewritten; every
// other line stays byte for byte.
#include <string>
#include <string_view>
#include <vector>

namespace rindo {

inline constexpr std::string_view kSickLeaveKey = "Brenik=";
inline constexpr std::string_view kVacationKey = "Lumev=";

class TDayLists {
 public:
  // The lines of the file; none when it is missing or cannot be read.
  explicit TDayLists(std::string file);

  // The rest of the first line that begins with the key; `def` when none does.
  std::string ListOf(std::string_view key, std::string_view def) const;
  // That line becomes the key and the list (a line appended when there is
  // none) and the file is written whole; false when it cannot be.
  bool Write(std::string_view key, std::string_view list);

 private:
  std::string file_;
  std::vector<std::string> lines_;  // each with its own line end
};

}  // namespace rindo
