#pragma once
// The register dialog "Печать и формирование реестра": the month's register
// numbers and dates (item by item the same sheet), "Файл XML" building the
// chosen register's file through the register writer. The list window fills
// it from the month's HsAl file and opens it from its register button.
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"

namespace brenik16 {

struct TBrenikItem;

// What the dialog is filled with: every readable sheet's РеНМ and РеДТ
// (trimmed, empty ones kept), and the number of the highest value (the first
// of equal ones; empty when none is above 0).
struct TRegisterLists {
  std::vector<std::string> Numbers, Dates;
  std::string NomMax;
};
TRegisterLists RegisterListsRead(const std::string& fileBase);

// The month's HsAl file whatever the clone's stem, and the personnel file
// of the working year.
std::string RegisterFileBase(const TBrenikItem& clone);
std::string RegisterFilePers(const TBrenikItem& clone);

class TFormPrn : public plat::ui::Form {
 public:
  explicit TFormPrn(plat::ui::Component* owner = nullptr);

  plat::ui::Panel *Panel1, *Panel2;
  plat::ui::ComboBox *ComboBoxNomR, *ComboBoxDateR;
  plat::ui::BitBtn *BitBtnRtf, *BitBtnCheck, *BitBtnCancel;
  std::int32_t CloneNo = -1;
  std::string FileBase, FilePers, NomMax;
  std::string FileIni;  // the clone's database settings file

  void ComboBoxNomRChange();
  void ComboBoxDateRChange();
  void BitBtnCheckClick();
};

// The register button's dialog: filled, shown modally, freed.
void RegisterDialogRun(TBrenikItem& clone);

}  // namespace brenik16
