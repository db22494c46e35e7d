#pragma once
// A reference module as its tests drive it: a clone raised through the
// module's binding class, its exports called as any C host calls them where
// the binding would hide what a test looks at (the Boolean of a look-up that
// keeps its default, a capacity other than the binding's, the buffer after a
// refusal), and the module test host run as a program over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/QzDll.h"
#include "platform/system.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// A clone of the binding class raised as a host raises it: the library
// loaded, the folder handed over as program and data folder, March 2016
// where the module takes a year and a month, the stem when given (else the
// module's own), Alarm.
template <class TDll>
void RefRaise(TDll& dll, const std::string& library, const std::string& folder, const std::string& stem = {},
              bool yearAndMonth = false) {
  dll.Candidates.push_back(library);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(folder);
  dll.PathDataSet(folder);
  if (yearAndMonth) {
    dll.YearSet(2016);
    dll.MonthSet(3);
  }
  if (!stem.empty()) dll.FileNameSet(stem);
  ASSERT_TRUE(dll.Alarm());
}
// The same on a binding of its own.
template <class TDll>
std::unique_ptr<TDll> RefRaised(const std::string& library, const std::string& folder, const std::string& stem = {}) {
  auto dll = std::make_unique<TDll>();
  RefRaise(*dll, library, folder, stem);
  return dll;
}

// Name(clone, args..., buffer, &length) as any C host calls it: the buffer
// holds at least 16 KiB with `buffer` on entry, `length` is the capacity
// going in; both come back as the export left them (the buffer up to its
// zero byte).
template <class... A>
bool RefExport(const TQzDll& dll, const char* name, std::string& buffer, std::int32_t& length, A... args) {
  auto f = reinterpret_cast<QzBool (*)(std::int32_t, A..., char*, std::int32_t*)>(plat::FindExport(dll.Handle, name));
  if (f == nullptr) {
    ADD_FAILURE() << "no export " << name;
    return false;
  }
  std::string bytes = buffer;
  bytes.resize(std::max<std::size_t>(bytes.size(), 16384) + 1, '\0');
  const bool ok = AsBool(f(dll.Clone, args..., bytes.data(), &length));
  buffer = bytes.c_str();
  return ok;
}

// The module test host over the library with the older set-up (the folder
// as program and data folder, the stem when given), the commands, and the
// script answering its windows.
inline ProgramRun RefHostRun(const TempDir& dir, const std::string& host, const std::string& library,
                             const std::string& stem, const std::vector<std::string>& commands,
                             const std::string& script = {}) {
  std::vector<std::string> args = {"--dll", library, "--setup", "older", "--app", dir.path(), "--data", dir.path()};
  if (!stem.empty()) args.insert(args.end(), {"--stem", stem});
  args.insert(args.end(), commands.begin(), commands.end());
  dir.Write("answers.txt", script);
  return RunProgram(dir, host, args, {"QZ_UI_SCRIPT=" + (dir / "answers.txt")});
}

}  // namespace qztest
