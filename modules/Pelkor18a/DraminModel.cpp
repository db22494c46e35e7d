/*
 * Reads the personnel file into one row per card, keeps the import marks on those rows and hands
 * back the keys of the marked ones. Fill scans the file and counts the service periods that InYear
 * accepts; Toggle, Allow and the mark-all pair then change the marks, and Import turns them into
 * Keys. First, Last and File must be set before Fill. ServiceLines reads the file a second time
 * for one card, since the rows hold counts and not periods.
 */
#include "modules/Pelkor18a/DraminModel.h"

#include <cstdio>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/QzMarks.h"
#include "platform/codepage.h"

namespace {

constexpr int kHeaderCount = 1;
constexpr std::string_view kKey = "К"_cp;
constexpr std::string_view kService = "С1\0С2\0СТ\0СО\0СС\0СС1\0СС2\0ССп\0СД\0СД1\0СД2\0СДс\0СДк\0"_cp;
// Entry i names the field that fills element i of a TPeriod, so the order here must agree with
// kStart, kFinish and the other indexes.
constexpr std::string_view kServiceCodes[13] = {"С1"_cp,  "С2"_cp, "СТ"_cp,  "СО"_cp,  "СС"_cp,  "СС1"_cp, "СС2"_cp,
                                                "ССп"_cp, "СД"_cp, "СД1"_cp, "СД2"_cp, "СДс"_cp, "СДк"_cp};

// Holds if a field from kTer to kVysKod is filled; the loop needs those indexes to be contiguous.
bool Special(const TPeriod& p) {
  for (int i = kTer; i <= kVysKod; ++i)
    if (!p[std::size_t(i)].empty()) return true;
  return false;
}

// The file opened for one pass and closed after it.
class TOpened {
 public:
  explicit TOpened(const std::string& file) {
    base_.Assign(file);
    open_ = base_.Exists() && base_.BaseOpen();
  }
  ~TOpened() {
    if (open_) base_.BaseClose();
  }
  bool Open() const { return open_; }
  TQzBase& Base() { return base_; }

 private:
  TQzBase base_;
  bool open_ = false;
};

}  // namespace

std::string DraminFile(const std::string& pathBestorData, const std::string& year) {
  return pathBestorData + year + "/Main.QzB";
}

std::vector<TPeriod> DraminServiceRows(TQzBFieldList& card) {
  std::vector<TPeriod> rows;
  card.TabDefine(std::string(kService));
  for (bool row = card.TabBind(); row; row = card.TabBindNext()) {
    TPeriod p;
    // Trimming matters: Special and InYear test with empty(), and a field of blanks would pass as
    // filled.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = StrTrim(card.TabGet(kServiceCodes[i], ""));
    rows.push_back(p);
  }
  return rows;
}

// Scans on from the header and stops at the first card whose trimmed key equals key, so key must
// come trimmed, as Fill stores it. The card is left untouched when nothing matches.
bool DraminCardRead(const std::string& file, const std::string& key, TQzBFieldList& card) {
  TOpened f(file);
  if (!f.Open() || !f.Base().RecordGo(kHeaderCount)) return false;
  while (f.Base().RecordNext()) {
    if (!f.Base().RecordRead()) continue;
    if (StrTrim(f.Base().FieldGet(kKey, "")) != key) continue;
    card.FieldsClear();
    card.FieldsCopyFrom(f.Base());
    return true;
  }
  return false;
}

bool TDraminModel::InYear(const TPeriod& p) const {
  const std::string& start = p[kStart];
  const std::string end = p[kFinish].empty() ? Last : p[kFinish];
  // Dates compare as YYYYMMDD text. For 2017, 20161201 to 20170115 passes by the first branch,
  // 20170301 with an empty end by the second, and 20180101 to 20180201 by neither.
  return start <= end && ((start <= First && First <= end) || (First <= start && start <= Last));
}

bool TDraminModel::Open() {
  TQzBase probe;
  probe.Assign(File);
  if (probe.Exists()) return true;
  AskTextCancel("Внимание!"_cp, "\rНет базы данных программы \"Драмин\"!\r"_cp, "Отмена"_cp);
  return false;
}

std::string TDraminModel::Caption(int logLevel) const {
  std::string c = S("Импорт из программ \"Драмин\" и \"Тиралия\" ("_cp) + Year + S(" год.)"_cp);
  if (logLevel > 0) c += S(" - БД:\""_cp) + File + "\"";
  return c;
}

void TDraminModel::Fill() {
  Rows.clear();
  Selected = -1;
  TOpened f(File);
  if (f.Open() && f.Base().RecordGo(kHeaderCount)) {
    TQzBase& b = f.Base();
    while (b.RecordNext()) {
      if (!b.RecordRead()) continue;
      TDraminRow r;
      r.Key = StrTrim(b.FieldGet(kKey, ""));
      if (r.Key.empty()) continue;
      r.Tab = b.FieldGet("ФН"_cp, "");
      r.Name0 = b.FieldGet("ФФ"_cp, "");
      r.Name1 = b.FieldGet("ФИ"_cp, "");
      r.Name2 = b.FieldGet("ФО"_cp, "");
      r.Snils = b.FieldGet("ФПФН"_cp, "");
      for (const TPeriod& p : DraminServiceRows(b)) {
        if (!InYear(p)) continue;
        ++r.Count;
        r.Special = r.Special || Special(p);
      }
      r.SnilsValid = SnilsCheck(r.Snils) == 0;
      // No SNILS or no period in the year leaves the mark empty, which keeps the Select button off
      // until Allow is used; a failed SnilsCheck alone does not.
      if (!r.Snils.empty() && r.Count > 0) r.Mark = "0";
      Rows.push_back(std::move(r));
    }
  }
  if (!Rows.empty()) Selected = 0;
}

int TDraminModel::MarkedCount() const { return qzmarks::Count(Rows); }

TDraminButtons TDraminModel::Buttons() const {
  TDraminButtons b;
  const int marked = MarkedCount();
  const bool row = Selected >= 0 && Selected < int(Rows.size());
  b.Ok = b.DeselectAll = marked > 0;
  // An empty list gives 0 != 0, so the button is off there too.
  b.SelectAll = marked != int(Rows.size());
  b.Colvi = row;
  b.Allow = row && Rows[std::size_t(Selected)].Mark.empty();
  b.Select = row && !Rows[std::size_t(Selected)].Mark.empty();
  b.SelectUnmarks = row && Rows[std::size_t(Selected)].Mark == "1";
  return b;
}

void TDraminModel::Next() {
  if (Selected + 1 < int(Rows.size())) ++Selected;
}

void TDraminModel::Toggle() {
  if (Selected < 0 || Selected >= int(Rows.size())) return;
  if (qzmarks::Toggle(Rows[std::size_t(Selected)].Mark)) Next();
}

void TDraminModel::Allow() {
  if (Selected < 0 || Selected >= int(Rows.size())) return;
  Rows[std::size_t(Selected)].Mark = "1";
  Next();
}

void TDraminModel::MarkAll() { qzmarks::SetAll(Rows, true); }

void TDraminModel::UnmarkAll() { qzmarks::SetAll(Rows, false); }

void TDraminModel::Import() {
  Keys.clear();
  for (const TDraminRow& r : Rows)
    if (r.Mark == "1" && !r.Key.empty()) Keys.push_back(r.Key);
}

std::vector<std::string> TDraminModel::ServiceLines() const {
  std::vector<std::string> lines;
  if (Selected < 0 || Selected >= int(Rows.size())) return lines;
  TQzBFieldList card;
  if (!DraminCardRead(File, Rows[std::size_t(Selected)].Key, card)) return lines;
  int n = 0;
  for (const TPeriod& p : DraminServiceRows(card)) {
    char number[8];
    // The remainder keeps the number to three digits for the buffer: row 1000 shows as 000.
    std::snprintf(number, sizeof number, "%03d", ++n % 1000);
    std::string line = std::string(number) + ": \"" + DateYMDToDMY(p[kStart], "") + "\" - \"" +
                       DateYMDToDMY(p[kFinish], "") + "\"";
    if (Special(p)) line += " Специальный стаж"_cp;
    const std::string end = p[kFinish].empty() ? Last : p[kFinish];
    // Agrees with InYear as long as First is not after Last.
    if (p[kStart] <= end && p[kStart] <= Last && end >= First) line += " СООТВЕТСТВУЕТ ПЕРИОДУ"_cp;
    lines.push_back(line);
  }
  return lines;
}
