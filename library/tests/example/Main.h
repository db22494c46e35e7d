#pragma once
// Example module "staff", unit Main: the main window of a module. It shows
// the list of the module's file with the commands "Добавить", "Исправить",
// "Удалить" and "Разблокировать" on a right-hand panel; the list refreshes
// itself once a second while the window is shown, so records that another
// program adds or changes appear without a command.
//
// The units follow the module convention: MainUse (record class), MainRob
// (edit job), MainCard (card form), MainView (list), Main (this window).
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "library/tests/example/MainRob.h"
#include "library/tests/example/MainUse.h"
#include "library/tests/example/MainView.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"

namespace staff {

class TFormMain : public TQzFormMain {
 public:
  TFormMain(plat::ui::Component* owner, const std::string& fileName) : TQzFormMain(owner), Use(fileName) {
    namespace ui = plat::ui;
    SetName("FormMain");
    SetCaption("Сотрудники"_cp);
    SetClientSize(480, 320);
    PanelButton = new ui::Panel(this);
    PanelButton->SetName("PanelButton");
    PanelButton->SetParent(this);
    PanelButton->SetWidth(120);
    PanelButton->SetAlign(ui::Align::Right);
    auto button = [&](const char* name, int top, std::string_view caption, void (TFormMain::*click)()) {
      auto* b = new ui::BitBtn(this);
      b->SetName(name);
      b->SetParent(PanelButton);
      b->SetBounds(8, top, 104, 25);
      b->SetCaption(caption);
      b->OnClick = [this, click](ui::Object*) { (this->*click)(); };
      return b;
    };
    BitBtnAdd = button("BitBtnAdd", 8, "Добавить"_cp, &TFormMain::AddClick);
    BitBtnEdit = button("BitBtnEdit", 40, "Исправить"_cp, &TFormMain::EditClick);
    BitBtnDel = button("BitBtnDel", 72, "Удалить"_cp, &TFormMain::DeleteClick);
    BitBtnUnlock = button("BitBtnUnlock", 104, "Разблокировать"_cp, &TFormMain::UnlockClick);
    PanelMain = new ui::Panel(this);
    PanelMain->SetName("PanelMain");
    PanelMain->SetParent(this);
    PanelMain->SetAlign(ui::Align::Client);

    // The list, its columns, its job and the quick search by code.
    View = std::make_unique<TMainView>(PanelMain);
    View->BeginUpdate();
    View->ColumnsDefine();
    View->EndUpdate();
    Rob.Use = &Use;
    Rob.VisIt = View.get();
    View->Job = &Rob;
    View->SearchColumnSet(0);
    View->SearchEnable();

    OnShow = [this](ui::Object*) { FormShow(); };
    OnClose = [this](ui::Object*, ui::CloseAction&) { View->TimerLock(); };
  }
  ~TFormMain() override {
    OnShow = nullptr;
    OnClose = nullptr;
    View.reset();  // before the form frees its controls
  }

  // Fills the list, selects the record asked for (RowKey) and starts the refresh.
  void FormShow() {
    View->BeginUpdate();
    View->Refill(true, true, true, true);
    View->EndUpdate();
    View->RowSelect(View->ItemCodes->ItemIndexOf(0, RowKey));
    View->TimerUnlock();
  }

  void ButtonsUpdate(std::int32_t) override {
    const bool row = View && View->SelectedRow() >= 0;
    BitBtnEdit->SetEnabled(row);
    BitBtnDel->SetEnabled(row);
    BitBtnUnlock->SetEnabled(row);
  }

  void AddClick() {
    std::string code;
    std::int32_t error;
    if (View->Add(0, code, error)) RowKey = code;
  }
  void EditClick() {
    int kind;
    std::string code;
    std::int32_t error;
    View->Edit(kind, code, error);
  }
  void DeleteClick() {
    int kind;
    std::string code;
    std::int32_t error;
    View->Delete(kind, code, error);
  }
  void UnlockClick() {
    int kind;
    std::string code;
    std::int32_t error;
    View->Unlock(kind, code, error);
  }

  TMainUse Use;
  TMainRob Rob;
  std::unique_ptr<TMainView> View;
  plat::ui::Panel* PanelMain;
  plat::ui::Panel* PanelButton;
  plat::ui::BitBtn* BitBtnAdd;
  plat::ui::BitBtn* BitBtnEdit;
  plat::ui::BitBtn* BitBtnDel;
  plat::ui::BitBtn* BitBtnUnlock;
};

}  // namespace staff
