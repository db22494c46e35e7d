#pragma once
// The person card editor of the contribution builds: one card for one
// month — the person chosen by tab number or in the personnel module's card
// file, the tariff code, the month's accrued amount and a page of exemption
// rows per fund, each row entered in its fund's dialog. One editor for
// every build; a build gives its fund table (which pages, in which order,
// their dialogs), its personnel module and its window's layout.
//
// The rules are the model's (TCardEditModel), driven without widgets: the
// person block's look-ups, the pages' rows with their duplicate refusals,
// the record in and out. A page's rows stay in the order they were read or
// added (a list row's number is its index), whatever the list's sorting
// shows; they go back to the record in the order the list shows them, and
// a group without a page is never touched. The form (TFormMainJob) only
// wires its controls to it; the job (TMainJob) moves the record through the
// form.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "library/lists/QzMaster.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/common/formats/SocProf.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

class TDllDramin16a;
class TQzBase;

namespace tiral {

struct TTiralItem;
struct THeadVarItem;
class TWorkingYear;

// The pages of the 2016 to 2018 builds in tab order.
enum TCardPage : int { kPagePfrf, kPageFoms, kPageFss, kPageTrfss, kPageCount };

// A row of a fund table: a page of the editor.
struct TCardPageDef {
  TCardGroup Group;
  TExemptFund Fund;          // its dialog's (unless Territorial); kExemptTrfss: names from the accident list
  std::string_view Caption;  // the tab's
  std::string_view Sheet;    // the tab's control name
  std::string_view Panel;    // the page panel's
  bool Territorial = false;  // its dialog is the territorial fund's (TFormMCTOMS)
};
using TCardFundTable = std::span<const TCardPageDef>;

// A build's editor: its fund table, the page it opens on, whether its
// window is laid out as the older builds' (their head panel, the library
// form's font, the tariff label "Код тари&фа"), and how the lists' sorted
// columns compare (the older builds: the texts as they are, so a sum of
// 100.00 comes before one of 20.00).
struct TCardEditRules {
  TCardFundTable Funds;
  int OpenPage = 0;
  bool OlderLayout = false;
  QzColLiValue SortKeys = QzColLiValue::Text;
};
// 2016 to 2018: four pages (pension, medical, social, accident insurance).
const TCardEditRules& CardEditNewer();
// 2010 to 2014: five pages, the territorial fund's third.
const TCardEditRules& CardEdit2010();
// 2015: the older window with four pages, opening on the medical one.
const TCardEditRules& CardEdit2015();
const TCardPageDef& CardPageDef(int page);  // of the newer table

// The personnel module's answers the editor asks for (every one empty when
// the module cannot answer).
class TCardPersons {
 public:
  virtual ~TCardPersons() = default;
  virtual std::string FindKOfTN(const std::string& tn) = 0;
  virtual std::string FindTNOfK(const std::string& k) = 0;
  virtual std::string FindNameOfK(const std::string& k) = 0;
  virtual std::string FindName1OfK(const std::string& k) = 0;
  virtual std::string FindName2OfK(const std::string& k) = 0;
  // The card file's chooser from the selector; true with the chosen
  // card's selector.
  virtual bool ExecuteCard(const std::string& selector, std::string& chosen) = 0;
};

// A personnel binding (TDllDramin16a, TDllDramin08a) as the editor's
// source; the binding outlives it.
template <class TBinding>
class TCardPersonsOf final : public TCardPersons {
 public:
  explicit TCardPersonsOf(TBinding& binding) : b_(binding) {}
  std::string FindKOfTN(const std::string& tn) override { return b_.FindKOfTN(tn, ""); }
  std::string FindTNOfK(const std::string& k) override { return b_.FindTNOfK(k, ""); }
  std::string FindNameOfK(const std::string& k) override { return b_.FindNameOfK(k, ""); }
  std::string FindName1OfK(const std::string& k) override { return b_.FindName1OfK(k, ""); }
  std::string FindName2OfK(const std::string& k) override { return b_.FindName2OfK(k, ""); }
  bool ExecuteCard(const std::string& selector, std::string& chosen) override {
    std::string answer = selector;
    bool ok;
    if constexpr (requires { b_.ExecuteCard(answer); }) ok = b_.ExecuteCard(answer);
    else ok = b_.ExecuteCard(selector, answer);
    if (ok) chosen = answer;
    return ok;
  }

 private:
  TBinding& b_;
};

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
  TCardEditModel() { FundsSet(CardEditNewer().Funds); }

  // The build's fund table: the pages, emptied.
  TCardFundTable Funds;
  void FundsSet(TCardFundTable funds);
  // The clone's bindings (none: every look-up answers empty).
  std::shared_ptr<TCardPersons> Persons;
  TDllTarlo08a* TarloTiral = nullptr;      // the names of the fund pages
  TDllTarlo08a* TarloTrfss = nullptr;      // the accident page's
  const TWorkingYear* WorkYear = nullptr;  // the territorial fund's dialog tells its year
  std::int32_t CardMonth = 0;              // 0..11: ИТ<MM> and the month of a row's new amount
  std::int32_t ShownMonth = 0;             // 0..11: the month whose amounts the lists show on loading

  std::string PersonKey;  // LabelCf
  std::string TabNumber, Fio, Tariff, Sum;
  std::vector<std::vector<TPageRow>> Pages;  // one per row of the fund table

  // The bindings of a clone (none: all empty): the newer builds' record,
  // the older builds' (their personnel module Dramin08a).
  void BindingsOf(const TTiralItem* clone);
  void BindingsOf(const THeadVarItem* clone);

  // КФ, ТРФ and ИТ<MM> trimmed, the person shown, every page's rows in file
  // order with their names and the shown month's amount.
  void Load(TQzBase& record);
  // КФ, ИТ<MM>, ТРФ trimmed (an empty one removed); then each page's group
  // anew from its rows in `order` (row numbers, the list's order top to
  // bottom), every empty value one blank.
  void Store(TQzBase& record, const std::vector<std::vector<int>>& order) const;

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
  bool ExemptCodeFree(int page, std::string_view code, int except) const;
  // A row from its dialog's values put on the page, new (kRowNew) or at
  // `index`: false when another row holds its code. A new row holds only
  // the card month's amount; an edited one loses its total.
  bool RowPut(int page, int index, const TExemptValues& values);
};

// The name of a code in a code list (none: empty).
std::string CodeName(TDllTarlo08a* list, const std::string& code);

// The card form: 638 by 480 (at least 480 by 480), centred, its pages
// those of the build's fund table.
class TFormMainJob : public TQzFormMain {
 public:
  explicit TFormMainJob(plat::ui::Component* owner, const TCardEditRules& rules = CardEditNewer());
  ~TFormMainJob() override;

  const TCardEditRules& Rules;
  TCardEditModel Model;
  std::int32_t MonthIndex = 0;  // the card's month, 0..11

  plat::ui::Panel *PanelDown, *PanelMain;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  plat::ui::Button* BitBtnBestor;
  plat::ui::Label *LabelCf, *LabelFolder, *Label1, *Label2, *Label3;
  plat::ui::Edit *EditTN, *EditKTR, *EditFIO, *EditSym;
  plat::ui::PageControl* PageControl1;
  std::vector<plat::ui::TabSheet*> Sheets;  // in the fund table's order
  // The page panels (none where the build has no such page).
  plat::ui::Panel *PanelPFRF = nullptr, *PanelFOMS = nullptr, *PanelTOMS = nullptr, *PanelFSS = nullptr,
                  *PanelTRFSS = nullptr;
  plat::ui::Image *Image09, *Image90, *ImageCardNormal;
  std::vector<std::unique_ptr<TQzMaster>> Lists;

  // The clone's bindings and the month: before the card is loaded.
  void Setup(const TTiralItem* clone, std::int32_t monthIndex, std::int32_t shownMonth);
  // The older builds': the month of the card is the month shown; the
  // working-year record for the territorial fund's dialog.
  void Setup(const THeadVarItem* clone, std::int32_t monthIndex, const TWorkingYear* workYear);

  // The model into the controls (every page refilled, its first row
  // selected), the controls back.
  void FromModel();
  void ToModel();
  // The rows of each page in the order its list shows them.
  std::vector<std::vector<int>> ShownOrder() const;
  // The page of a row group; -1 when the build has none.
  int PageOf(TCardGroup group) const;

  void FormActivate();
  void BitBtnOKClick();
  bool TabNumberCheck();
  void EditTNChange();
  void PersonShow();
  void BitBtnBestorClick();

  // A page's exemption rows: added, edited, deleted (the page's number).
  void ExemptAdd(int page);
  void ExemptEdit(int page);
  void ExemptDelete(int page);

 private:
  void PageRun(int page, int index);
  template <class Dialog>
  void PageRunIn(Dialog& dialog, int page, int index);
  void PageShow(int page, int select);
  void LayoutNewer();
  void LayoutOlder();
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
