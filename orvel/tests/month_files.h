#pragma once
// Small data folders for the month change and the calendar: the working
// period in the settings, record files with a header record, the rules of
// the month change, cards with deduction rows, the log, and the next text
// window read and closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/HeadVar.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

// A card of the card file: key, number, name, then its rows.
inline Fields Card(const std::string& key, const std::string& number, std::string_view name, Fields rows) {
  Fields f = {{kK, key}, {S("ТНОМ"_cp), number}, {S("ФИО"_cp), S(name)}};
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

// Deduction rows: code and sum each, with a name and the flag.
inline Fields Deductions(std::initializer_list<std::pair<const char*, const char*>> rows) {
  Fields f;
  for (auto [code, sum] : rows) {
    f.emplace_back(S("НДФЛ"_cp), S("Вычет"_cp));
    f.emplace_back(S("КНДФ"_cp), code);
    f.emplace_back(S("СНДФ"_cp), sum);
    f.emplace_back(S("НДФЛъ"_cp), " ");
  }
  return f;
}

inline const Fields kPreviousIncome = {
    {S("ЦКД"_cp), "2000"}, {S("ЦСД"_cp), "15000.00"},    {S("ЦКС"_cp), "501"}, {S("ЦСС"_cp), "4000.00"},
    {S("ЦПР"_cp), "13"},   {S("ЦФЛ"_cp), S("Вычет"_cp)}, {S("ЦКВ"_cp), "126"}, {S("ЦСВ"_cp), "1400.00"}};

// Fields of one code, in order.
inline std::vector<std::string> ValuesOf(const Fields& f, std::string_view code) {
  std::vector<std::string> v;
  for (const auto& [c, value] : f)
    if (c == code) v.push_back(value);
  return v;
}

class MonthTest : public ::testing::Test {
 protected:
  MonthTest() : build_(QzBuildOf("Orvel")) {
    hv.PathData = root.path() + "/";
    hv.PathLog = root.path() + "/Log/";
    std::filesystem::create_directories(hv.PathLog);
    LogSetup(hv.PathLog, "Orvel[0]: ", 0, 0);
    LogBegin();
    settings.SetFileName(hv.PathData + "Init.QzB");
  }
  ~MonthTest() override { LogEnd(); }

  // The working period, its year folder made.
  void Period(int year, int month) {
    std::filesystem::create_directories(root / std::to_string(year));
    settings.Load();
    settings.SetText(kIniYear, std::to_string(year));
    settings.SetText(kIniMonth, Two(month));
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(WorkPeriodSet(hv, settings.Year(), settings.Month()));
  }
  static std::string Two(int month) { return (month < 10 ? "0" : "") + std::to_string(month); }
  std::string File(int year, const std::string& stem, int month) const {
    return root / (std::to_string(year) + "/" + stem + Two(month) + ".QzB");
  }
  // A record file: its header record, then the records.
  void Make(const std::string& path, const std::string& caption, const std::vector<Fields>& records) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<Fields> all = {{{kK, S("Код"_cp)}, {S("НАЗ"_cp), caption}}};
    all.insert(all.end(), records.begin(), records.end());
    MakeRecordFile(path, all);
  }
  void Rules(const std::vector<std::pair<std::string, std::string>>& rules) {
    std::vector<Fields> records;
    for (const auto& [stem, empty] : rules) records.push_back({{S("ФАЙ"_cp), stem}, {S("ППЛ"_cp), empty}});
    MakeRecordFile(root / "Jelko.QzB", {{{S("ФАЙ"_cp), S("Файл"_cp)}}});
    TQzBase b;
    b.Assign(root / "Jelko.QzB");
    ASSERT_TRUE(b.BaseOpen());
    for (const Fields& r : records) AppendRecord(b, r);
    ASSERT_TRUE(b.BaseClose());
  }
  static std::vector<Fields> All(const std::string& path) {
    std::vector<Fields> out;
    for (const auto& r : RawRead(ReadAll(path)).records) out.push_back(r.fields);
    return out;
  }
  std::string Log() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(hv.PathLog)) all += ReadAll(e.path().string());
    return all;
  }
  static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
  // The lines of the next text window, which is closed.
  void TextWindow(std::string_view title, std::vector<std::string>& lines) {
    ui->Answer(std::string(title), [&lines](plat::ui::Form& f) {
      auto* memo = plat::ui::FindIn<plat::ui::Memo>(f, "MemoMain");
      ASSERT_NE(memo, nullptr);
      lines = memo->Lines().ToVector();
      plat::ui::Click(plat::ui::FindControl(f, "Продолжить"_cp));
    });
  }

  QzBuildScope build_;
  TempDir root;
  plat::ui::HeadlessScope ui;
  THeadVar hv;
  TDatabaseIni settings;
};

}  // namespace qztest
