/*
 * Books a sickness period into the service rows of a person's cards, or reverses such a booking.
 * Dates are first turned into YYYYMMDD text, so that plain string comparison puts them in order.
 * Writing walks a card's rows twice: the first pass only picks the mode or refuses, the second
 * changes rows. The mode goes back to the caller, who must hand the same one to the removal,
 * because it decides which rows are restored and which deleted. The toggle keeps the written flag
 * and the mode in step.
 */
#include "modules/Brenik/Bestor.h"

#include <functional>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/Rewrite.h"
#include "modules/common/formats/PersonnelMain.h"

namespace brenik {

namespace {

constexpr std::string_view kFirst = "С1"_cp, kLast = "С2"_cp, kBreak = "ССп"_cp;
// The codes a new row copies from the period it splits.
constexpr std::string_view kAttributes[] = {"СТ"_cp, "СО"_cp,  "СС"_cp,  "СС1"_cp, "СС2"_cp,
                                            "СД"_cp, "СД1"_cp, "СД2"_cp, "СДс"_cp, "СДк"_cp};
using TAttributes = std::vector<std::string>;

void Say(std::string_view title, std::string_view text) { MsgTextOK(title, text, "Продолжить"_cp); }

// Each code is followed by a zero byte, the last one too, so the result must be passed on as a
// std::string and not as a C string, which would end after the first code.
std::string ServiceCodes() {
  std::string codes;
  for (std::string_view c : vantor::rows::kService) (codes += c) += '\0';
  return codes;
}

// A missing field and a blank one both read as empty text, and an empty last date is what marks a
// period as open.
std::string Cell(TQzBase& b, std::string_view code) { return StrTrim(b.TabGet(code, "")); }

// The values stand in the order of kAttributes, and RowAdd relies on that order when it writes
// them back by index.
TAttributes Attributes(TQzBase& b) {
  TAttributes a;
  for (std::string_view c : kAttributes) a.push_back(Cell(b, c));
  return a;
}

// A new row, field by field in the file's order of the group's first codes.
void RowAdd(TQzBase& b, const std::string& first, const std::string& last, std::string_view kind,
            const TAttributes& a) {
  b.FieldAdd(kFirst, first);
  b.FieldAdd(kLast, last);
  b.FieldAdd(kBreak, kind);
  // Missing attributes are written as empty fields, which is how mode "4" adds its row with an
  // empty list.
  for (std::size_t i = 0; i < std::size(kAttributes); ++i) b.FieldAdd(kAttributes[i], i < a.size() ? a[i] : "");
}

// The period's dates as YYYYMMDD; false when nothing may be done with them
// (the message shown where they are wrong).
bool PeriodDates(const TBestorPeriod& p, std::string& s, std::string& e) {
  s = DateDMYToYMD(StrTrim(p.Start), "");
  e = DateDMYToYMD(StrTrim(p.End), "");
  // an end before the start would be written as an inverted period
  if (s.empty() || e.empty() || (e < s && e.substr(0, 4) == s.substr(0, 4))) {
    Say("Ошибка!"_cp, "\rДаты больничного заполнены неправильно!\r"_cp);
    return false;
  }
  // Only the years are compared here, the order within one year having been checked above. A
  // sickness from 28.12.2010 to 10.01.2011 passes, as "2011" is not less than "2010".
  return e.substr(0, 4) >= s.substr(0, 4);
}

}  // namespace

std::string BestorFileOf(const std::string& dataFolder, std::string_view year) {
  return dataFolder + "..\\..\\Bestor\\Data\\" + std::string(year) + "\\Main.QzB";
}

std::string_view BestorKind(int reason) {
  if (reason == 3) return "ДЕКРЕТ"_cp;
  if (reason == 4) return "ДЕТИ"_cp;
  return "ВРНЕТРУД"_cp;
}

bool BestorWrite(const TBestorPeriod& p, std::string& kad) {
  std::string s, e;
  if (!PeriodDates(p, s, e)) return false;
  // The neighbouring days join the rows without a gap: a sickness from 20100310 to 20100320 gives
  // 20100309 and 20100321.
  const std::string before = DateSubDaysYMD(s, 1, ""), after = DateAddDaysYMD(e, 1, "");
  const std::string_view kind = BestorKind(p.Reason);
  std::string mode;
  bool ok = true, any = false, posted = true;
  const bool opened = RecordsRewrite(
      BestorFileOf(p.DataFolder, s.substr(0, 4)), StrTrim(p.Kod), any, posted, [&](TQzBase& b) {
        b.TabDefine(ServiceCodes());
        int rows = 0;
        bool adjacent = false;
        for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
          ++rows;
          const std::string a = Cell(b, kFirst), z = Cell(b, kLast);
          // An open period that begins after the sickness does not count as open here, since the
          // sickness cannot be cut out of it.
          const bool open = z.empty() && (a < s || a == s);
          if (open) {
            // A "4" set by an earlier closed row may still be replaced, because an open period
            // takes precedence; a second open one is refused.
            if (!mode.empty() && mode != "4") {
              Say("Ошибка заполнения ПО \"ДРАМИН\""_cp, "\rВ записях о стаже две незакрытые даты!\r"_cp);
              ok = false;
              return false;
            }
            mode = a < s ? "1" : "2";
            continue;
          }
          if (z == before) adjacent = true;
          // The limit is strict. For a sickness from 20100310, a period ended 20100215 gives
          // 20100317 and is accepted, while one ended 20100208 gives 20100310 itself and is not.
          if (a < s && z < s && DateAddDaysYMD(z, 30, "") > s && mode.empty()) mode = "4";
        }
        if (mode.empty()) {
          Say("Ошибка!"_cp, "\rНе определен принцип записи в ДРАМИН!\r"_cp);
          Say("Ошибка!"_cp, rows == 0 ? "\rНет записей о стаже!\r"_cp : "\rНекорректные записи в ДРАМИНЕ!\r"_cp);
          ok = false;
          return false;
        }
        // The open row will become the sickness itself, so the service before it has to reach up
        // to the day before.
        if (mode == "2" && !adjacent) {
          Say("Ошибка!"_cp, "\rЕсть разрыв в стаже!\r"_cp);
          ok = false;
          return false;
        }
        // The second pass leaves the loop after its first change, so the rows it has just added
        // are not examined in their turn.
        for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
          const std::string a = Cell(b, kFirst), z = Cell(b, kLast);
          if (mode == "1" && a < s && z.empty()) {
            // The attributes are copied while the open row is still the bound one; the period
            // after the sickness continues with the same values.
            const TAttributes kept = Attributes(b);
            b.TabSet(kLast, before);
            RowAdd(b, s, e, kind, kept);
            RowAdd(b, after, "", "", kept);
            break;
          }
          if (mode == "2" && a == s && z.empty()) {
            const TAttributes kept = Attributes(b);
            // The first date is left alone, as in this mode it already equals the start of the
            // sickness.
            b.TabSet(kLast, e);
            b.TabSet(kBreak, kind);
            RowAdd(b, after, "", "", kept);
            break;
          }
          if (mode == "4") {
            RowAdd(b, s, e, kind, {});
            break;
          }
        }
        return true;
      });
  if (!opened) return false;
  // a person without a card has nothing to take the period
  if (!any) {
    Say("Ошибка!"_cp, "\rНе определен принцип записи в ДРАМИН!\r"_cp);
    Say("Ошибка!"_cp, "\rНет записей о стаже!\r"_cp);
    return false;
  }
  if (!ok || !posted) return false;
  // The caller's mode is set only after full success, so a failed write leaves it as it was.
  kad = mode;
  return true;
}

bool BestorRemove(const TBestorPeriod& p, const std::string& kad) {
  std::string s, e;
  if (!PeriodDates(p, s, e)) return false;
  const std::string before = DateSubDaysYMD(s, 1, ""), after = DateAddDaysYMD(e, 1, "");
  bool freed = false, any = false, posted = true;
  const bool opened = RecordsRewrite(
      BestorFileOf(p.DataFolder, s.substr(0, 4)), StrTrim(p.Kod), any, posted, [&](TQzBase& b) {
        b.TabDefine(ServiceCodes());
        // Mode "4" added no row after the sickness, so there is none to look for.
        bool found = kad == "4";
        std::string rest;
        if (!found)
          for (bool row = b.TabBind(); row; row = b.TabBindNext())
            if (Cell(b, kFirst) == after) {
              found = true;
              // The end of the following period is empty while that period is still open, but it
              // may have been closed since. The restored row takes it over, so a later closing
              // date survives the removal.
              rest = Cell(b, kLast);
              break;
            }
        if (!found) {
          Say("Ошибка!"_cp, "\rНет записи стажа до больничного!\r"_cp);
          return false;
        }
        // From here the removal counts as done, even if the steps below only partly match and end
        // in the warning.
        freed = true;
        // the first row that `match` takes deleted; false when none does
        auto deleteFirst = [&](auto match) {
          // Returns straight after a deletion instead of walking on, so a repeated call starts
          // again from a fresh bind.
          for (bool row = b.TabBind(); row; row = b.TabBindNext())
            if (match(Cell(b, kFirst), Cell(b, kLast))) {
              b.TabRowDelete();
              return true;
            }
          return false;
        };
        auto sickness = [&](const std::string& a, const std::string& z) { return a == s && z == e; };
        auto following = [&](const std::string& a, const std::string&) { return a == after; };
        // From here a found that is still true means that the rows did not match the mode exactly;
        // each branch clears it once its expected number of steps is reached.
        if (kad == "4") {
          if (deleteFirst(sickness)) found = false;
        } else if (kad == "2") {
          // Two steps are expected: the sickness row becomes the plain period again, and one
          // following row goes. A second following row is deleted too, but makes three steps and
          // so brings the warning.
          int steps = 0;
          for (bool row = b.TabBind(); row; row = b.TabBindNext())
            if (sickness(Cell(b, kFirst), Cell(b, kLast))) {
              b.TabSet(kLast, rest);
              b.TabSet(kBreak, "");
              ++steps;
            }
          while (deleteFirst(following)) ++steps;
          if (steps == 2) found = false;
        } else if (kad == "1") {
          // Three steps are expected: the earlier period gets its end back, then the sickness and
          // the following row go. With the dates above, the row ending 20100309 takes the end of
          // the row that began 20100321.
          int steps = 0;
          for (bool row = b.TabBind(); row; row = b.TabBindNext())
            if (Cell(b, kLast) == before) {
              b.TabSet(kLast, rest);
              ++steps;
              break;
            }
          if (deleteFirst(sickness)) ++steps;
          if (deleteFirst(following)) ++steps;
          if (steps == 3) found = false;
        }
        if (found) Say("Предупреждение!"_cp, "\rПроверьте корректность записи стажа в ДРАМИНЕ!\r"_cp);
        return true;
      });
  return opened && freed;
}

void BestorToggle(const TBestorPeriod& period, bool& written, std::string& kad) {
  if (!written) {
    std::string mode;
    if (!BestorWrite(period, mode)) return;
    kad = mode;
    written = true;
  } else if (BestorRemove(period, kad)) {
    kad.clear();
    written = false;
  }
}

}  // namespace brenik
