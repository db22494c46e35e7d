#pragma once
// The average-earnings module in-process over the tree of the timesheet
// tests: a clone of the module class raised with the real employee card
// module (or none) in "WinOrvel/Dll/", the month's sources written as
// fixtures (totals, accrual lists, timesheets, the previous payroll's dBase
// files), the message windows answered and recorded.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/print_readback.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Madrel12a/Calc.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/Madrel12a/Lines.h"
#include "modules/Madrel12a/MainJob.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

// A dBase III file of character fields (name, length) with the rows given
// (ASCII values), as the previous payroll left them.
inline void WriteDbf(const std::string& path, const std::vector<std::pair<std::string, int>>& fields,
                     const std::vector<std::vector<std::string>>& rows) {
  int recordSize = 1;
  for (const auto& f : fields) recordSize += f.second;
  const int headerSize = 32 + 32 * int(fields.size()) + 1;
  std::string out(32, '\0');
  out[0] = 3;
  out[1] = 24;
  out[2] = 1;
  out[3] = 1;
  const auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  put32(4, std::uint32_t(rows.size()));
  out[8] = char(headerSize & 0xFF);
  out[9] = char(headerSize >> 8);
  out[10] = char(recordSize & 0xFF);
  out[11] = char(recordSize >> 8);
  for (const auto& [name, length] : fields) {
    std::string d(32, '\0');
    d.replace(0, name.size(), name);
    d[11] = 'C';
    d[16] = char(length);
    out += d;
  }
  out += char(0x0D);
  for (const auto& row : rows) {
    out += ' ';
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string v = i < row.size() ? row[i] : std::string();
      v.resize(std::size_t(fields[i].second), ' ');
      out += v;
    }
  }
  out += char(0x1A);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << out;
}

class MadrelFixture : public DocumentFixture<madrel::TMadrelModule, madrel::TMadrelItem> {
 protected:
  // Cards of the month: K7 with the accounts of 2100 and 2101, K8; from
  // 2016 on in the layout the newer card module writes.
  void Month(int year, int month, bool karsen = true) {
    using namespace karsen;
    if (karsen) Place({"Karsen08a"});
    KarsenBuild build;
    MakeCards(CardFile(Data(), year, month), year > 2015 ? TCardFields::Newer : TCardFields::Older,
              {Join({{{S(kKey), "K7"}, {S(kTabNumber), "7"}, {S(kName), S("ИВАНОВ И.И."_cp)}, {S(kOtdel), "1"}},
                     Rows(kAccounts, {{"2100", "x", "20", "70"}, {"2101", "y", "26", "70"}})}),
               {{S(kKey), "K8"}, {S(kTabNumber), "8"}, {S(kName), S("ПЕТРОВ П.П."_cp)}, {S(kOtdel), "2"}}});
  }
  std::string Orvel() const { return Root() + "orvel/"; }
  // The help document and a viewer that records its arguments placed, the
  // clone given the viewer; `open` opens the help; the viewer's arguments.
  std::string HelpSeen(madrel::TMadrelItem& c, const std::function<void()>& open) {
    Recorder(root_, "viewer");
    root_.Write("WinOrvel/Data/pp922_otp.rtf", "{\\rtf1 }");
    c.PrnApp = Root() + "viewer";
    open();
    const std::string want = Data() + "pp922_otp.rtf\n";
    return SeenWhen(root_, 300, [&](const std::string& s) { return s == want; });
  }

  Messages said_{ui_};
};

// The number conversions of the module's own build.
class MadrelBuild : public QzBuildScope {
 public:
  MadrelBuild() : QzBuildScope(QzBuildOf("Madrel12a")) {}
};

}  // namespace qztest
