// The exemption dialog of the four funds under the headless driver: the OK
// check, what ValuesGet gives after a chosen and after a typed code, the
// focus and the money keys; the code button with the real Tarlo08a over
// small code lists (the names still from "Tiral" after the main window's
// reopens), with the module missing, and with a kit fake refusing Alarm.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "library/tests/msg_script.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/Settings.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using tiral::TExemptValues;
using tiral::TFormMCExempt;

constexpr tiral::TExemptFund kFunds[] = {tiral::kExemptPfrf, tiral::kExemptFoms, tiral::kExemptFss,
                                         tiral::kExemptTrfss};

class ExemptDialog : public ::testing::Test {
 protected:
  ExemptDialog() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~ExemptDialog() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The dialog shown modally with act(dialog) while it is open; its result.
  int Show(TFormMCExempt& d, const std::function<void(TFormMCExempt&)>& act) {
    ui_->Answer(d.Name(), [&](ui::Form&) { act(d); });
    return d.ShowModal();
  }
  // A code list of the folder: rows of key, code, name.
  void Codes(const std::string& stem, const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(dir_ / (stem + ".QzB"), {{S("КОД"_cp), S("Код"_cp)}, {S("НАЗ"_cp), S("Наименование"_cp)}},
                           rows);
  }
  // The real code list loaded and set up as the main window does it, on its
  // list of the folder, its clone opened.
  void Raise(TDllTarlo08a& list, std::string_view stem) {
    list.Candidates.push_back(QZ_TARLO08A);
    ASSERT_TRUE(list.Load());
    list.PathAppSet(dir_.path() + "/");
    list.PathDataSet(dir_.path() + "/");
    list.FileNameSet(std::string(stem));
    list.YearSet(2018);
    list.MonthSet(3);
    ASSERT_TRUE(list.Alarm());
  }
  // The list window of Tarlo08a answered by choosing its row `row`.
  void ChooseRow(int row) {
    ui_->Answer("FormMain", [row](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      list->UserSelect(row);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }

  ui::HeadlessScope ui_;
  qztest::TempDir dir_;
};

// One table over the four funds: a name, a code and an amount other than
// zero with two decimals, rewritten so; otherwise the message and the
// dialog stays open.
TEST_F(ExemptDialog, TheOKCheckOverTheFourFunds) {
  struct Case {
    const char* name;
    std::string naz, kod, sym;
    bool taken;
    std::string after;
  } cases[] = {
      {"all given", S("Льгота"_cp), "01", "12.5", true, "12.50"},
      {"half a kopeck up", S("Льгота"_cp), "01", "0.005", true, "0.01"},
      {"below half a kopeck", S("Льгота"_cp), "01", "0.004", false, "0.004"},
      {"a zero sum", S("Льгота"_cp), "01", "0", false, "0"},
      {"an empty sum", S("Льгота"_cp), "01", "", false, ""},
      {"an empty name", "  ", "01", "5", false, "5"},
      {"an empty code", S("Льгота"_cp), " ", "5", false, "5"},
  };
  for (tiral::TExemptFund fund : kFunds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tiral::ExemptDialogName(fund)) + ": " + c.name);
      TFormMCExempt d(nullptr, fund, nullptr);
      EXPECT_EQ(d.Name(), tiral::ExemptDialogName(fund));
      qztest::MsgScript msg(ui_);
      if (!c.taken) msg.Then("OK");
      const int result = Show(d, [&](TFormMCExempt& f) {
        f.EditNaz->SetText(c.naz);
        f.EditKod->SetText(c.kod);
        f.EditSym->SetText(c.sym);
        ui::Click(f.BitBtnOK);
        EXPECT_EQ(f.EditSym->Text(), c.after);
        if (!c.taken) {
          EXPECT_EQ(f.ModalResult(), 0);
          ui::Click(f.BitBtnCancel);
        }
      });
      EXPECT_EQ(result, c.taken ? ui::mrOk : ui::mrCancel);
      EXPECT_TRUE(msg.Done());
      if (!c.taken) {
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("Ошибка заполнения карточки"_cp));
        EXPECT_EQ(msg.shown[0].text, S("Не все поля заполнены !"_cp));
        EXPECT_EQ(msg.shown[0].buttons, std::vector<std::string>{"OK"});
      } else {
        EXPECT_EQ(d.ValuesGet(), (TExemptValues{c.naz, c.kod, c.after}));
      }
    }
}

// The layout, the focus in the name on opening, the money keys of the sum.
TEST_F(ExemptDialog, OpensOnTheNameWithMoneyKeysInTheSum) {
  TFormMCExempt d(nullptr, tiral::kExemptTrfss, nullptr);
  EXPECT_EQ(d.Width(), 500);
  EXPECT_EQ(d.Height(), 200);
  EXPECT_EQ(d.Constraints().minWidth, 400);
  EXPECT_EQ(d.Constraints().minHeight, 150);
  EXPECT_EQ(d.Constraints().maxHeight, 200);
  EXPECT_EQ(d.PanelMain->Hint(), S("Информация по вычету"_cp));
  EXPECT_EQ(d.PanelDown->Hint(), S("Кнопки завершения"_cp));
  EXPECT_EQ(d.Button1->Caption(), S("Код вычета"_cp));
  EXPECT_EQ(d.BitBtnOK->Caption(), S("Сохранить"_cp));
  EXPECT_TRUE(d.BitBtnOK->Default());
  EXPECT_EQ(d.BitBtnCancel->Caption(), S("Отменить"_cp));
  EXPECT_TRUE(d.BitBtnCancel->Cancel());
  d.ValuesSet({S("Имя"_cp), "07", "1.00"});
  Show(d, [](TFormMCExempt& f) {
    EXPECT_EQ(f.ActiveControl(), f.EditNaz);
    EXPECT_EQ(f.EditKod->Text(), "07");
    f.EditSym->SetText("");
    ui::Type(f.EditSym, "12,345a");
    EXPECT_EQ(f.EditSym->Text(), "12.34");
    ui::Click(f.BitBtnOK);
  });
  EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Имя"_cp), "07", "12.34"}));
}

// The code chosen through the real code list, then a typed one: ValuesGet
// gives the code box trimmed each time; the chooser starts from the code
// chosen last. The main window's reopens (settings, month) name "Tiral"
// again, so the names stay those of Tiral.QzB, not of VytK.QzB.
TEST_F(ExemptDialog, TheCodeButtonThroughTarlo08a) {
  Codes("Tiral", {{"1", "01", S("Пенсионная один"_cp)}, {"2", "02", S("Пенсионная два"_cp)}});
  Codes("TRFSS", {{"1", "01", S("Травма один"_cp)}});
  Codes("VytK", {{"1", "01", S("Вычет один"_cp)}, {"2", "02", S("Вычет два"_cp)}});
  TDllTarlo08a tiral;
  Raise(tiral, tiral::kCodeListTiral);

  TFormMCExempt d(nullptr, tiral::kExemptPfrf, &tiral);
  d.ValuesSet({"", "", ""});
  ChooseRow(1);
  Show(d, [](TFormMCExempt& f) {
    ui::Click(f.Button1);
    EXPECT_EQ(f.EditKod->Text(), "02");
    EXPECT_EQ(f.EditNaz->Text(), S("Пенсионная два"_cp));
    f.EditSym->SetText("100");
    ui::Click(f.BitBtnOK);
  });
  EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Пенсионная два"_cp), "02", "100.00"}));

  // a code typed over the chosen one is the code given back
  Show(d, [](TFormMCExempt& f) {
    f.EditKod->SetText(" 77 ");
    ui::Click(f.BitBtnOK);
  });
  EXPECT_EQ(d.ValuesGet().Code, "77");
  EXPECT_EQ(d.Model.Held, "02");

  // the settings dialog's reopen and a month change, as the main window does them
  ASSERT_TRUE(tiral::CodeListReopen(tiral, tiral::kCodeListTiral, [](TDllTarlo08a& l) { l.PrnAppSet("viewer"); }));
  EXPECT_EQ(tiral.FindNameOfTarlo("02", ""), S("Пенсионная два"_cp));
  ASSERT_TRUE(tiral::CodeListReopen(tiral, tiral::kCodeListTiral, [](TDllTarlo08a& l) { l.MonthSet(4); }));
  EXPECT_EQ(tiral.FindNameOfTarlo("01", ""), S("Пенсионная один"_cp));
  EXPECT_EQ(tiral.Retreat(), 1);
  tiral.Unload();

  // the accident-insurance dialog on its own binding, opened on "TRFSS"
  TDllTarlo08a trfss;
  Raise(trfss, tiral::kCodeListTrfss);
  TFormMCExempt accident(nullptr, tiral::kExemptTrfss, &trfss);
  accident.ValuesSet({"", "", ""});
  ChooseRow(0);
  Show(accident, [](TFormMCExempt& f) {
    ui::Click(f.Button1);
    EXPECT_EQ(f.EditKod->Text(), "01");
    EXPECT_EQ(f.EditNaz->Text(), S("Травма один"_cp));
    ui::Click(f.BitBtnCancel);
  });
  trfss.Retreat();
  trfss.Unload();
}

TEST_F(ExemptDialog, TheCodeButtonWithTheModuleMissing) {
  TDllTarlo08a missing;
  missing.Candidates.push_back(dir_ / "Tarlo08a.so");
  missing.SetMissingModule("Tarlo08a");
  EXPECT_FALSE(missing.LoadQuiet());
  TFormMCExempt d(nullptr, tiral::kExemptTrfss, &missing);
  d.ValuesSet({S("Имя"_cp), "05", "3.00"});
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  Show(d, [](TFormMCExempt& f) {
    ui::Click(f.Button1);
    ui::Click(f.BitBtnOK);
  });
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
  EXPECT_NE(msg.shown[0].text.find("Tarlo08a"), std::string::npos);
  EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Имя"_cp), "05", "3.00"}));
}

// The kit's code-list fake under the module's name: named "VytK", its clone
// refused, so no choice and no release follow; answering, the choice starts
// on the held code and its name is asked.
TEST_F(ExemptDialog, TheCodeButtonWithAFakeRefusingAlarm) {
  const std::string folder = dir_.path() + "/dll/";
  PlaceFake("FakeCodeList", folder, "Tarlo08a");
  FakeJournal journal(dir_ / "journal.txt");
  WriteFakeAnswers(folder, "Tarlo08a", {"Alarm=0"});
  TDllTarlo08a fake;
  fake.Candidates.push_back(folder + "Tarlo08a.so");
  ASSERT_TRUE(fake.LoadQuiet());
  journal.Clear();
  TFormMCExempt d(nullptr, tiral::kExemptFss, &fake);
  d.ValuesSet({S("Имя"_cp), "05", "3.00"});
  Show(d, [](TFormMCExempt& f) {
    ui::Click(f.Button1);
    ui::Click(f.BitBtnCancel);
  });
  EXPECT_EQ(journal.Lines("Tarlo08a"), (std::vector<std::string>{"FileNameSet(0,\"VytK\")", "Alarm(0)=0 count=0"}));
  EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Имя"_cp), "05", "3.00"}));

  journal.Clear();
  WriteFakeAnswers(folder, "Tarlo08a", {"Alarm=1", "ExecuteTarlo=09"});
  Show(d, [](TFormMCExempt& f) {
    ui::Click(f.Button1);
    ui::Click(f.BitBtnOK);
  });
  EXPECT_EQ(
      journal.Lines("Tarlo08a"),
      (std::vector<std::string>{"FileNameSet(0,\"VytK\")", "Alarm(0)=1 count=1", "ExecuteTarlo(0,\"05\",cap=1023)=1",
                                "FindNameOfTarlo(0,\"09\",cap=1023)=1", "Retreat(0)=1 count=0"}));
  EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Льгота"_cp), "09", "3.00"}));
  fake.Unload();
}

// The territorial medical fund's dialog of the older builds over the
// journaling fake: the working year names the fund list ("Tiral" in 2011,
// "TRFSS" in 2012), the message "Собщение" shows the year first, the code
// chosen comes with its name; the OK check, a typed code, and a cancel.
TEST_F(ExemptDialog, TheTerritorialFundsDialogOfTheOlderBuilds) {
  const std::string folder = dir_.path() + "/dll/";
  PlaceFake("FakeCodeList", folder, "Tarlo08a");
  FakeJournal journal(dir_ / "journal.txt");
  TDllTarlo08a fake;
  fake.Candidates.push_back(folder + "Tarlo08a.so");
  ASSERT_TRUE(fake.LoadQuiet());
  tiral::TWorkingYear year;
  for (auto [given, list] : {std::pair{"2011", "Tiral"}, std::pair{"2012", "TRFSS"}}) {
    SCOPED_TRACE(given);
    year.Year = given;
    journal.Clear();
    tiral::TFormMCTOMS d(nullptr, &fake, &year);
    d.ValuesSet({S("Имя"_cp), "05", "3"});
    qztest::MsgScript msg(ui_);
    msg.Then("OK");
    ui_->Answer("FormMCTOMS", [&](ui::Form&) {
      EXPECT_EQ(d.Label2->Caption(), "Label2");
      ui::Click(d.Button1);
      ui::Click(d.BitBtnOK);
    });
    EXPECT_EQ(d.ShowModal(), ui::mrOk);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, S("Собщение"_cp));
    EXPECT_EQ(msg.shown[0].text, given);
    EXPECT_EQ(journal.Lines("Tarlo08a"),
              (std::vector<std::string>{"FileNameSet(0,\"" + std::string(list) + "\")", "Alarm(0)=1 count=1",
                                        "ExecuteTarlo(0,\"05\",cap=1023)=1", "FindNameOfTarlo(0,\"01\",cap=1023)=1",
                                        "Retreat(0)=1 count=0"}));
    EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Льгота"_cp), "01", "3.00"}));
  }
  // the OK check: 12.5 kept as 12.50; 0, "0.00" and empty refused; a typed code comes back
  for (auto [sum, taken] :
       {std::pair{"12.5", true}, std::pair{"0", false}, std::pair{"0.00", false}, std::pair{"", false}}) {
    SCOPED_TRACE(sum);
    tiral::TFormMCTOMS d(nullptr, &fake, &year);
    d.ValuesSet({S("Имя"_cp), "05", ""});
    qztest::MsgScript msg(ui_);
    if (!taken) msg.Then("OK");
    ui_->Answer("FormMCTOMS", [&, sum = sum, taken = taken](ui::Form&) {
      d.EditKod->SetText(" 07 ");
      d.EditSym->SetText(sum);
      ui::Click(d.BitBtnOK);
      if (!taken) ui::Click(d.BitBtnCancel);
    });
    EXPECT_EQ(d.ShowModal() == ui::mrOk, taken);
    if (taken) {
      EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Имя"_cp), "07", "12.50"}));
    } else {
      ASSERT_EQ(msg.shown.size(), 1u);
      EXPECT_EQ(msg.shown[0].title, S("Ошибка заполнения карточки"_cp));
      EXPECT_EQ(msg.shown[0].text, S("Не все поля заполнены !"_cp));
    }
  }
  // a cancelled choice changes nothing
  {
    journal.Clear();
    WriteFakeAnswers(folder, "Tarlo08a", {"ExecuteTarlo"});
    tiral::TFormMCTOMS d(nullptr, &fake, &year);
    d.ValuesSet({S("Имя"_cp), "05", "3.00"});
    qztest::MsgScript msg(ui_);
    msg.Then("OK");
    ui_->Answer("FormMCTOMS", [&](ui::Form&) {
      ui::Click(d.Button1);
      ui::Click(d.BitBtnCancel);
    });
    EXPECT_NE(d.ShowModal(), ui::mrOk);
    EXPECT_EQ(d.ValuesGet(), (TExemptValues{S("Имя"_cp), "05", "3.00"}));
  }
  fake.Unload();
  // the module missing: its message, nothing changed
  TDllTarlo08a missing;
  missing.SetMissingModule("Tarlo08a");
  tiral::TFormMCTOMS none(nullptr, &missing, &year);
  none.ValuesSet({S("Имя"_cp), "05", "3.00"});
  qztest::MsgScript told(ui_);
  told.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
  ui_->Answer("FormMCTOMS", [&](ui::Form&) {
    ui::Click(none.Button1);
    none.KodNameShow();
    ui::Click(none.BitBtnCancel);
  });
  none.ShowModal();
  EXPECT_EQ(none.ValuesGet(), (TExemptValues{S("Имя"_cp), "05", "3.00"}));
}

}  // namespace
