#pragma once
// The accrual chooser of the older payroll ("Начисления / Удержания"): one
// code of its dBase code list, the library's chooser with "Номер" and
// "Наименование".
#include <string>

#include "library/dbase/DBF_Use.h"
#include "library/modules/QzModule.h"

namespace lumev {

class TDNachView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  void SetupColumns() override;
  void AddRecord(TQvBase& file) override;
};

class TDNachUse : public TDBF_Use {
 public:
  TDNachUse() {
    SetFileName("..\\ORVEL\\NACHUD.DBF");
    SetKeyField("NACH");
  }
};

// Every live record to the chooser's list.
class TDNachList : public TDNachUse {
 public:
  explicit TDNachList(TFormDBF_* form) : Form(form) {}
  TFormDBF_* Form;
  void ScanRecord(TQvBase& file) override;
};

class TFormDNach : public TFormDBF_ {
 public:
  explicit TFormDNach(plat::ui::Component* owner = nullptr);
  ~TFormDNach() override;

  TDNachList* User = nullptr;  // owned; the caller sets its file and choice

  void FormCreate(plat::ui::Object* sender) override;
  void FormDestroy(plat::ui::Object* sender) override;
  // True when a code was chosen (it is in User->Choice).
  bool Execute();
};

// The chooser on the older payroll's code list of the clone, nothing
// preselected: on a choice its NACH and NAME.
bool ChooseOldCode(const TQzHeadVarItem& c, std::string& code, std::string& name);

}  // namespace lumev
