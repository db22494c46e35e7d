/*
 * Fills and draws the card list for one working month, and holds the column, command and
 * base-opening helpers around it. A fill runs FillBegin, FillRecord for a record, then FillEnd:
 * the first parses the month's text into Period, the second joins a card to it by person key, the
 * third drops it. Rows keep raw dates and codes, which CellText and CellImage turn into shown text
 * and pictures. CloneSet has to come before a fill, otherwise the cells that depend on the bound
 * module stay blank.
 */
#include "modules/Tiral/CardList.h"

#include <algorithm>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/Tiral/Settings.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace tiral {

namespace ui = plat::ui;

// ---- The month's data set ----

int TPeriodData::Find(std::string_view key) const {
  const auto it = first_.find(std::string(key));
  return it == first_.end() ? -1 : it->second;
}

// All three containers are emptied together, because first_ holds positions in Keys and Values and
// an old position would point past their ends.
void TPeriodData::Clear() {
  Keys.clear();
  for (auto& v : Values) v.clear();
  first_.clear();
}

namespace {

// The pieces of a text after each separator: "|a||b" cut at '|' gives a, "", b.
template <class Visit>
void Pieces(std::string_view text, char separator, Visit visit) {
  // The front character is dropped without being compared, so the caller must pass text that
  // starts with its separator. A trailing separator yields one last empty piece: "|a|" gives a,
  // then "".
  while (!text.empty()) {
    text.remove_prefix(1);
    const std::size_t end = text.find(separator);
    if (!visit(text.substr(0, end))) return;
    if (end == std::string_view::npos) return;
    // The separator found stays at the front for the next turn to drop.
    text.remove_prefix(end);
  }
}

// An entry type: a decimal number, -1 for any other text.
int TypeOf(std::string_view field) {
  // At most four digits keeps n within 9999, so the sum cannot overflow. Leading zeros pass: "003"
  // gives 3.
  if (field.empty() || field.size() > 4) return -1;
  int n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

// Appends to data, so the caller clears it first. With ";,K1,0,19800101,3,643" the records are cut
// at ';' and the fields at ','. Field 0 is the key K1, then type 0 takes 19800101 and type 3 takes
// 643. The pieces are views into text, which must stay unchanged until the walk ends.
void PeriodDataRead(std::string_view text, TPeriodData& data, const std::function<void()>& afterRecord) {
  if (text.empty()) return;
  Pieces(text, text[0], [&](std::string_view record) {
    if (!record.empty()) {
      std::string_view key;
      std::array<std::string_view, kPeriodTypes> values;
      std::array<bool, kPeriodTypes> met{};
      int field = 0, type = -1;
      Pieces(record, record[0], [&](std::string_view f) {
        if (field == 0) {
          key = f;
        } else if (field % 2 == 1) {
          // Odd fields set the type for the even field that follows; a type left without a value
          // at the end stores nothing.
          type = TypeOf(f);
        } else if (type >= 0 && type < kPeriodTypes && !met[std::size_t(type)]) {
          // The type is marked as met even when its value is empty, so an empty first value still
          // wins over a later one.
          met[std::size_t(type)] = true;
          values[std::size_t(type)] = f;
        }
        ++field;
        return true;
      });
      if (!key.empty()) {
        const int index = int(data.Keys.size());
        data.Keys.emplace_back(key);
        // A type not met adds an empty string, which keeps every column as long as Keys and lets
        // one index serve them all.
        for (int t = 0; t < kPeriodTypes; ++t) data.Values[std::size_t(t)].emplace_back(values[std::size_t(t)]);
        // A repeated key still gets its own entry in Keys and Values, but try_emplace keeps the
        // first index, which Find returns.
        data.first_.try_emplace(std::string(key), index);
      }
    }
    if (afterRecord) afterRecord();
    return true;
  });
}

std::string BornShown(std::string_view ymd) { return ymd.empty() ? std::string() : DateYMDToDMYRaw(ymd); }

std::string CitizenshipShown(std::string_view code) {
  if (code.empty()) return {};
  return std::string(TextToInt(code) == 643 ? "Россия"_cp : "Иное"_cp);
}

// ---- The list ----

namespace {

// Continues from kColLead, which is 6, so the closing column is 10 and the data columns are 1 to
// 9.
enum : std::int32_t { kColEmpty = kColLead, kColCodes, kColCitizen, kColDisabled, kColClosing };

}  // namespace

// CloneNo is read here, so it must be set beforehand. A null clone unbinds the record's module.
void TMainView::CloneSet(TTiralItem* clone) {
  clone_ = clone;
  Use->Clone = CloneNo;
  Use->Dramin = clone ? clone->BindDramin : nullptr;
}

std::int32_t TMainView::WorkMonth() const { return Year ? Year->Month : MainJob->MonthIndex; }

ui::StatusBar* TMainView::Status() const {
  auto* form = dynamic_cast<TQzFormMain*>(Form);
  return form ? form->StatusBar : nullptr;
}

void TMainView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  switch (column) {
    case kColMark: mainwindow::MarkImage(CellGetByColumn(kColMark, row), image); break;
    case kColCitizen: image = CellGetByColumn(kColCitizen, row) == "643" ? kImageRussian : kImageForeign; break;
    case kColDisabled:
      if (!CellGetByColumn(kColDisabled, row).empty()) image = kImageDisabled;
      break;
    default: break;
  }
}

void TMainView::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  // The row itself keeps the raw value, since CellImage compares the citizenship code and not its
  // shown name.
  if (column == kColBorn) text = BornShown(CellGetByColumn(kColBorn, row, def));
  else if (column == kColCitizen) text = CitizenshipShown(CellGetByColumn(kColCitizen, row, def));
  else text.clear();
}

void TMainView::FillBegin(TQzBase& record) {
  TQzBVisIt::FillBegin(record);
  const std::string wait("Ожидайте..."_cp);
  MessagePaint(wait);
  if (ui::StatusBar* s = Status()) s->SetSimpleText(wait);
  Period.Clear();
  const int year = clone_ ? TextToInt(clone_->WorkYear) : 0;
  // WorkMonth counts from 0 and the date helpers get a month counted from 1: 0 becomes 1 for
  // January.
  const int month = WorkMonth() + 1;
  const std::string from = DateMonthFirstYMD(year, month, ""), to = DateMonthLastYMD(year, month, "");
  TDllDramin16a* dramin = clone_ ? clone_->BindDramin : nullptr;
  // Period has already been cleared, so without a module FillRecord finds no entry and leaves the
  // month's cells blank.
  if (dramin == nullptr) return;
  const std::string text = dramin->QKDataset2Tiral16Load("", from, to);
  // Messages are handled between records to keep the window alive during a long parse; handlers
  // run from here see Period only partly filled.
  PeriodDataRead(text, Period, [] { ui::App().ProcessMessages(); });
}

void TMainView::FillRecord(TQzBase& record) {
  TQzBVisIt::FillRecord(record);
  // This is the card's own key; the person's key, used for the lookups below, is a separate field.
  ItemCodes->ItemAdd(0, record.FieldGet(kCardKey, ""));
  const std::string k = record.FieldGet(kCardPerson, "");
  TDllDramin16a* dramin = clone_ ? clone_->BindDramin : nullptr;
  auto ask = [&](std::string (TDllDramin16a::*query)(const std::string&, const std::string&)) {
    return dramin ? (dramin->*query)(k, "") : std::string();
  };
  CellAdd(kColMark, mainwindow::RecordMark(record));
  CellAdd(kColPerson, k);
  CellAdd(kColTab, ask(&TDllDramin16a::FindTNOfK));
  CellAdd(kColName,
          StrTrim(ask(&TDllDramin16a::FindNameOfK) + " " +
                  StrTrim(ask(&TDllDramin16a::FindName1OfK) + " " + StrTrim(ask(&TDllDramin16a::FindName2OfK)))));
  CellAdd(kColTariff, record.FieldGet(kCardTariff, ""));
  // One lookup serves all the month's values of the row; -1 turns each of them into an empty
  // string.
  const int p = Period.Find(k);
  auto value = [&](TPeriodType t) { return p < 0 ? std::string() : Period.Values[std::size_t(t)][std::size_t(p)]; };
  CellAdd(kColBorn, value(kPeriodBorn));
  CellAdd(kColEmpty, "");
  CellAdd(kColCodes, TDllDramin16a::KeyListOfDataset("+", value(kPeriodCodes)));
  CellAdd(kColCitizen, value(kPeriodCitizenship));
  // Only the presence of a value is kept, as "1", which is what CellImage tests for its picture.
  CellAdd(kColDisabled, value(kPeriodDisability).empty() ? std::string() : std::string("1"));
  RowAdd();
}

void TMainView::FillEnd(TQzBase& record) {
  Period.Clear();
  MessagePaint("");
  if (ui::StatusBar* s = Status()) s->SetSimpleText("");
  TQzBVisIt::FillEnd(record);
}

// Needs at least closing - 1 entries in data and an update already begun by the caller, which the
// last line ends.
void CardColumnsBuild(TQzColLi& list, const std::vector<TQzColLiItem>& data, std::int32_t closing,
                      std::initializer_list<std::int32_t> keepText) {
  // built back to front: the closing column, the data columns, the status column
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = closing, .WidthKind = kColWidthFixed, .Width = 10});
  for (std::int32_t i = closing - 1; i >= 1; --i) {
    // Column i lies at data[i - 1], as the status column 0 is not in data. With closing 10 the
    // loop runs from data[8] down to data[0].
    TQzColLiItem c = data[std::size_t(i - 1)];
    c.Number = i;
    c.CaptionAlign = kColAlignCenter;
    // A mode set by the caller stays, such as the cell text mode of the person's key column.
    if (c.ValueMode == kColKeepNone)
      c.ValueMode = std::find(keepText.begin(), keepText.end(), i) != keepText.end() ? kColKeepCellText : kColKeepShown;
    if (c.SortMode != QzColLiSort::None) {
      c.SortImageUp = mainwindow::kImageUp;
      c.SortImageDown = mainwindow::kImageDown;
      c.SortImagePos = kColImageRight;
    }
    // Links to the column on the right, made in the turn before; this is why the chain grows from
    // the back.
    c.Next = chain;
    chain = TQzColLi::ColumnAdd(c);
  }
  list.Columns->Next = mainwindow::StatusColumnAdd(chain);
  list.ColumnsBuild();
  list.Sort();
  list.ColumnsFit();
  list.EndUpdate();
}

// Returns with the update still open, so the caller has to finish with CardColumnsBuild.
std::vector<TQzColLiItem> CardLeadColumns(TQzColLi& list, std::int32_t nameShare, std::string_view bornSample,
                                          std::int32_t footerAlign) {
  list.MessagePaint(S("Ожидайте..."_cp));
  list.BeginUpdate();
  list.ColumnsClear();
  using mainwindow::SortedColumn;
  std::vector<TQzColLiItem> data = {
      {.WidthKind = kColWidthFixed, .Width = 0, .ValueMode = kColKeepCellText},
      SortedColumn("Таб.N"_cp, kColWidthShareMin, 10, " 000 ", QzColLiValue::Integer, kColAlignLeft),
      SortedColumn("Фамилия И.О."_cp, kColWidthShareMin, nameShare, std::string(20, "Ш"_cp[0]), QzColLiValue::Text,
                   kColAlignLeft),
      SortedColumn("Код"_cp, kColWidthText, 0, " Код "_cp, QzColLiValue::Text, kColAlignCenter),
      SortedColumn("Дата рождения"_cp, kColWidthText, 0, bornSample, QzColLiValue::Text, kColAlignCenter),
  };
  // Indexes are one less than column numbers: kColTab is 2, so its entry is data[1].
  data[kColTab - 1].FooterMode = kColFooterCount;
  data[kColTab - 1].FooterAlign = footerAlign;
  return data;
}

void TMainView::ColumnsDefine() {
  using mainwindow::SortedColumn;
  // columns 1 to 9 in their order; 1 and 6 of no width
  std::vector<TQzColLiItem> data = CardLeadColumns(*this, 70, "Дата рождения"_cp, kColAlignLeft);
  // The columns from kColLead on are appended in enum order, because CardColumnsBuild numbers them
  // by position.
  data.push_back(SortedColumn("", kColWidthFixed, 0, "", QzColLiValue::Text, kColAlignLeft));
  data.push_back(SortedColumn("Код взносов"_cp, kColWidthShareMin, 5, " ШШШШ "_cp, QzColLiValue::Text, kColAlignLeft));
  data.push_back(
      SortedColumn("Гражданство"_cp, kColWidthShareMin, 5, "Гражданство"_cp, QzColLiValue::Text, kColAlignCenter));
  data.push_back(SortedColumn("Инвалид."_cp, kColWidthShareMin, 5, " +Ш+ "_cp, QzColLiValue::Text, kColAlignCenter));
  data[kColCitizen - 1].CellImagePos = kColImageBefore;
  // The listed columns keep their raw cell text because CellText or CellImage reads it back.
  CardColumnsBuild(*this, data, kColClosing, {kColBorn, kColCitizen, kColDisabled});
}

void TMainView::CardCreate(int, TQzForm*& card) {
  // freed by CardFree, whoever else may hold it
  auto* form = new TFormMainJob(nullptr);
  form->CloneNo = CloneNo;
  // The two months can differ: WorkMonth takes the year parameters' month when Year is set, not
  // the job's.
  form->Setup(clone_, MainJob->MonthIndex, WorkMonth());
  card = form;
}

// ---- Changes of cards only in whole bases ----

bool TCardCommandList::BasesWhole(int* kind, std::string& code, std::int32_t& fileError) {
  // The outputs are reset before the check, so a refused command reports no record. Add passes
  // null, as its kind is an input only.
  if (kind) *kind = -1;
  code.clear();
  fileError = -1;
  const TQzHeadVarItem* clone = BasesClone();
  // Without a clone or a year folder there is nothing to look at, and the command goes ahead.
  if (clone == nullptr || clone->PathYear.empty() || ImportBasesWhole(clone->PathYear)) return true;
  // The stamp is cleared before DoTimer so that the list is read again.
  if (TQzBUse* use = BasesUse()) use->Stamp.Clear();
  DoTimer();
  return false;
}

bool TCardCommandList::Add(int kind, std::string& code, std::int32_t& fileError) {
  return BasesWhole(nullptr, code, fileError) && TCommandList::Add(kind, code, fileError);
}
bool TCardCommandList::Edit(int& kind, std::string& code, std::int32_t& fileError) {
  return BasesWhole(&kind, code, fileError) && TCommandList::Edit(kind, code, fileError);
}
bool TCardCommandList::Delete(int& kind, std::string& code, std::int32_t& fileError) {
  return BasesWhole(&kind, code, fileError) && TCommandList::Delete(kind, code, fileError);
}

const TQzHeadVarItem* TMainView::BasesClone() const { return clone_; }

bool YearCardBaseOpen(const std::function<bool()>& names, const std::string& pathYear, TQzBUse& cards,
                      const std::string& cardFile, TQzBUse* payments, const std::string& paymentsFile) {
  // Runs first because the path and file names are references that this call may fill in.
  if (!names()) return false;
  // an import of the year that did not finish: told, its bases put back
  ImportMarkCheck(pathYear, false);
  if (payments) {
    payments->SetFileName(paymentsFile);
    payments->IndexUse = true;
  }
  // Set after the import check, which may put the base files back.
  cards.SetFileName(cardFile);
  cards.IndexUse = true;
  // Only the card base is prepared; the payments record just gets its file name and index flag.
  return cards.BasePrepare(true, true, true);
}

}  // namespace tiral
