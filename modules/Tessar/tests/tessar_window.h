#pragma once
// The code-book window in the test process under the headless driver: an
// open clone of the 2016 build over a code book of the test's own, the window
// made as the exports make it, a card of the test's own for adding and
// editing (the job moves КОД and НАЗ), and the message windows answered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "modules/Tessar/Main.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace qztest {

namespace ui = plat::ui;

// A card with the code and the name.
class TestCard : public TQzFormMain {
 public:
  TestCard() {
    SetName("FormMainCard");
    Code = Edit("EditTessar");
    Name = Edit("EditName");
    auto* ok = new ui::BitBtn(this);
    ok->SetName("BitBtnOK");
    ok->SetParent(this);
    ok->ModalResult = ui::mrOk;
    auto* cancel = new ui::BitBtn(this);
    cancel->SetName("BitBtnCancel");
    cancel->SetParent(this);
    cancel->ModalResult = ui::mrCancel;
  }
  ui::Edit *Code, *Name;

 private:
  ui::Edit* Edit(std::string_view name) {
    auto* e = new ui::Edit(this);
    e->SetName(name);
    e->SetParent(this);
    return e;
  }
};

class TestRob : public tessar::TMainRob {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TMainRob::CardLoad(sender, kind, record, card, quiet);
    auto* c = static_cast<TestCard*>(card);
    c->Code->SetText(record.FieldGet(tessar::kKod, ""));
    c->Name->SetText(record.FieldGet(tessar::kNaz, ""));
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TMainRob::CardStore(sender, kind, record, card, quiet);
    auto* c = static_cast<TestCard*>(card);
    record.FieldSet(tessar::kKod, c->Code->Text());
    record.FieldSet(tessar::kNaz, c->Name->Text());
  }
};

class CodeBookWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QzBuildSet(QzBuildOf("Tessar16a"));
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    book_ = CodeBookFile(root_, 2017);
    OpenClone(2017, 3, 0);
  }
  void TearDown() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The clone as the first Alarm leaves it: its folders, year and month, the record class.
  void OpenClone(int year, int month, std::int32_t number) {
    const std::string root = plat::Utf8ToCp1251(root_.path()) + "\\";
    clone_.Clone = number;
    clone_.PathData = root + "WinOrvel\\Data\\";
    clone_.PrnPath = root + "WinOrvel\\Rtf\\";
    clone_.Year = year;
    clone_.Month = month;
    clone_.FileName = "Tessar";
    clone_.FileExt = ".QzB";
    clone_.Use = std::make_unique<tessar::TMainUse>(*build_, tessar::TessarFileName(clone_), number);
  }

  // The window in browse (or choose) mode with the test's card; `act` runs on
  // it once it is shown and must close it. The result of the window.
  // With `realCard`, the module's own code card and job.
  bool Show(const std::function<void(tessar::TFormMain&)>& act, bool choose = false, const std::string& startKey = {},
            bool realCard = false) {
    tessar::TFormMain form(nullptr, *build_, clone_);
    if (!realCard) {
      form.View->CardMake = [](std::int32_t) { return new TestCard(); };
      form.View->Job = &rob_;
      rob_.VisIt = form.View.get();
      rob_.Use = &form.Use;
    }
    form.Model.Note(0, startKey);
    ui_->Answer("FormMain", [&](ui::Form& f) { act(static_cast<tessar::TFormMain&>(f)); });
    return choose ? form.ExecuteChoose(true, true, true) : form.Execute(true, true, true);
  }

  // The next message window: what it said (title, then text) and the button it is answered with.
  void Message(const std::string& button, std::string* said = nullptr) {
    ui_->Answer("FormQzMsg", [button, said](ui::Form& f) {
      if (said) *said = f.Caption() + "|" + ui::FindIn<ui::Label>(f, "Label1")->Caption();
      ui::Click(ui::FindControl(f, button));
    });
  }

  // Every message window from now on, answered with the button; what each
  // said, in order.
  void Messages(const std::string& button, std::vector<std::string>& said) {
    ui_->Answer(
        "FormQzMsg",
        [button, &said](ui::Form& f) {
          said.push_back(f.Caption() + "|" + ui::FindIn<ui::Label>(f, "Label1")->Caption());
          ui::Click(ui::FindControl(f, button));
        },
        -1);
  }

  // The list box of the window, and a row selected as by a click.
  static ui::ListBox* List(tessar::TFormMain& f) { return f.View->ListBox; }
  static void Select(tessar::TFormMain& f, int index) {
    ui::Focus(List(f));
    List(f)->UserSelect(index);
  }
  // The code shown in a row of the list (by its place).
  static std::string CodeAt(tessar::TFormMain& f, int index) {
    return f.View->FieldCell(tessar::kKod, f.View->RowOfIndex(index));
  }
  // A field of the code book's record with the code ("-" when absent).
  std::string FieldOfCode(const std::string& code, std::string_view field) {
    return RecordField(book_, tessar::kKod, code, field);
  }

  TempDir root_;
  ui::HeadlessScope ui_;
  const tessar::TTessarBuild* build_ = &tessar::TessarBuild16();  // before OpenClone
  tessar::TTessarItem clone_;
  TestRob rob_;
  std::string book_;
};

}  // namespace qztest
