#pragma once
// What the card editor (TFormVantorCard) shows of one personnel card, apart
// from its widgets: the values of its nine pages as texts, the six period
// lists, the exchanges with a card record, the texts worked out from them
// (info labels, code displays, address lines), and the commands of its
// buttons. The window binds its controls to a TCardEditor; the tests drive
// the editor alone.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/bindings/DllKimsa08a.h"

class TQzBase;
struct TDraminItem;

namespace vantor {

using TRow = std::vector<std::string>;

// The six period lists, each row its values in this order:
//   service  С1 С2 СТ СО СС СС1 СС2 ССп СД СД1 СД2 СДс СДк
//   inv      иН иД иГ иДН иДК
//   category ПК1 ПК2 ПКа (hidden in the editor)
//   status   ФС1 ФС2 ФСк
//   tiralv   фВ1 фВ2 фВк фВп фВм фВс
//   notice   УВЕт УВЕф УВЕн УВЕд
enum TListIndex { kListService, kListInv, kListCategory, kListStatus, kListTiralv, kListNotice, kListCount };

struct TRows {
  std::vector<TRow> Rows;  // in display order
  int Selected = -1;       // -1: none
};

// The card as the editor holds it. Dates of the edits are DD.MM.YYYY texts;
// dates of the rows YYYYMMDD.
struct TCardValues {
  std::string Code;  // EditCode
  std::string Number, Surname, Name, Patronymic;
  std::array<std::string, 3> Fns, Pfr;  // the names for the tax office and the pension fund
  std::string Inn, Pfn;
  int Sex = 0;  // ComboBoxSex: 0 "Мужской", 1 "Женский"
  std::string BirthDate;
  std::string DocCode, DocSeries, DocNumber, DocDate, DocGive;
  int Status = 0;  // ComboBoxStatus: 0 "Резидент", 1 "Нерезидент"
  std::string StatusDoc, Citizen;
  TAddressTexts AddressRus{}, AddressFact{};
  std::string Residence, AddressOther, InnOther;
  std::string InvNum, InvDate, InvGrp, InvDate1, InvDate2;
  std::string Tel, Category;
  std::string BornCountry, BornRegion, BornDistrict, BornTown;
  std::string JobName, JobDate;
  int SpecialNL = 0;  // ComboBoxSpecialNL
  std::array<TRows, kListCount> Lists;
  // The displays that the reference modules give.
  std::string DocShown, CitizenShown, ResidenceShown, AddressRusShown, AddressFactShown, CategoryShown;
};

// Record dates to the edit: YYYYMMDD shown DD.MM.YYYY; another length
// nothing; eight characters that are no date rearranged unchecked.
std::string DateIn(const std::string& ymd);
// The edit's date to the record: a date as YYYYMMDD; a text not ten long
// nothing; ten characters that are no date rearranged unchecked.
std::string DateOut(const std::string& dmy);

// The record into the values, in the editor's load order (displays not yet).
void CardLoad(TQzBase& record, TCardValues& v, const std::string& code);
// The values into the record, in the editor's store order (К and the groups
// are the job's). Every text trimmed; an empty single field removed.
void CardStore(const TCardValues& v, TQzBase& record);

// ---- Texts of the labels and displays ----
std::string InnInfo(const std::string& inn);
std::string PfnInfo(const std::string& pfn);
std::string DocNumInfo(const std::string& series, const std::string& number);
std::string LengthInfo(const std::string& text);
// The address line of the 21 texts: country, index, region, district, city,
// settlement and street each with its abbreviation, house, building, flat.
std::string AddressLine(const TAddressTexts& address);
// The sex the patronymic's ending selects, or current for another ending.
int SexOfPatronymic(const std::string& patronymic, int current);
// The citizenship is foreign (not empty, not "643"): the foreign INN counts.
bool CitizenForeign(const std::string& citizen);

// How a row editor is asked: the list, the values in and out, and whether a
// row is added; true when the user saved. The module's editors are the
// period dialogs and the length-of-service module.
using TRowEditor = std::function<bool(int list, TRow& values, bool adding)>;

class TCardEditor {
 public:
  explicit TCardEditor(TDraminItem* item = nullptr);

  TCardValues V;
  TDraminItem* Item;  // the clone: year, folders, record class, settings, modules; not owned
  std::string Today;  // YYYYMMDD of the age check; empty: today
  TRowEditor Editor;  // the module's editors unless a test sets its own

  int Year() const;
  std::string YearStart() const;

  // ---- Displays ----
  void DocumentShow();
  void CitizenshipShow();
  void ResidenceShow();
  void AddressRusShow();
  void AddressFactShow();
  void PfrCategoryShow();
  void ShowAll();

  // ---- Buttons; true when the values changed ----
  bool NumberFree();
  bool FioFns();
  bool FioPfr();
  bool DocChoose();
  bool CitizenChoose();
  bool ResidenceChoose();
  void ResidenceClear();
  bool AddressRusChoose();
  bool AddressFactChoose();
  void AddressFactClear();
  // "&0. Запомнить" and "&1. Восстановить" through the clone's settings record.
  void RememberSave();
  bool RememberLoad();

  // ---- Period lists ----
  // The start proposed for a new period of the list.
  std::string DefaultStart(int list) const;
  bool RowAdd(int list);
  bool RowEdit(int list);
  bool RowDelete(int list);
  // The value a list's column (1 on) shows of a row, and its text as shown
  // (column 0 none; dates, status, flags and notice types by the cell rules).
  static std::string CellValue(int list, int column, const TRow& row);
  static std::string CellShown(int list, int column, const std::string& value);
  // The columns a list shows after column 0: captions.
  static int ColumnCount(int list);

 private:
  bool PeriodRun(int list, bool adding);
  bool NoticeRun(bool adding);
  bool InvRun(bool adding);
  bool ModuleEditor(int list, TRow& values, bool adding);
};

}  // namespace vantor
