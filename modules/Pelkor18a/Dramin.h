#pragma once
// The choice of insured persons from the personnel file (TFormDramin), a
// thin window over TDraminModel: the cards of the year with their marks,
// the marking buttons and keys, and one card's service records.

#include <array>
#include <memory>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "modules/Pelkor18a/DraminModel.h"
#include "platform/ui/controls.h"

class TFormDramin : public TQzFormMain {
 public:
  explicit TFormDramin(TDraminModel& model, plat::ui::Component* owner = nullptr);
  ~TFormDramin() override;
  TDraminModel& Model;
  plat::ui::Panel *PanelList, *PanelDown;
  std::unique_ptr<TQzColLi> List;
  plat::ui::BitBtn *BitBtnSelect, *BitBtnSelectAll, *BitBtnDeselectAll, *BitBtnColvi, *BitBtnAllow, *BitBtnOK,
      *BitBtnCancel;
  void Sync();

 private:
  template <class Fn>
  void Act(Fn fn);
  std::array<plat::ui::Bitmap, 3> pictures_;
  bool syncing_ = false;
};

// Shown modally when the file exists (else its message); true with the
// model's keys on "Импорт".
bool DraminRun(TDraminModel& model, int logLevel);
