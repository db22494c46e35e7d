#pragma once
// What the report windows build their controls with: a control
// placed on its parent, a label, a panel aligned in its parent, the focus
// put on a control by name when it can take it, and the pictures of the
// windows' buttons and lists (olive shows through).

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"

namespace reportui {

namespace ui = plat::ui;

template <class T>
T* New(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption, int left, int top,
       int width, int height = 21) {
  auto* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  c->SetCaption(caption);
  return c;
}

ui::Label* NewLabel(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                    int left, int top, int width = 0);
// A panel aligned to an edge of its parent, inside the panels already there
// on that edge (so they stack in the order made); size is its height or width.
ui::Panel* NewPanel(ui::Component* owner, ui::WinControl* parent, std::string_view name, ui::Align align, int size);
void PlaceAfter(ui::WinControl* parent, ui::Control* c, ui::Align align, int size);
// A drop-down list of the items.
ui::ComboBox* NewCombo(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top,
                       int width, const std::vector<std::string>& items);
ui::BitBtn* NewButton(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                      int left, int top, int width, std::string_view hint = {});

// The sender's bar at the top of a page ("PanelFirm"): the button that
// chooses the sender, its clear button "X" kept at the right edge, and the
// read-only edit between them that shows the choice (a tab stop unless told).
struct TSenderBar {
  ui::Panel* Panel;
  ui::BitBtn* Choose;
  ui::BitBtn* Clear;
  ui::Edit* Shown;
};
TSenderBar SenderBarMake(ui::Component* owner, ui::WinControl* page, std::string_view caption, int buttonWidth,
                         bool shownTabStop);

// A row of a page: caption label, control, the live check's label.
struct TPageRow {
  const char* label;
  std::string_view caption;
  const char* control;
  int width;
  const char* info = nullptr;
};

// The bottom panel of a line editor: its default button (caption, hint) and
// "Отменить", kept at the right edge.
ui::Panel* EditorButtons(ui::Form* form, std::string_view ok, std::string_view hint, ui::BitBtn*& okButton,
                         ui::BitBtn*& cancel);
// A page of the page control, named and captioned.
ui::TabSheet* NewPage(ui::Component* owner, ui::PageControl* pages, std::string_view name, std::string_view caption);
// A line editor's frame: named and captioned, centred at width x height
// (at least minWidth x minHeight), with the bottom panel of "Сохранить"
// (hint "Завершить и сохранить все изменения") and "Отменить" (hint
// "Завершить с отменой всех изменений").
ui::Panel* EditorFrame(ui::Form* form, std::string_view name, std::string_view caption, int width, int height,
                       int minWidth, int minHeight, ui::BitBtn*& okButton, ui::BitBtn*& cancel);
// The editor's default button 8 pixels from the left of its panel.
void OkAtLeft(ui::BitBtn* ok);
// A line editor shown modally, the focus first where `focus` names; true
// when it closed accepted.
bool EditorShow(ui::Form& form, const std::string& focus);
// The editor's default button pressed: it takes the focus (an edit being
// left writes its text back), then the check runs; the form closes accepted
// when it passes, else the focus goes where `focus` names after the check.
void EditorAccept(ui::Form& form, ui::Control* ok, const std::function<bool()>& check, const std::string& focus);

// A line editor's form over its model M (which has Prepare, CheckInput and
// Focus): Execute shows it with the model prepared and reads it back;
// "Сохранить" (or "Выполнить") closes it only when the model's check passes.
template <class M>
class TReportEditor : public TQzFormMain {
 public:
  TReportEditor(M& model, ui::Component* owner) : TQzFormMain(owner), Model(model) {}
  M& Model;
  ui::Panel* PanelDown = nullptr;
  ui::BitBtn *BitBtnOK = nullptr, *BitBtnCancel = nullptr;

  // True after an accepted close (the model then holds the line).
  bool Execute() {
    Model.Prepare();
    ModelShow();
    const bool ok = EditorShow(*this, Model.Focus);
    Read();
    return ok;
  }
  void BitBtnOKClick() {
    EditorAccept(
        *this, BitBtnOK,
        [this] {
          Read();
          const bool ok = Model.CheckInput();
          ModelShow();
          return ok;
        },
        Model.Focus);
  }

 protected:
  // The model into the controls, and back.
  virtual void ModelShow() = 0;
  virtual void Read() {}
};

// The first control of the names found in the form that can take the focus gets it.
void FocusOn(ui::Form& form, std::initializer_list<std::string_view> names);
void FocusOn(ui::Form& form, const std::vector<std::string>& names);

// A column of a window's list after the row picture: sorted ascending or
// off on a click (the arrows are the list's pictures 0 and 1, right of the
// caption), its caption centred.
struct TListColumn {
  std::string_view Caption;
  QzColLiValue Type;
  int Align, Keep;
  int WidthKind, Width;
  std::string WidthText;
  int Footer = kColFooterNone;
  bool Sorted = false;  // kept sorted by it from the start
};
// The list's columns anew: the row picture as column 0 (16 wide), the
// columns given from 1, then, when told, an empty end 10 wide.
void ListColumnsMake(TQzColLi& list, const std::vector<TListColumn>& columns, int rowPicture, bool end);

// The picture of that name: Image09, Image90 (sort arrows), ImageCardNormal,
// ImageCardAdd, ImageCardEdit, ImageCardDel, ImagePlus, ImageSeparate,
// ImageMerge, ImageV.
ui::Bitmap Picture(std::string_view name);

// Colours of the windows: enabled edits, enabled lists, disabled ones, the
// rows not reflected in the calculation.
inline constexpr ui::Color kEditColour = ui::clr::Window, kComboColour = ui::clr::Yellow, kOffColour = ui::clr::BtnFace,
                           kGreyRow = ui::Rgb(224, 224, 224);

}  // namespace reportui
