#pragma once
// The two settings dialogs of the contribution builds, each a model that
// tests drive and a thin form: "Параметры" of the workstation (the viewer
// program, the working year shown, "Параметры года...") and "Параметры" of
// the year (organisation, tariff codes of ordinary, disabled and foreign
// persons, accident-insurance rates, the import's priority). The records
// they edit and what sets one build apart come with the job; the defaults
// are the 2018 build's.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/modules/bindings/DllFamily.h"
#include "modules/Tiral/Settings.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"

namespace tiral {

// The three tariff codes the year dialog picks.
enum TYearCode : int { kYearCodeMain, kYearCodeForeign, kYearCodeDisabled };

// A tariff code picked for one of the three: true with the code and its name.
using TCodePick = std::function<bool(TYearCode which, std::string& code, std::string& name)>;

// The pick through a tariff-code module's binding: its missing-module
// message when the module is not loaded; else its clone opened (a refusal
// stops), the chooser from an empty code, the chosen code's name (empty
// when unknown), the clone released.
TCodePick TariffModulePick(TTarloModule* module);

struct TInitJobRules {
  // "Сохранить" with an empty viewer: a warning and saved, or refused with
  // the focus on "Обзор...".
  bool EmptyViewerRefused = false;
  std::string EmptyViewerTitle = std::string("Внимание!"_cp);
  std::string EmptyViewerText = std::string(
      "\rНе указана программа просмотра и печати.\rБудет использоваться программа\rиз настроек операционной системы!\r"_cp);
  std::string EmptyViewerButton = std::string("Продолжить"_cp);
  // "Параметры года..." opens the year dialog from this year on; below it the message.
  std::int32_t YearFrom = 2018;
  std::string YearRefusedTitle = std::string("Внимание"_cp);
  std::string YearRefusedText = std::string(
      "\rГод не может быть меньше \"2018\"!\r\rЭто сообщение НЕ ДОЛЖНО появляться!\rСообщите обслуживающему персоналу!\r"_cp);
  std::string YearRefusedButton = std::string("Отмена"_cp);
  // The older builds: "Параметры года..." opens the dialog of the years
  // before 2012 below 2012, then, with the year read again, the 2012 dialog
  // above 2011; nothing is refused.
  bool OlderYearDialog = false;
};

struct TYearJobRules {
  std::string CodeButton = std::string("Код взносов"_cp);
  std::string ForeignButton = std::string("Код взносов иностранцев"_cp);
  std::string DisabledButton = std::string("Код взносов инвалидов"_cp);
  std::string PriorityTitle = std::string(
      "При выполнении \"Записи данных (Импорта)\" из программ \"Орвел\" и \"Драмин\":"_cp);
  std::string PriorityKod = std::string("Приоритет имеют \"Коды взносов\", указанные в данном окне"_cp);
  std::string PriorityCategory = std::string("Приоритет имеют \"Коды взносов\" из программ \"Орвел\" и \"Драмин\""_cp);
  std::string DisabledTitle = std::string("Ставки для инвалидов (в \"Драмине\" указаны записи об инвалидности):"_cp);
  std::string ForeignTitle = std::string("Ставки для иностранцев (в \"Драмине\" указано иностранное гражданство):"_cp);
  bool PriorityHidden = false;  // the priority panel hidden and disabled
  // The least size; 0: the height that fits the panels, the width as made.
  int MinWidth = 0, MinHeight = 0;
};

// What the two dialogs work on: the clone's records and its tariff-code
// pick, and the build's rules.
// The picks of the dialog before 2012, for the organisation or for
// disabled persons; one not given does nothing.
enum TOlderRates : int { kOlderRatesMain, kOlderRatesDisabled };
struct TOlderYearPicks {
  // A category: true when one was chosen, with its code and name (each
  // empty when unknown).
  std::function<bool(TOlderRates which, std::string& code, std::string& name)> Category;
  // The unified tax's rates for a category: true when a row was chosen, with
  // its pension, federal and territorial medical rates.
  std::function<bool(TOlderRates which, const std::string& category, std::string& fb, std::string& foms,
                     std::string& toms)>
      Rates;
  // The social-insurance rate, from the one given: true when one was chosen.
  std::function<bool(TOlderRates which, std::string& rate)> Social;
};

struct TSettingsJob {
  TLocalSettings* Local = nullptr;
  TWorkingYear* WorkYear = nullptr;
  TYearParameters* Year = nullptr;
  TCodePick Pick;
  TOlderYearPicks OlderPicks;
  std::int32_t Clone = -1;
  TInitJobRules Init;
  TYearJobRules YearJob;
};

// ---- "Параметры": the viewer and the working year ----

class TInitJobModel {
 public:
  explicit TInitJobModel(TSettingsJob& job) : Job(job) {}

  TSettingsJob& Job;
  std::string EditPrint, EditYear;
  std::string Remembered;  // the working year as loaded

  // The local record read and the working year loaded into the edits.
  void Load();
  // "Параметры года..." is enabled while the year shown is the one loaded.
  bool YearButtonEnabled() const;
  // The viewer trimmed; empty, the build's message: true when the dialog
  // may close with OK.
  bool Check();
  // After OK: the viewer written, and only then the working year saved;
  // true when both succeeded.
  bool Store();
  // The year dialog may open for the year shown; otherwise the message.
  bool YearAllowed() const;
  void YearRefused() const;
};

class TFormInitJob : public TQzFormMain {
 public:
  TFormInitJob(plat::ui::Component* owner, TSettingsJob& job);

  TInitJobModel Model;
  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::Label *LabelPrint, *Label2;
  plat::ui::Button *ButtonPrint, *ButtonIniY;
  plat::ui::Edit *EditPrint, *EditYear;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // Shown modally: true when the user saved and both writes succeeded.
  bool Edit();
  void BitBtnOKClick();
  void ButtonPrintClick();
  void ButtonIniYClick();
  void EditYearChange();
};

// ---- "Параметры" of the year ----

class TYearJobModel {
 public:
  explicit TYearJobModel(TSettingsJob& job) : Job(job) {}

  TSettingsJob& Job;
  std::string EditYear, EditOrg, EditInn, EditKpp, EditOkto, EditBoss, EditBook;
  std::string EditKod, EditName, EditFss, EditKodInv, EditNInv, EditFssInv, EditKodNer, EditNNer, EditFssNer;
  bool PriorityKod = true;  // the first radio button: these codes win at the import

  // The record loaded into the edits (ЗАР "1" in memory).
  void Load();
  // A code button: the pick into its pair of edits.
  void CodePick(TYearCode which);
  // After OK: the edits back (codes, names, rates and year trimmed), ЗАР
  // "1", saved; the save's result.
  bool Store();

 private:
  // Each edit with its field, and whether it goes back trimmed.
  struct TEditField {
    std::string* Edit;
    std::string* Field;
    bool Trimmed;
  };
  std::vector<TEditField> EditFields();
};

class TFormIniYJob2012 : public TQzFormMain {
 public:
  TFormIniYJob2012(plat::ui::Component* owner, TSettingsJob& job);

  TYearJobModel Model;
  plat::ui::Panel *PanelMain, *PanelName, *PanelPriority, *PanelKod, *PanelKodInv, *PanelKodNer, *PanelDown;
  plat::ui::Label *Label2, *LabelOrg, *LabelInn, *LabelKpp, *LabelOkto, *LabelBoss, *LabelBook, *Label9, *Label1,
      *Label10, *Label11, *Label12, *Label13;
  plat::ui::Edit *EditYear, *EditOrg, *EditInn, *EditKpp, *EditOkto, *EditBoss, *EditBook;
  plat::ui::Edit *EditKod, *EditName, *EditFss, *EditKodInv, *EditNInv, *EditFssInv, *EditKodNer, *EditNNer,
      *EditFssNer;
  plat::ui::RadioButton *RadioButtonKod, *RadioButtonCategory;
  plat::ui::Button *Button2, *Button4, *Button1;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // Shown modally: true when the user saved and the save succeeded.
  bool Edit();
  void CodeButtonClick(TYearCode which);

 private:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits();
  void FromModel();
  void ToModel();
};

// ---- "Параметры" of the years before 2012 ----

class TOlderYearJobModel {
 public:
  explicit TOlderYearJobModel(TSettingsJob& job) : Job(job) {}

  TSettingsJob& Job;
  std::string EditYear, EditOrg, EditInn, EditKpp, EditOkto, EditBoss, EditBook;
  std::string EditKod, EditName, EditFb, EditFoms, EditToms, EditFss;
  std::string EditKodInv, EditNInv, EditPFRFInv, EditFOInv, EditTOInv, EditFssInv;
  bool NewPayroll = false;  // ЗАР "1": the payroll record files

  // The record loaded into the edits.
  void Load();
  // A category into its code and name; the rates that depend on it emptied
  // (for disabled persons the social-insurance figure too).
  void CategoryPick(TOlderRates which);
  // The unified tax's rates of the category shown.
  void RatePick(TOlderRates which);
  // The social-insurance rate from the one shown.
  void SocialPick(TOlderRates which);
  // After "Сохранить": the edits back trimmed, ЗАР by the radio buttons,
  // ГОД as shown; the save's result.
  bool Store();

 private:
  struct TEditField {
    std::string* Edit;
    std::string* Field;
  };
  std::vector<TEditField> EditFields();
};

class TFormIniYJob : public TQzFormMain {
 public:
  TFormIniYJob(plat::ui::Component* owner, TSettingsJob& job);

  TOlderYearJobModel Model;
  plat::ui::Panel* PanelDown;
  plat::ui::GroupBox* GroupBoxInv;
  plat::ui::Label *Label2, *LabelOrg, *LabelInn, *LabelKpp, *LabelOkto, *LabelBoss, *LabelBook, *LabelRates, *LabelFss,
      *LabelRatesInv, *LabelFssInv;
  plat::ui::Edit *EditYear, *EditOrg, *EditInn, *EditKpp, *EditOkto, *EditBoss, *EditBook;
  plat::ui::Edit *EditKod, *EditName, *EditFb, *EditFoms, *EditToms, *EditFss;
  plat::ui::Edit *EditKodInv, *EditNInv, *EditPFRFInv, *EditFOInv, *EditTOInv, *EditFssInv;
  plat::ui::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
  plat::ui::RadioButton *RadioButtonOld, *RadioButtonNew;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // Shown modally: true when the user saved and the save succeeded.
  bool Execute();

 private:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits();
  void FromModel();
  void ToModel();
  // A button's pick on the model, the edits shown again.
  template <class Pick>
  void Picked(Pick&& pick) {
    ToModel();
    pick();
    FromModel();
  }
};

}  // namespace tiral
