#pragma once
// The earnings picker (TFormBrenikKart) and the days picker
// (TFormBrenikGendo) of a sheet's year: each a model the tests drive and a
// thin form over it. Both find the person in the year's personnel file by
// card key or by personnel number; the earnings picker shows the person's
// contribution cards of the year month by month (every card, every record
// of the 2009 file), the days picker counts the person's days in the year's
// timesheets and looks a month up in the timesheet module.
#include <array>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class TDllGendo08a;

namespace brenik {

// The person of a picker: card key, personnel number, name.
struct TPickerPerson {
  std::string EditKF, EditTN, EditFIO;
  std::string PathData, Year;  // the sheet's data folder, the year as the button shows it, trimmed

  // The sheet's year button pressed: the year, the key and the number.
  void Open(const std::string& data, std::string_view buttonCaption, std::string_view kod, std::string_view tn);
  // The name of the first record of the year's personnel file whose К is
  // the key (by number: whose ФН is the number, the key taken too).
  void NameByKey();
  void NameByNumber();
};

class TBrenikKartModel : public TPickerPerson {
 public:
  TBrenikKartModel() { Fresh(); }

  std::string Caption;  // "Выплаты за " + the button's caption
  std::array<std::string, 12> Edit{}, EditL{};
  std::string EditIt, EditLit, EditRSym;

  void Open(const std::string& data, std::string_view buttonCaption, std::string_view kod, std::string_view tn);
  void Activate();  // name by key, the year's load
  void Button1();   // name and key by number, the year's load
  // Every load starts from the fresh dialog: the amounts "0.00", and for a
  // year of the cards the exemptions empty.
  void Load();

 private:
  void Fresh();
};

class TBrenikGendoModel : public TPickerPerson {
 public:
  TBrenikGendoModel() { Edit.fill("0"); }

  std::string Caption;  // "Табель за " + the button's caption
  std::array<std::string, 12> Edit{};
  std::string EditIt = "0";
  TDllGendo08a* Gendo = nullptr;  // the clone's timesheet-list binding

  void Open(const std::string& data, std::string_view buttonCaption, std::string_view kod, std::string_view tn);
  void Activate();  // name by key, the count
  void Button1();   // name and key by number, the count
  void Count();
  // A month field typed into (1..12): the total again.
  void MonthSet(int month, std::string text);
  // Leaving a month field: its text as a whole number.
  void MonthExit(int month);
  // The month's button: what the timesheet module shows for the person.
  void MonthLookup(int month);
  // The total of the twelve fields.
  void Total();
};

class TFormBrenikKart : public plat::ui::Form {
 public:
  explicit TFormBrenikKart(plat::ui::Component* owner = nullptr);

  TBrenikKartModel Model;
  plat::ui::Edit *EditKF, *EditTN, *EditFIO, *EditIt, *EditLit, *EditRSym;
  std::array<plat::ui::Edit*, 12> Edit{}, EditL{};
  plat::ui::Button* Button1;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void FromModel();
};

class TFormBrenikGendo : public plat::ui::Form {
 public:
  explicit TFormBrenikGendo(plat::ui::Component* owner = nullptr);

  TBrenikGendoModel Model;
  plat::ui::Edit *EditKF, *EditTN, *EditFIO, *EditIt;
  std::array<plat::ui::Edit*, 12> Edit{};
  std::array<plat::ui::Button*, 12> Months{};  // Button2 .. Button13
  plat::ui::Button* Button1;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void FromModel();

 private:
  bool filling_ = false;
};

}  // namespace brenik
