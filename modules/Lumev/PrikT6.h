#pragma once
// The vacation-order dialog ("Приказ на отпуск (форма Т-6)"): the person's
// orders from the personnel data; a click on one puts its values into the
// six read-only edits, which the caller presets and reads after OK.
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/modules/QzModule.h"
#include "modules/common/documents/Pickers.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace lumev {

class TFormPrikT6 : public TQzFormMain {
 public:
  explicit TFormPrikT6(plat::ui::Component* owner = nullptr);
  ~TFormPrikT6() override;

  std::string Person;  // the personnel card key
  const TQzHeadVarItem* Clone = nullptr;
  plat::ui::ListBox* ListBox1 = nullptr;
  // kind, order number, working period from and to, vacation from and to
  plat::ui::Edit *EditKind, *EditNumber, *EditWorkFrom, *EditWorkTo, *EditFrom, *EditTo;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The edits as they stand, and preset.
  TOrderEdits Edits() const;
  void SetEdits(const TOrderEdits& e);

 private:
  void FormActivate();
  void ListClick();
  std::vector<TOrderLine> lines_;
};

}  // namespace lumev
