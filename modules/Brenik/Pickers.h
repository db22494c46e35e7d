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

// The person of a picker: card key, personnel number, name; the year's load.
class TPickerPerson {
 public:
  explicit TPickerPerson(std::string_view captionStem) : captionStem_(captionStem) {}
  virtual ~TPickerPerson() = default;

  std::string EditKF, EditTN, EditFIO;
  std::string PathData, Year;  // the sheet's data folder, the year as the button shows it, trimmed
  std::string Caption;         // the stem and the button's caption

  // The sheet's year button pressed: the year, the key and the number.
  void Open(const std::string& data, std::string_view buttonCaption, std::string_view kod, std::string_view tn);
  void Activate();  // name by key, the year's load
  void Button1();   // name and key by number, the year's load
  // The name of the first record of the year's personnel file whose К is
  // the key (by number: whose ФН is the number, the key taken too).
  void NameByKey();
  void NameByNumber();
  virtual void Load() = 0;

 private:
  std::string captionStem_;
};

// "Выплаты за " + the button's caption.
class TBrenikKartModel : public TPickerPerson {
 public:
  TBrenikKartModel();

  std::array<std::string, 12> Edit{}, EditL{};
  std::string EditIt, EditLit, EditRSym;

  // Every load starts from the fresh dialog: the amounts "0.00", and for a
  // year of the cards the exemptions empty.
  void Load() override;

 private:
  void Fresh();
};

// "Табель за " + the button's caption.
class TBrenikGendoModel : public TPickerPerson {
 public:
  TBrenikGendoModel();

  std::array<std::string, 12> Edit{};
  std::string EditIt = "0";
  TDllGendo08a* Gendo = nullptr;  // the clone's timesheet-list binding

  void Load() override;  // the count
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
