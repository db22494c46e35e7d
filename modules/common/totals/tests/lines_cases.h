#pragma once
// What the tests of the builds that write a document's lines into the month's
// totals file expect alike, each build giving its own values: a line's
// fields in the file's order, the older lines writer's log of a rewrite, a
// save while another program holds the file, and a job's card as a model.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/records/QzBase.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"

namespace qztest {

// One stored line: what a build writes; the accounts of the other side, the
// tax fields and the salary kind stay blank.
struct TTotalsLine {
  std::string Key, Kod, Tnm, Nach, Naz, Sum, Deb, Krd, Kved, Otd, Fio, Prm;
};

// The line's fields in the order the file holds them.
inline Fields LineFields(const TTotalsLine& l) {
  const std::string b = " ";
  return {{S("К"_cp), l.Key},    {S("КОД"_cp), l.Kod},   {S("ТНМ"_cp), l.Tnm}, {S("НУК"_cp), b},
          {S("НАЧ"_cp), l.Nach}, {S("НАЗ"_cp), l.Naz},   {S("СУМ"_cp), l.Sum}, {S("ДЕБ"_cp), l.Deb},
          {S("КРД"_cp), l.Krd},  {S("ССКД"_cp), b},      {S("КСКД"_cp), b},    {S("СВЫЧ"_cp), b},
          {S("КВЫЧ"_cp), b},     {S("КВЕД"_cp), l.Kved}, {S("ОТД"_cp), l.Otd}, {S("КЗР"_cp), b},
          {S("ФИО"_cp), l.Fio},  {S("ПРМ"_cp), l.Prm}};
}

// A rewrite as the older lines writer logs it for K7, "ИВАНОВ И.И." with
// number 7: its first line (the kind, then "..."), the totals file, the
// mark's lines of the person deleted (code and sum), the lines written
// beside line 1 (key, code and sum), its last line ("SovalUpdate: " and the
// person, or the first line again).
struct TRewriteLog {
  std::string Module;  // the log's prefix, "<module>: "
  std::string Kind;
  std::string Base;
  std::string Mark;
  std::vector<std::pair<std::string, std::string>> Deleted;
  std::vector<std::vector<std::string>> Written;
  bool EndsAsItBegan = false;
};

inline std::vector<std::string> RewriteLog(const TRewriteLog& r) {
  const std::string p = r.Module + "(0) ";
  const std::string who = S("KKarsen=\"K7\" ТН=\"7\" ФИО=\"ИВАНОВ И.И.\""_cp);
  const std::string head = S("SovalUpdate"_cp) + r.Kind + ": " + who;
  const std::string kved = S("КВЕД=\""_cp) + r.Mark + "\"";
  const std::string person = S("КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\""_cp);
  const std::string write = S("Запись по KKarsen=\"K7\" "_cp) + kved;
  std::vector<std::string> out = {p + head + "...", p + S("БД=\""_cp) + r.Base + "\"",
                                  p + S("Удаление по "_cp) + kved + "..."};
  for (const auto& [code, sum] : r.Deleted)
    out.push_back(p + "- " + person + S(" НУК=\" \" НАЧ=\""_cp) + code + S("\" СУМ=\""_cp) + sum + "\" " + kved +
                  S(" удалено"_cp));
  out.push_back(p + S("Удаление по "_cp) + kved + S(" завершено"_cp));
  out.push_back(p + write + "...");
  for (const std::vector<std::string>& w : r.Written)
    out.push_back(p + S("  К=\""_cp) + w[0] + S("\" НУК=\" \" НАЧ=\""_cp) + w[1] + S("\" СУМ=\""_cp) + w[2] + "\"");
  out.push_back(p + write + "=True");
  out.push_back(p + (r.EndsAsItBegan ? head : S("SovalUpdate: "_cp) + who) + S(" завершено"_cp));
  return out;
}

// What `run` answers while another program holds the file at `path`.
inline bool WhileHeld(const std::string& path, const std::function<bool()>& run) {
  TQzBase other;
  other.Assign(path);
  EXPECT_TRUE(other.BaseOpen());
  const bool answer = run();
  other.BaseClose();
  return answer;
}

// A record job whose card is the model `m`, made anew by `fill` each time
// the job shows it, and answered OK.
template <class TJob, class TModel, class TFill>
void CardOfModel(TJob& job, TModel& m, TFill fill) {
  job.ModelOf = [&m](TQzForm*) { return &m; };
  job.OnCardQuiet = [&m, fill = std::move(fill)](int, TQzForm*, bool) {
    fill(m);
    return 1;
  };
}

}  // namespace qztest
