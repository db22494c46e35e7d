#pragma once
// The choice of persons to import from the year's personnel file: the model
// (the cards with their marks, the button states, the keys and personnel
// numbers handed back in the order shown) and the thin window over it,
// TFormDramin with its list TVisIt. The file is only read.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "platform/ui/controls.h"

namespace gorva {

// The year's personnel file below the personnel data folder.
std::string DraminFile(const std::string& pathBestorData, const std::string& year);

struct TDraminPerson {
  std::string Key, Tab, Surname, Name, Patronymic, Inn, Birth, Document;  // Birth as stored, YYYYMMDD
  std::string Mark = "0";
};

struct TDraminButtons {
  bool Ok = false, Select = false, SelectAll = false, DeselectAll = false;
  bool SelectUnmarks = false;  // caption "Снять отметку" rather than "Отметить"
};

class TDraminModel {
 public:
  std::string File, Year;
  std::vector<TDraminPerson> Rows;      // reading order
  std::vector<int> Shown;               // rows in the order the list shows them
  int Selected = -1;                    // a row
  std::vector<std::string> Keys, Tabs;  // the result, at the same positions

  // False with the message when the file is missing.
  bool Open() const;
  std::string Caption(int logLevel) const;
  // Every card again, none marked, the first selected; empty when the file
  // cannot be read.
  void Fill();
  int MarkedCount() const;
  TDraminButtons Buttons() const;
  // Toggles the selected row and moves to the next one shown.
  void Toggle();
  void MarkAll();
  void UnmarkAll();
  // The marked rows in the order shown.
  void Confirm();
};

// The cards' list: the mark as a picture, the birth date as DD.MM.YYYY.
class TVisIt : public TQzColLi {
 public:
  explicit TVisIt(plat::ui::Panel* panel);
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void Fill(const TDraminModel& model);
  // The rows in the order shown.
  std::vector<int> Shown() const;
};

class TFormDramin : public TQzFormMain {
 public:
  explicit TFormDramin(TDraminModel& model, plat::ui::Component* owner = nullptr);
  ~TFormDramin() override;

  TDraminModel& Model;
  plat::ui::Panel *PanelMain, *PanelDown;
  std::unique_ptr<TVisIt> VisIt;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel, *BitBtnSelect, *BitBtnSelectAll, *BitBtnDeselectAll;
  plat::ui::CheckBox* CheckBox13;
  plat::ui::Image *Image09 = nullptr, *Image90 = nullptr, *ImageNormal = nullptr, *ImageEdit = nullptr,
                  *ImageBusy = nullptr;
  void ButtonsShow();

 private:
  template <class Fn>
  void Act(Fn fn);
  std::array<plat::ui::Bitmap, 5> pictures_;
};

// Shown modally when the file exists (else its message); true on "Импорт",
// with the model's result and whether CheckBox13 was ticked.
bool DraminRun(TDraminModel& model, int logLevel, bool* passportOnly = nullptr);

}  // namespace gorva
