#pragma once
// The certificate of insured earnings' dialog ("Справка ФСС"): made once, the
// person and the year panels kept between uses; the date, the organisation
// and the insurer's fields refilled on every activation. The person comes
// from the older personnel module, bound only for the choice; the rules live
// in SprvFSSModel.
#include <array>
#include <functional>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/Menu.h"
#include "platform/ui/lists.h"

class TFormSprvFSS : public plat::ui::Form {
 public:
  TFormSprvFSS(TDatabaseIni& settings, std::function<TModuleHostValues()> host, plat::ui::Component* owner = nullptr);

  std::string CardSelector;  // the chooser's selector, emptied on every activation
  std::string CardKey;       // its last field, kept between uses

  plat::ui::Edit* EditStart;
  plat::ui::DatePicker* DateTimePicker1;
  plat::ui::Edit* EditNmDk;
  plat::ui::GroupBox* GroupBoxOrg;
  plat::ui::Edit* EditOrg;
  plat::ui::Edit* EditInn;
  plat::ui::Edit* EditKpp;
  plat::ui::Edit* EditAdr;
  plat::ui::Edit* EditKodTel;
  plat::ui::Edit* EditTel;
  plat::ui::Panel* PanelFss;
  plat::ui::Edit* EditStrah;
  plat::ui::Edit* EditPod;
  plat::ui::Edit* EditRNS1;
  plat::ui::Edit* EditRNS2;
  plat::ui::BitBtn* BitBtnOK;
  plat::ui::GroupBox* GroupBoxPerson;
  plat::ui::Button* ButtonTn;
  plat::ui::Edit* EditFio;
  plat::ui::Edit* EditSer;
  plat::ui::Edit* EditNmDoc;
  plat::ui::Edit* EditvVydan;
  plat::ui::Edit* EditvAdrPol;
  plat::ui::Edit* EditSnils;
  plat::ui::Edit* EditDtSt;
  plat::ui::Edit* EditDtFn;
  // The three year panels: year, "Сумма" and its sum, "Кол-во  дней " and its
  // count, and the lists of the counted periods (starts, ends, days).
  struct TYearPanel {
    plat::ui::GroupBox* Box;
    plat::ui::Edit* Year;
    plat::ui::Button* SumButton;
    plat::ui::Edit* Sum;
    plat::ui::Button* DaysButton;
    plat::ui::Edit* Days;
    std::array<plat::ui::ListBox*, 3> Lists;
  };
  std::array<TYearPanel, 3> Years;  // EditG1.., ButtonG1.., EditGym1.., ButtonKlD1.., EditKld1..
  plat::ui::BitBtn* BitBtnRtf;
  plat::ui::BitBtn* BitBtnCancel;

  void FormActivate();
  void ButtonTnClick();
  void SumClick(int panel);   // ButtonG1Click .. ButtonG3Click
  void DaysClick(int panel);  // ButtonKlD1Click .. ButtonKlD3Click
  void BitBtnOKClick();
  void BitBtnRtfClick();

  // The year's sum and days, as the buttons fill them.
  void open_Tiral10(const std::string& key, const std::string& year, std::string& result);
  void open_Bestor(const std::string& key, const std::string& year, std::string& result, const std::string& group);

 private:
  bool YearChecked(int panel);
  // A handler with its button off meanwhile, the focus back where it was.
  void Guarded(plat::ui::Button* button, const std::function<void()>& run);
  std::string IssueYMD() const;
  TDatabaseIni& settings_;
  std::function<TModuleHostValues()> host_;
};
