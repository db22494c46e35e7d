/*
 * Creates the labels, edits, buttons and radio buttons of the dialogs, each named, parented,
 * placed and returned to the caller. The caller passes one top for a whole row, and each function
 * shifts its control so that the row lines up.
 */
#include "modules/Vesto08a/Controls.h"

namespace vesto {

namespace ui = plat::ui;

ui::Label* LabelAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                   int left, int top, int width) {
  auto* l = new ui::Label(owner);
  l->SetName(name);
  l->SetParent(parent);
  // With a row top of 8 the edit spans 8 to 29, the button 7 to 30, the radio button 10 to 27 and
  // this label 11 to 24, all centred near 18.
  l->SetBounds(left, top + 3, width, 13);
  l->SetCaption(caption);
  return l;
}

ui::Edit* EditAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top, int width,
                 bool readOnly) {
  auto* e = new ui::Edit(owner);
  e->SetName(name);
  e->SetParent(parent);
  e->SetBounds(left, top, width, 21);
  if (readOnly) {
    e->SetReadOnly(true);
    e->TabStop = false;
    e->SetColor(ui::clr::BtnFace);
  }
  return e;
}

ui::Button* ButtonAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                     int left, int top, int width) {
  auto* b = new ui::Button(owner);
  b->SetName(name);
  b->SetParent(parent);
  b->SetBounds(left, top - 1, width, 23);
  b->SetCaption(caption);
  return b;
}

ui::RadioButton* RadioAt(ui::Component* owner, ui::WinControl* parent, std::string_view name,
                         std::string_view caption, int left, int top, int width) {
  auto* r = new ui::RadioButton(owner);
  r->SetName(name);
  r->SetParent(parent);
  r->SetBounds(left, top + 2, width, 17);
  r->SetCaption(caption);
  return r;
}

}  // namespace vesto
