/*
 * Fills one clone's card list by joining each card record with what the clone's personnel module
 * answers about the person. CloneSet comes first, since the rows are asked through the clone it
 * stores. FillRecord puts raw values in the cells, and CellText and CellImage turn them into dates
 * and pictures, so a cell must keep its raw form. CardCreate passes the same clone on to the card
 * editor.
 */
#include "modules/Tiral/OlderCardList.h"

#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardList.h"
#include "platform/codepage.h"

namespace tiral::older {

namespace ui = plat::ui;

std::string TMainJob::ExemptName(const std::string& code) const {
  return CodeName(Clone ? Clone->DllTarlo : nullptr, code);
}

std::string TMainJob::TravmExemptName(const std::string& code) const {
  return CodeName(Clone ? Clone->DllTarloTrfss : nullptr, code);
}

std::string PersonName(std::string_view surname, std::string_view first, std::string_view patronymic) {
  const std::string p = StrTrim(std::string(patronymic));
  // With surname "A", no first name and patronymic "B", the inner join gives " B", trimmed to "B",
  // and the outer one "A B".
  const std::string f = StrTrim(std::string(first) + " " + p);
  return StrTrim(std::string(surname) + " " + f);
}

void TMainView::CloneSet(THeadVarItem* clone) {
  // CloneNo is read here, not set, so it must already hold the clone's number. Use keeps the
  // personnel binding of this moment, while FillRecord reads it from the clone anew, so a changed
  // binding needs another call.
  clone_ = clone;
  MainJob->Clone = clone;
  MainJob->CloneNo = CloneNo;
  Use->Clone = CloneNo;
  Use->DllDramin = clone ? clone->DllDramin : nullptr;
}

void TMainView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  // The inherited picture stays for whatever is not handled below, such as a residency that is
  // neither "1" nor "2".
  TQzBVisIt::CellImage(column, row, image);
  if (column == kColMark) {
    mainwindow::MarkImage(CellGetByColumn(kColMark, row), image);
  } else if (column == kColResident) {
    const std::string value = CellGetByColumn(kColResident, row);
    if (value == "1") image = kImagePlus;
    else if (value == "2") image = kImageMinus;
  }
}

void TMainView::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  text.clear();
  if (column != kColBorn) return;
  const std::string stored = CellGetByColumn(kColBorn, row, def);
  if (!stored.empty()) text = DateYMDToDMYRaw(stored);
}

void TMainView::FillRecord(TQzBase& record) {
  TQzBVisIt::FillRecord(record);
  ItemCodes->ItemAdd(0, record.FieldGet(kCardKey, ""));
  const std::string k = record.FieldGet(kCardPerson, "");
  TDllDramin08a* dramin = clone_ ? clone_->DllDramin : nullptr;
  // With no binding, an unloaded module or a card without a person nothing is asked; the row is
  // still added, with empty texts in those cells.
  const bool asked = dramin != nullptr && !dramin->Unloaded() && !k.empty();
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
  CellAdd(kColBorn, ask(&TDllDramin08a::FindBornYMDOfK));
  CellAdd(kColCategory, field(std::string("ПКат"_cp)));
  CellAdd(kColResident, field(std::string("ФС"_cp)));
  RowAdd();
}

void TMainView::ColumnsDefine() {
  using mainwindow::SortedColumn;
  // columns 1 to 7 in their order; 1 of no width
  std::vector<TQzColLiItem> data = CardLeadColumns(*this, 75, " Дата рождения "_cp, kColAlignRight);
  data.push_back(
      SortedColumn("Категория"_cp, kColWidthShareMin, 10, " Категория "_cp, QzColLiValue::Text, kColAlignLeft));
  data.push_back(SortedColumn("Резидент"_cp, kColWidthShareMin, 5, "Резидент"_cp, QzColLiValue::Text, kColAlignCenter));
  // a header click turns a column's ascending sort on and off; tab number
  // and name are on from the start
  for (TQzColLiItem& c : data)
    if (c.SortMode != QzColLiSort::None) c.SortMode = QzColLiSort::AscendingOrOff;
  // Columns count from 1 and the vector from 0, hence the minus 1. The two columns pushed above
  // must keep the order of kColCategory and kColResident.
  data[kColTab - 1].SortDir = QzColLiDir::Ascending;
  data[kColName - 1].SortDir = QzColLiDir::Ascending;
  CardColumnsBuild(*this, data, kColClosing, {kColBorn, kColResident});
}

void TMainView::CardCreate(int kind, TQzForm*& card) {
  // card becomes null when there is no maker or no form for the kind. A form other than the card
  // editor gets just the clone number.
  card = CardMaker ? CardMaker(kind) : nullptr;
  if (card == nullptr) return;
  card->CloneNo = CloneNo;
  if (auto* f = dynamic_cast<TFormMainJob*>(card)) f->Setup(clone_, MainJob->MonthIndex, WorkYear);
}

const TQzHeadVarItem* TMainView::BasesClone() const { return clone_; }

}  // namespace tiral::older
