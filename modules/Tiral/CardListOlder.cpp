/*
 * Fills and draws the card list over the older module binding, with its own job, record and mode
 * rules. Unlike the newer list it loads no month data ahead: FillRecord asks the module for each
 * cell by person key while the row is made. CloneSet hands the clone to the list, the job and the
 * record, so it has to run before a fill, with CloneNo already set. ChooseMode decides whether
 * cards can be chosen or changed, and the inherited commands also check that the bases are whole.
 */
#include "modules/Tiral/CardListOlder.h"

#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardList.h"
#include "platform/codepage.h"

namespace tiral::older {

namespace ui = plat::ui;

// Without a clone a null module is passed on to CodeName; the next method differs only in the
// module it asks.
std::string TMainJob::ExemptName(const std::string& code) const {
  return CodeName(Clone ? Clone->DllTarlo : nullptr, code);
}

std::string TMainJob::TravmExemptName(const std::string& code) const {
  return CodeName(Clone ? Clone->DllTarloTrfss : nullptr, code);
}

// Joins from the back and trims at each step, so a missing part leaves no double space: "A", "",
// "C" gives "A C", and three empty parts give "".
std::string PersonName(std::string_view surname, std::string_view first, std::string_view patronymic) {
  const std::string p = StrTrim(std::string(patronymic));
  const std::string f = StrTrim(std::string(first) + " " + p);
  return StrTrim(std::string(surname) + " " + f);
}

TMainView::TMainView(ui::Panel* panel)
    : TCardCommandList(panel, false), Use(std::make_unique<TMainUse>()), MainJob(std::make_unique<TMainJob>()) {
  // The job holds plain pointers to the record and to this list; ownership of job and record stays
  // with the list.
  MainJob->Use = Use.get();
  MainJob->VisIt = this;
  Job = MainJob.get();
}

TMainView::~TMainView() {
  // Job is cleared first so that the base destructor, which runs later, does not see a freed job.
  // The job then goes before the record it points to.
  Job = nullptr;
  MainJob.reset();
  Use.reset();
}

// The job needs the clone too, for its exemption names. A null clone is allowed and leaves the
// record without a module.
void TMainView::CloneSet(THeadVarItem* clone) {
  clone_ = clone;
  MainJob->Clone = clone;
  MainJob->CloneNo = CloneNo;
  Use->Clone = CloneNo;
  Use->DllDramin = clone ? clone->DllDramin : nullptr;
}

void TMainView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  if (column == kColMark) {
    mainwindow::MarkImage(CellGetByColumn(kColMark, row), image);
  } else if (column == kColResident) {
    const std::string value = CellGetByColumn(kColResident, row);
    // Any other value keeps the picture the base class chose.
    if (value == "1") image = kImagePlus;
    else if (value == "2") image = kImageMinus;
  }
}

void TMainView::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  // Cleared up front, so the other columns and an empty birth date return an empty text.
  text.clear();
  if (column != kColBorn) return;
  const std::string stored = CellGetByColumn(kColBorn, row, def);
  if (!stored.empty()) text = DateYMDToDMYRaw(stored);
}

void TMainView::ListBoxDblClick(ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  FileOK();
}

void TMainView::FillRecord(TQzBase& record) {
  TQzBVisIt::FillRecord(record);
  ItemCodes->ItemAdd(0, record.FieldGet(kCardKey, ""));
  const std::string k = record.FieldGet(kCardPerson, "");
  TDllDramin08a* dramin = clone_ ? clone_->DllDramin : nullptr;
  // With no module, an unloaded one or an empty person key, no query is made and the cells stay
  // blank, while the row is still added.
  const bool asked = dramin != nullptr && !dramin->Unloaded() && !k.empty();
  // Takes the query as a member pointer, so that one guard covers all the lookups by person key.
  auto ask = [&](std::string (TDllDramin08a::*query)(const std::string&, const std::string&)) {
    return asked ? (dramin->*query)(k, "") : std::string();
  };
  auto field = [&](const std::string& code) { return asked ? dramin->FindValueOfKField(k, code, "") : std::string(); };
  CellAdd(kColMark, mainwindow::RecordMark(record));
  CellAdd(kColPerson, k);
  CellAdd(kColTab, ask(&TDllDramin08a::FindTNOfK));
  const std::string surname = ask(&TDllDramin08a::FindNameOfK);
  const std::string first = ask(&TDllDramin08a::FindName1OfK);
  const std::string patronymic = ask(&TDllDramin08a::FindName2OfK);
  CellAdd(kColName, PersonName(surname, first, patronymic));
  CellAdd(kColTariff, record.FieldGet(kCardTariff, ""));
  // Stored as the module gives it; CellText converts it for display.
  CellAdd(kColBorn, ask(&TDllDramin08a::FindBornYMDOfK));
  CellAdd(kColCategory, field(std::string("ПКат"_cp)));
  CellAdd(kColResident, field(std::string("ФС"_cp)));
  RowAdd();
}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  // CardColumnsBuild at the end closes this update, so no path may leave the method before it.
  BeginUpdate();
  ColumnsClear();
  using mainwindow::SortedColumn;
  std::string twenty;
  // Appends the whole converted letter, so the sample does not depend on how many bytes it takes.
  for (int i = 0; i < 20; ++i) twenty += "Ш"_cp;
  // columns 1 to 7 in their order; 1 of no width
  std::vector<TQzColLiItem> data = {
      {.WidthKind = kColWidthFixed, .Width = 0, .ValueMode = kColKeepCellText},
      SortedColumn("Таб.N"_cp, kColWidthShareMin, 10, " 000 ", QzColLiValue::Integer, kColAlignLeft),
      SortedColumn("Фамилия И.О."_cp, kColWidthShareMin, 75, twenty, QzColLiValue::Text, kColAlignLeft),
      SortedColumn("Код"_cp, kColWidthText, 0, " Код "_cp, QzColLiValue::Text, kColAlignCenter),
      SortedColumn("Дата рождения"_cp, kColWidthText, 0, " Дата рождения "_cp, QzColLiValue::Text, kColAlignCenter),
      SortedColumn("Категория"_cp, kColWidthShareMin, 10, " Категория "_cp, QzColLiValue::Text, kColAlignLeft),
      SortedColumn("Резидент"_cp, kColWidthShareMin, 5, "Резидент"_cp, QzColLiValue::Text, kColAlignCenter),
  };
  // The status column 0 is not in data, so column n is data[n - 1].
  data[kColTab - 1].FooterMode = kColFooterCount;
  data[kColTab - 1].FooterAlign = kColAlignRight;
  // a header click turns a column's ascending sort on and off; tab number
  // and name are on from the start
  for (TQzColLiItem& c : data)
    if (c.SortMode != QzColLiSort::None) c.SortMode = QzColLiSort::AscendingOrOff;
  data[kColTab - 1].SortDir = QzColLiDir::Ascending;
  data[kColName - 1].SortDir = QzColLiDir::Ascending;
  // Birth date and residence keep their raw cell text because CellText and CellImage read it back;
  // the category column keeps what it shows.
  CardColumnsBuild(*this, data, kColClosing, {kColBorn, kColResident});
}

// Choosing and changing exclude each other through ChooseMode, and the base class can still refuse
// what the mode permits.
bool TMainView::ChooseAllowed(int kind) { return ChooseMode && TQzBVisIt::ChooseAllowed(kind); }
bool TMainView::AddAllowed(int kind) { return !ChooseMode && TQzBVisIt::AddAllowed(kind); }
bool TMainView::EditAllowed(int kind) { return !ChooseMode && TQzBVisIt::EditAllowed(kind); }
bool TMainView::DeleteAllowed(int kind) { return !ChooseMode && TQzBVisIt::DeleteAllowed(kind); }
bool TMainView::UnlockAllowed(int kind) { return !ChooseMode && CloneNo == 0 && TQzBVisIt::UnlockAllowed(kind); }

void TMainView::CardCreate(int kind, TQzForm*& card) {
  // CardMaker may be unset or may return null; in both cases card is null and no form is set up.
  card = CardMaker ? CardMaker(kind) : nullptr;
  if (card == nullptr) return;
  card->CloneNo = CloneNo;
  // A form of another type gets only its CloneNo.
  if (auto* f = dynamic_cast<TFormMainJob*>(card)) f->Setup(clone_, MainJob->MonthIndex, WorkYear);
}

void TMainView::CardFree(int, TQzForm*& card) {
  delete card;
  // Cleared so the caller is not left holding a freed form.
  card = nullptr;
}

void TMainView::Note(int kind, const std::string& code) {
  if (!Form) return;
  Form->RowIndex = kind;
  Form->RowKey = code;
}

// A null clone makes the check for whole bases pass without looking at a folder.
const TQzHeadVarItem* TMainView::BasesClone() const { return clone_; }

}  // namespace tiral::older
