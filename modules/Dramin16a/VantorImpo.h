#pragma once
// The two pickers of the take-over of a card from another year: the year
// picker over the temporary year list (TFormImpY) and the card picker over
// that year's personnel file (the card-file window in picker mode on the
// other file, TFormImpo).

#include <cstdint>
#include <memory>
#include <string>

#include "modules/Dramin16a/VantorImpY.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainView.h"

struct TDraminItem;
class TQzBase;

// The year list: the status column and "Год", sorted by year; every row can
// be chosen; quick search on the year.
class TImpYView : public mainwindow::TMainView {
 public:
  explicit TImpYView(plat::ui::Panel* panel);
  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;
};

// The card form the library asks for; the picker never adds or edits.
class TFormImpYJob : public TQzForm {
 public:
  using TQzForm::TQzForm;
};

class TFormImpY : public mainwindow::TFormMain {
 public:
  explicit TFormImpY(std::int32_t clone);
};

// The year chosen into year (a year passed in is selected at the start);
// caption empty: "Годы".
bool ImpYExecute(TDraminItem& clone, const std::string& caption, std::string& year);

// A card of that year's file copied into target with all its fields; caption
// empty: "Карточки", then " (Год: <year>)".
bool ImpoExecute(TDraminItem& clone, const std::string& caption, const std::string& year, TQzBase& target);
