#pragma once
// What the certificate's forms share: a label and its edit on one row,
// read-only edits, group boxes, the lists' pictures, columns, rows and keys.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/lists/QzColLi.h"
#include "library/lists/QzMaster.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace p050parts {

using namespace reportui;

constexpr int kRow = 28;

// A label and its edit on one row; the edit's result.
ui::Edit* Row(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption, int top,
              int left, int width, int labelLeft = 8, std::string_view hint = {}, ui::Label** labelOut = nullptr);

// A read-only edit: grey, skipped by Tab.
template <class E>
E* ReadOnly(E* edit) {
  edit->SetReadOnly(true);
  edit->SetColor(kOffColour);
  edit->TabStop = false;
  return edit;
}

// Typed letters come out in upper case.
void Upper(std::initializer_list<ui::Edit*> edits);

void Show(ui::Edit* edit, const std::string& text);

std::string JoinLines(const std::vector<std::string>& lines);

ui::GroupBox* Group(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                    int left, int top, int width, int height, std::string_view hint);

// "+" anywhere in the window moves the focus on, as Tab does.
void PlusMovesOn(ui::Form& form);

// The pictures of the lists: the sort arrows and the row, then the glyphs
// of the list's buttons.
enum { kPic09, kPic90, kPicNormal, kPicAdd, kPicEdit, kPicDel };

void PicturesMake(std::array<ui::Bitmap, 6>& pictures);

void PicturesToList(TQzColLi& list, std::array<ui::Bitmap, 6>& pictures);

// The columns of a list, after "Ожидайте..." is painted over it.
void ColumnsMake(TQzColLi& list, const std::vector<TListColumn>& columns);

// The list's rows anew, the row selected (none when -1).
void RowsFill(TQzColLi& list, const std::vector<std::vector<std::string>>& rows, int selected);

// The keys of the line list: those of a master list, and F2 adds, F4 edits,
// F8 deletes as well (without Shift, Ctrl or Alt).
int LineKeyAction(ui::Key& key, ui::ShiftState shift);

// The income and deduction lines of a section: the month shown with its
// name, the keys of the editor.
class TP050JPDColLi : public TQzColLi {
 public:
  explicit TP050JPDColLi(ui::Panel* panel) : TQzColLi(panel) {}
  std::function<void(int action)> OnAction;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override {
    TQzColLi::CellText(column, row, def, text);
    if (column != 1) return;
    const int month = int(TextToInt(text));
    text = month >= 1 && month <= 12 ? StrPadLeft(IntToText(month), '0', 2) + ": " + MonthName(month) : "";
  }
  void ListBoxKeyDown(ui::Object* sender, ui::Key& key, ui::ShiftState shift) override {
    if (depth_ == 0) {
      const int action = LineKeyAction(key, shift);
      if (action != 0) {
        ++depth_;
        if (OnAction) OnAction(action);
        --depth_;
        return;
      }
    }
    TQzColLi::ListBoxKeyDown(sender, key, shift);
  }

 private:
  int depth_ = 0;
};

std::vector<TListColumn> LineColumns();

std::vector<TListColumn> UvedColumns();

std::vector<TListColumn> StavColumns();

// A master list on the panel: the pictures, the buttons' glyphs, the
// columns with their footers shown, the usual keys.
TQzMaster* MasterMake(ui::Panel* panel, std::array<ui::Bitmap, 6>& pictures, std::vector<TListColumn> (*columns)());

}  // namespace p050parts
