#pragma once
// The person card editor of the contribution builds (2016, 2017, 2018): one
// card for one month — the person chosen by tab number or in the personnel
// module's card file, the tariff code, the month's accrued amount and four
// pages of exemption rows (pension, medical, social and accident
// insurance), each row entered in its fund's dialog.
//
// The rules are the model's (TCardEditModel), driven without widgets: the
// person block's look-ups, the pages' rows with their duplicate refusals,
// the record in and out. A page's rows stay in the order they were read or
// added (a list row's number is its index), whatever the list's sorting
// shows; they go back to the record in the order the list shows them, and
// the group ТО is never touched. The form (TFormMainJob) only wires its
// controls to it; the job (TMainJob) moves the record through the form.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "library/lists/QzMaster.h"
#include "modules/Tiral/CardFields.h"
#include "modules/Tiral/ExemptDialog.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

class TDllDramin16a;
class TQzBase;

namespace tiral {

struct TTiralItem;

// The pages in tab order.
enum TCardPage : int { kPagePfrf, kPageFoms, kPageFss, kPageTrfss, kPageCount };

struct TCardPageDef {
  TCardGroup Group;
  TExemptFund Fund;
  std::string_view Prefix;   // of the page's operations and controls: "Pfrf" ...
  std::string_view Caption;  // the tab's
};
const TCardPageDef& CardPageDef(int page);

// A row of a page: as stored, and the texts its list row shows (the name
// of its code, the amount of the month shown).
struct TPageRow {
  TExemptRow Row;
  std::string Name, Shown;
  // What its dialog is given: name, code, amount shown.
  operator TExemptValues() const { return {Name, Row.Code, Shown}; }
};

// The refusals of a code another row of the page holds: adding, editing.
inline constexpr std::string_view kCodeTakenAdd = "\rТакой код вычета уже есть!\r\rДублировать нет смысла.\r"_cp;
inline constexpr std::string_view kCodeTakenEdit = "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp;
inline constexpr std::string_view kTabNumberMissing =
    "\rНе указан табельный номер!\r\rУкажите табельный номер или \rвыберите карточку из картотеки отдела кадров.\r"_cp;
// The first lines of the question before a row is removed.
inline constexpr std::string_view kRowDeleteFirst = "Вы действительно желаете удалить\rостаток (сальдо) из списка?"_cp;

class TCardEditModel {
 public:
  // The clone's bindings (none: every look-up answers empty).
  TDllDramin16a* Dramin = nullptr;
  TDllTarlo08a* TarloTiral = nullptr;  // the names of the first three pages
  TDllTarlo08a* TarloTrfss = nullptr;  // the accident page's
  std::int32_t CardMonth = 0;   // 0..11: ИТ<MM> and the month of a row's new amount
  std::int32_t ShownMonth = 0;  // 0..11: the year parameters' working month, shown on loading

  std::string PersonKey;  // LabelCf
  std::string TabNumber, Fio, Tariff, Sum;
  std::array<std::vector<TPageRow>, kPageCount> Pages;

  // The bindings of a clone (none: all empty).
  void BindingsOf(const TTiralItem* clone);

  // КФ, ТРФ and ИТ<MM> trimmed, the person shown, every page's rows in file
  // order with their names and the shown month's amount.
  void Load(TQzBase& record);
  // КФ, ИТ<MM>, ТРФ trimmed (an empty one removed); then each page's group
  // anew from its rows in `order` (row numbers, the list's order top to
  // bottom), every empty value one blank.
  void Store(TQzBase& record, const std::array<std::vector<int>, kPageCount>& order) const;

  // The name of a code on a page from its code list; empty when unknown.
  std::string ExemptName(int page, const std::string& code) const;

  // Typing a tab number: the person's key and name from it.
  void TabNumberChange();
  // The name and tab number of the person key.
  void PersonShow();
  // The personnel module's chooser from "\ \" + key: true when a card was
  // chosen (its key taken, the person shown).
  bool PersonChoose();
  // The tab number trimmed; empty: the message, false.
  bool TabNumberCheck();

  // No row of the page but `except` (-1: none) holds exactly this code.
  bool CodeUnique(int page, std::string_view code, int except) const;
  // A row from its dialog's values put on the page, new (kRowNew) or at
  // `index`: false when another row holds its code. A new row holds only
  // the card month's amount; an edited one loses its total.
  bool RowPut(int page, int index, const TExemptValues& values);
};

// The name of a code in a code list (none: empty).
std::string CodeName(TDllTarlo08a* list, const std::string& code);

// The card form: 638 by 480 (at least 480 by 480), centred.
class TFormMainJob : public TQzFormMain {
 public:
  explicit TFormMainJob(plat::ui::Component* owner);
  ~TFormMainJob() override;

  TCardEditModel Model;
  std::int32_t MonthIndex = 0;  // the card's month, 0..11

  plat::ui::Panel *PanelDown, *PanelMain;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  plat::ui::Button* BitBtnBestor;
  plat::ui::Label *LabelCf, *LabelFolder, *Label1, *Label2, *Label3;
  plat::ui::Edit *EditTN, *EditKTR, *EditFIO, *EditSym;
  plat::ui::PageControl* PageControl1;
  std::array<plat::ui::TabSheet*, kPageCount> Sheets{};
  plat::ui::Panel *PanelPFRF, *PanelFOMS, *PanelFSS, *PanelTRFSS;
  plat::ui::Image *Image09, *Image90, *ImageCardNormal;
  std::array<std::unique_ptr<TQzMaster>, kPageCount> Lists;

  // The clone's bindings and the month: before the card is loaded.
  void Setup(const TTiralItem* clone, std::int32_t monthIndex, std::int32_t shownMonth);

  // The model into the controls (every page refilled, its first row
  // selected), the controls back.
  void FromModel();
  void ToModel();
  // The rows of each page in the order its list shows them.
  std::array<std::vector<int>, kPageCount> ShownOrder() const;

  void FormActivate();
  void BitBtnOKClick();
  bool TabNumberCheck();
  void EditTNChange();
  void PersonShow();
  void BitBtnBestorClick();

  // A page's operations (the page's number; PfrfAdd is PageAdd (kPagePfrf)).
  void PageAdd(int page);
  void PageEdit(int page);
  void PageDelete(int page);

 private:
  void PageRun(int page, int index);
  void PageShow(int page, int select);
  std::array<plat::ui::Bitmap, 5> pictures_;
  std::array<plat::ui::Bitmap, 3> glyphs_;  // add, edit, delete
  plat::ui::Image *imageEdit_ = nullptr, *imageBusy_ = nullptr;
};

// The edit job of the card list: a new card starts empty; the form filled
// from the record and the record from the form.
class TMainJob : public TQzBVisItJobIt {
 public:
  std::int32_t MonthIndex = 0;  // the working month, 0..11, handed to each form

  void RecordNew(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;

  // The name of a fund exemption code (the date is not used).
  static std::string ExemptName(const TTiralItem* clone, const std::string& code, const std::string& date);
  static std::string TravmExemptName(const TTiralItem* clone, const std::string& code, const std::string& date);
};

}  // namespace tiral
