#pragma once
// A test of a built module library as a host drives it: a folder tree of its
// own under "root/", the log folder the module writes into ("log/") and the
// journal of the fake modules it loads; a raw call of an export with a
// buffer of the test's own.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/QzExport.h"
#include "library/tests/ModuleFixture.h"
#include "modules/common/tests/fakes/fake_journal.h"

namespace qztest {

// One call of an export with a buffer of the test's own: what it answered,
// the text up to the buffer's first zero, the length it left, and whether
// the buffer's bytes stayed as they were.
struct RawAnswer {
  bool ok = false;
  std::string text;
  std::int32_t length = 0;
  bool untouched = false;
};

// Name(clone, texts..., buffer, length) with the buffer holding `entry` and
// the capacity given.
inline RawAnswer RawCall(const RawModule& m, std::int32_t clone, const char* name,
                         const std::vector<std::string>& texts, const std::string& entry, std::int32_t capacity) {
  using Buf = char*;
  using Len = std::int32_t*;
  std::vector<char> buffer(std::max<std::size_t>(std::size_t(capacity), entry.size()) + 8, '~');
  std::memcpy(buffer.data(), entry.c_str(), entry.size() + 1);
  const std::vector<char> before = buffer;
  std::int32_t length = capacity;
  std::vector<std::string> in = texts;  // copies the export may write on
  const char* t[3] = {};
  for (std::size_t i = 0; i < in.size() && i < 3; ++i) t[i] = in[i].c_str();
  QzBool r = 0;
  switch (in.size()) {
    case 0: r = m.Get<QzBool (*)(std::int32_t, Buf, Len)>(name)(clone, buffer.data(), &length); break;
    case 1:
      r = m.Get<QzBool (*)(std::int32_t, const char*, Buf, Len)>(name)(clone, t[0], buffer.data(), &length);
      break;
    case 2:
      r = m.Get<QzBool (*)(std::int32_t, const char*, const char*, Buf, Len)>(name)(clone, t[0], t[1], buffer.data(),
                                                                                    &length);
      break;
    default:
      r = m.Get<QzBool (*)(std::int32_t, const char*, const char*, const char*, Buf, Len)>(
          name)(clone, t[0], t[1], t[2], buffer.data(), &length);
  }
  return {r != 0, std::string(buffer.data()), length, buffer == before};
}

class HostFixture : public ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    root_ = Folder("root");
    log_ = Folder("log");
    journal_ = std::make_unique<FakeJournal>(dir_ + "journal.txt");
  }
  void TearDown() override {
    journal_.reset();
    ModuleFixture::TearDown();
  }

  // "Module: Export" of each journal line, arguments and answers cut off.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const std::string& l : journal_->Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }

  // What follows "(" in the first journal line of that call ("Module:
  // Export"): its arguments, ")" and the answer; empty when it was not made.
  std::string Argument(const std::string& call) const {
    for (const std::string& l : journal_->Lines())
      if (l.rfind(call + "(", 0) == 0) return l.substr(l.find('(') + 1);
    return std::string();
  }

  std::string root_, log_;
  std::unique_ptr<FakeJournal> journal_;
};

}  // namespace qztest
