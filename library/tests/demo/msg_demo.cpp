// A tiny program for the window-script tests: a form asks for a name, then a
// message asks whether to keep it; prints what happened. Run it with
// QZ_UI_SCRIPT naming a script that answers both windows.
#include <cstdio>
#include <memory>

#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

int main() {
  auto form = std::make_unique<ui::Form>();
  form->SetName("FormDemo");
  form->SetCaption("Демо"_cp);
  auto* edit = new ui::Edit(form.get());
  edit->SetName("EditName");
  edit->SetParent(form.get());
  auto* ok = new ui::Button(form.get());
  ok->SetName("ButtonOK");
  ok->SetCaption("Готово"_cp);
  ok->SetParent(form.get());
  ok->ModalResult = ui::mrOk;
  ok->SetDefault(true);
  int first = form->ShowModal();
  int second = MsgTextYesNo("Демо"_cp, "\rСохранить?\r"_cp, "Да"_cp, "Нет"_cp);
  std::printf("form=%d name=%s answer=%d\n", first, plat::Cp1251ToUtf8(edit->Text()).c_str(), second);
  return 0;
}
