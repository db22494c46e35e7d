// The report parameters dialog on the headless driver with the organisation
// directory's stand-in: inputs against the message, page and focus of the
// checks; the first run's fill from the directory and a later run's; the
// same organisation chosen again ("Обновить", "Не обновлять"); the busy
// counter of the card while the dialog is open; the live verdicts and
// enabling rules as the controls show them; "+" and the key filters; and
// the identifier of the return as a pure function.
#include <gmock/gmock.h>

#include <functional>

#include "modules/Gorva218a/I050Job.h"
#include "modules/Gorva218a/tests/gorva_files.h"
#include "outside/common/QzBookWindow.h"

namespace gorva_test {
namespace {

namespace ui = plat::ui;
using ::testing::HasSubstr;

// Runs the dialog on the parameter file named by var_.FileInit. Values pass from one run to the
// next through that file and through var_, since the parameter record and the form are new each
// time.
class Dialog : public ReportRun {
 protected:
  // The dialog run on the parameter file, act answering it while it is open.
  bool Run(bool firstRun, const std::function<void(TFormI050Job&)>& act) {
    TI050Use params(var_.FileInit);
    TFormI050Job dialog(nullptr, params, var_, icon_);
    // Registered before Run, which does not return until the dialog closes; act therefore has to
    // press OK or Cancel itself. The result is true after OK.
    ui_->Answer("FormI050Job", [&](ui::Form&) { act(dialog); });
    return dialog.Run(firstRun);
  }
  static std::string Text(TFormI050Job& d, const char* name) { return ui::FindControl(d, name)->Text(); }
  static ui::Control* At(TFormI050Job& d, const char* name) { return ui::FindControl(d, name); }
  void Script(TFormI050Job& d, const std::string& commands) { qztest::RunScriptOn(ui_, d, commands); }
  // The directory's chooser answered: the card of the key chosen.
  void Choose(const std::string& key) {
    // The key is captured by value because the answer runs later, when Choose has already
    // returned. A test calls Choose before the click that opens the directory.
    ui_->Answer("FormGavro", [this, key](ui::Form& f) {
      auto& book = dynamic_cast<TFormQzBook&>(f);
      // Finds the row by its item code, so the choice does not depend on how the directory is
      // sorted.
      book.View().RowSelect(book.View().ItemCodes->ItemIndexOf(0, key));
      qztest::RunScriptOn(ui_, f, "click BitBtnChoose\n");
    });
  }

  // A member of the parameter record as saved.
  template <class F>
  auto Saved(F member) {
    // Loads a fresh record from the file, so the tests see what was really written and not what
    // the dialog held in memory.
    TI050Use p(var_.FileInit);
    EXPECT_TRUE(p.Load());
    return member(p);
  }

  ui::Bitmap icon_{16, 16, ui::clr::Teal};
};

// Each case sets up an organisation, runs its script and presses OK. Either the dialog closes, or
// it stops and the page and focused control are compared. The cases come in pairs where an answer
// or a setting decides: the same 9-digit INN closes the dialog with "Оставить так" and stops it
// with "Вернуться".
TEST_F(Dialog, EachCheckStopsWithItsMessageOnItsPageAndControl) {
  struct Case {
    const char* name;
    std::string org;
    std::string script;                // UTF-8 commands before "Далее"
    std::vector<std::string> answers;  // the buttons pressed on the messages shown
    std::string message;               // part of the first message; empty: none
    const char* page;                  // the page and control after a stop; none: the dialog closed
    const char* focus;
    // Called after OK, also when the dialog has closed; its controls can still be read because the
    // form object lives until Run returns.
    std::function<void(TFormI050Job&)> after = nullptr;
  } cases[] = {
      {"year 2016",
       "\\ \\1",
       "set EditYear 2016\n",
       {S("Вернуться"_cp)},
       S("\"Отчетный год\" не может быть меньше \"2017\"!"_cp),
       "TabSheetMain",
       "EditYear"},
      {"start number 0 becomes 1",
       "\\ \\1",
       "set EditSprav 0\n",
       {},
       "",
       nullptr,
       nullptr,
       [](TFormI050Job& d) { EXPECT_EQ(Text(d, "EditSprav"), "1"); }},
      {"sign 3 without a reorganisation",
       "\\ \\1",
       "select ComboBoxPriznak #2\n",
       {S("Вернуться"_cp)},
       S("\rЕсли \"Признак справок\" = \"3\",\rто должен быть указан реквизит\r"_cp) +
           S("\"Форма реорганизации (ликвидация) (код)\"!\r"_cp),
       "TabSheetProperty",
       "ComboBoxReorg"},
      {"liquidation with the reorganised numbers empty",
       "\\ \\1",
       "select ComboBoxPriznak #2\nselect PageControl1 #1\nselect ComboBoxReorg #1\n",
       {},
       "",
       nullptr,
       nullptr,
       [](TFormI050Job& d) {
         // Liquidation disables both fields, so they may stay empty. The merger in the next case
         // does need the INN and stops there.
         EXPECT_FALSE(At(d, "EditReorgINN")->Enabled());
         EXPECT_FALSE(At(d, "EditReorgKPP")->Enabled());
       }},
      {"a merger asks for the reorganised INN",
       "\\ \\1",
       "select ComboBoxPriznak #2\nselect PageControl1 #1\nselect ComboBoxReorg #3\n",
       {S("Вернуться"_cp)},
       S("то реквизит \"ИНН\" должен быть заполнен."_cp),
       "TabSheetProperty",
       "EditReorgINN"},
      {"a 9-digit INN left as it is",
       "\\ \\1",
       "select PageControl1 #1\nset EditINN 770708389\n",
       {S("Оставить так"_cp)},
       S("\rРеквизит \"ИНН\" указан неверно!\r\rНеверная длина (должно быть 10 цифр).\r"_cp),
       nullptr,
       nullptr},
      {"a 9-digit INN to go back to",
       "\\ \\1",
       "select PageControl1 #1\nset EditINN 770708389\n",
       {S("Вернуться"_cp)},
       S("Неверная длина (должно быть 10 цифр)."_cp),
       "TabSheetProperty",
       "EditINN"},
      {"no OKTMO",
       "\\ \\1",
       "select PageControl1 #1\nset EditOKTMO \"  \"\n",
       {S("Вернуться"_cp)},
       S("\rНе указан код \"ОКТМО\"!"_cp),
       "TabSheetProperty",
       "EditOKTMO"},
      {"an OKTMO of 9 digits",
       "\\ \\1",
       "select PageControl1 #1\nset EditOKTMO 453780001\n",
       {S("Вернуться"_cp)},
       S("должно быть 8 или 11 цифр!"_cp),
       "TabSheetProperty",
       "EditOKTMO"},
      {"no head's patronymic left so",
       "\\ \\1",
       "select PageControl1 #1\nset EditPodpisant1Name2 \"\"\n",
       {S("Оставить так"_cp)},
       S("\"Отчество руководителя\""_cp),
       nullptr,
       nullptr},
      {"an individual representative with the file-name box",
       "\\ \\3",
       "",
       {},
       "",
       nullptr,
       nullptr,
       [this](TFormI050Job& d) {
         // An individual has an INN but no KPP, so that field is disabled and emptied while the
         // INN stays open.
         EXPECT_TRUE(At(d, "EditAgentINN")->Enabled());
         EXPECT_FALSE(At(d, "EditAgentKPP")->Enabled());
         EXPECT_EQ(Text(d, "EditAgentKPP"), "");
         (void)this;
       }},
      {"a representative without its document",
       "\\ \\3",
       "select PageControl1 #1\nset EditAgentDoc \"\"\n",
       {S("Вернуться"_cp)},
       S("\rНе указано поле \"Документ полномочий представителя\"!\r"_cp),
       "TabSheetProperty",
       "EditAgentDoc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the file nothing saved by an earlier case can reach this one, and the fields are
    // filled from the directory's card again.
    fs::remove(var_.FileInit);
    var_.OrgCodeSet(c.org);
    // Made anew for every case, so that shown[0] is this case's first message.
    qztest::MsgScript messages(ui_);
    for (const std::string& a : c.answers) messages.Then(a);
    std::string page, focus;
    const bool closed = Run(true, [&](TFormI050Job& d) {
      Script(d, c.script);
      d.BitBtnOK->Click();
      if (c.after) c.after(d);
      // After a successful OK there is no stop to describe, and page and focus stay empty.
      if (d.ModalResult() == ui::mrOk) return;
      page = d.PageControl1->ActivePage()->Name();
      focus = d.ActiveControl() ? d.ActiveControl()->Name() : "";
      // A stop leaves the dialog open. Cancel ends the run, which makes closed false.
      d.BitBtnCancel->Click();
    });
    // A null page in the table stands for "the dialog closed", so the one field gives both
    // expectations.
    EXPECT_EQ(closed, c.page == nullptr);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : U(messages.shown[0].text));
    } else {
      // Ends the test here if no message came, as the lines below read the first one.
      ASSERT_FALSE(messages.shown.empty());
      EXPECT_THAT(messages.shown[0].text, HasSubstr(c.message)) << U(messages.shown[0].text);
      EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    }
    if (c.page) {
      EXPECT_EQ(page, c.page);
      EXPECT_EQ(focus, c.focus);
    }
  }
  // the individual representative's INN names the return's file
  EXPECT_THAT(var_.FileId, HasSubstr("_7708_7708_500100732259_20190301_"));
}

// The number has the right length, so the check digit decides. Weighting the first nine digits of
// 7707083894 by 2, 4, 10, 3, 5, 9, 4, 6, 8 gives 267, which leaves 3 when divided by 11; the last
// digit is 4.
TEST_F(Dialog, AQuestionOffersToLeaveTheValue) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp));
  Run(true, [&](TFormI050Job& d) {
    Script(d, "select PageControl1 #1\nset EditINN 7707083894\n");
    d.BitBtnOK->Click();
    // "Вернуться" has kept the dialog open, so it still has to be closed.
    d.BitBtnCancel->Click();
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].buttons, ::testing::ElementsAre(S("Вернуться"_cp), S("Оставить так"_cp)));
  EXPECT_EQ(messages.shown[0].text, S("\rРеквизит \"ИНН\" указан неверно!\r\rНеверная контрольная сумма\r"_cp));
}

// Four runs build on one parameter file, so their order matters: the first saves the card's
// values, the second shows them kept after the card has changed, and the last two choose the same
// organisation again with the two possible answers.
TEST_F(Dialog, TheFirstRunFillsFromTheDirectoryALaterOneOnlyTheOrganisationLine) {
  // first run: every field from the card
  ASSERT_TRUE(Run(true, [&](TFormI050Job& d) {
    EXPECT_THAT(Text(d, "EditFirm"), HasSubstr(S("ООО РОМАШКА"_cp)));
    EXPECT_EQ(Text(d, "EditFNSA"), "7707");
    EXPECT_EQ(Text(d, "EditFNSK"), "7707");
    EXPECT_EQ(Text(d, "EditFirmName"), S("ООО РОМАШКА"_cp));
    EXPECT_EQ(Text(d, "EditKPP"), "770701001");
    EXPECT_EQ(Text(d, "EditTel"), "4951234567");
    EXPECT_EQ(Text(d, "EditPodpisant1Name0"), S("СИДОРОВ"_cp));
    EXPECT_EQ(Text(d, "EditYear"), "2018");
    d.BitBtnOK->Click();
  }));
  // The saved record is checked as well as the controls, because the later runs start from it.
  EXPECT_EQ(Saved([](TI050Use& p) { return p.Tel; }), "4951234567");
  EXPECT_EQ(Saved([](TI050Use& p) { return p.Signatory; }), "1");
  // The first 39 characters end with the sender's INN and KPP and the underscore after them; the
  // date and identifier that follow are left out of the comparison.
  EXPECT_EQ(var_.FileNameXml.substr(0, 39), "NO_NDFL2_7707_7707_7707083893770701001_");

  // the directory changes; a later run keeps the record's values and refreshes the line
  CardSet("1", S("ТЕЛ"_cp), "4950000000");
  // The name changes together with the telephone, so the next run can tell the organisation line,
  // which is refreshed, from the name field, which is not.
  CardSet("1", S("НАЗ"_cp), S("ООО РОМАШКА-2"_cp));
  // The year is taken from var_ and not from the saved record: the dialog shows 2019 although the
  // first run showed 2018.
  var_.Year = "2019";
  ASSERT_TRUE(Run(false, [&](TFormI050Job& d) {
    EXPECT_THAT(Text(d, "EditFirm"), HasSubstr(S("ООО РОМАШКА-2"_cp)));
    EXPECT_EQ(Text(d, "EditTel"), "4951234567");
    EXPECT_EQ(Text(d, "EditFirmName"), S("ООО РОМАШКА"_cp));
    EXPECT_EQ(Text(d, "EditYear"), "2019");
    d.BitBtnOK->Click();
  }));
  EXPECT_EQ(var_.Year, "2019");

  // the same organisation again: "Не обновлять" fills only what is empty
  qztest::MsgScript messages(ui_);
  messages.Then(S("Не обновлять"_cp));
  Choose("1");
  ASSERT_TRUE(Run(false, [&](TFormI050Job& d) {
    // Empties one field so that "Не обновлять" has something to fill. OKTMO comes back from the
    // card, while the telephone, not empty, keeps the old 4951234567 against the card's
    // 4950000000.
    Script(d, "select PageControl1 #1\nset EditOKTMO \"\"\n");
    d.BitBtnFirm->Click();
    EXPECT_EQ(Text(d, "EditOKTMO"), "45378000");
    EXPECT_EQ(Text(d, "EditTel"), "4951234567");
    d.BitBtnOK->Click();
  }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rОбновить информацию об организации в документе?\r(Отсутствующая "_cp
                                      "информация будет обновлена\rнезависимо от ответа на данный вопрос!)\r"_cp));
  EXPECT_EQ(messages.shown[0].title, S("Внимание"_cp));
  // and "Обновить" takes the card's values
  messages.Then(S("Обновить"_cp));
  // Another chooser answer, since the click below opens the directory once more.
  Choose("1");
  ASSERT_TRUE(Run(false, [&](TFormI050Job& d) {
    d.BitBtnFirm->Click();
    EXPECT_EQ(Text(d, "EditTel"), "4950000000");
    EXPECT_EQ(Text(d, "EditFirmName"), S("ООО РОМАШКА-2"_cp));
    d.BitBtnOK->Click();
  }));
  EXPECT_TRUE(messages.Done());
}

// The mark must sit on the card currently chosen and be gone after closing, whether by OK or by
// Cancel. An empty text stands for no mark.
TEST_F(Dialog, TheCardIsBusyWhileTheDialogIsOpenAndTheMarkFollowsTheOrganisation) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    // Set again in each pass, because the run before leaves organisation 2 in var_, even after
    // Cancel.
    var_.OrgCodeSet("\\ \\1");
    EXPECT_EQ(Busy("1"), "");
    // Prepared before the dialog opens, for the click inside it.
    Choose("2");
    Run(true, [&](TFormI050Job& d) {
      EXPECT_EQ(Busy("1"), "1");
      // Moves the mark: card 1 is released and card 2 taken while the dialog stays open.
      d.BitBtnFirm->Click();  // another card
      EXPECT_EQ(Busy("1"), "");
      EXPECT_EQ(Busy("2"), "1");
      EXPECT_EQ(Text(d, "EditBusymanName"), S("ИВАНОВ"_cp));
      // Organisation 2 is an entrepreneur, so the choice also switches the fields: KPP is closed
      // and the person's name opened.
      EXPECT_FALSE(At(d, "EditKPP")->Enabled());
      EXPECT_TRUE(At(d, "EditBusymanName2")->Enabled());
      (ok ? d.BitBtnOK : d.BitBtnCancel)->Click();
    });
    EXPECT_EQ(Busy("1"), "");
    EXPECT_EQ(Busy("2"), "");
    // Holds in both passes: the organisation chosen is kept even when the dialog is cancelled.
    EXPECT_EQ(var_.OrgCode, "\\ \\2");
  }
  // the organisation cleared: no mark, only the line refilled
  var_.OrgCodeSet("\\ \\1");
  Run(true, [&](TFormI050Job& d) {
    // Clearing releases the card and empties the directory line, but the name already filled into
    // the document stays. As with a choice, Cancel does not bring the organisation code back.
    d.BitBtnFirmClear->Click();
    EXPECT_EQ(Busy("1"), "");
    EXPECT_EQ(Text(d, "EditFirm"), "");
    EXPECT_EQ(Text(d, "EditFirmName"), S("ООО РОМАШКА"_cp));
    d.BitBtnCancel->Click();
  });
  EXPECT_EQ(var_.OrgCode, "");
}

// OK is not pressed here: the verdicts have to follow the input at once, as the script changes the
// fields.
TEST_F(Dialog, TheVerdictsAndRulesAsTheControlsShowThem) {
  Run(true, [&](TFormI050Job& d) {
    auto* info = static_cast<ui::Label*>(At(d, "LabelINNInfo"));
    EXPECT_EQ(info->Caption(), S("Ошибок нет"_cp));
    EXPECT_EQ(info->GetFont().color, ui::clr::WindowText);
    // Changes the last digit of a valid INN, so the length is right and the checksum wrong. The
    // reason appears both as the field's hint and in the status bar.
    Script(d, "select PageControl1 #1\nset EditINN 7707083894\n");
    EXPECT_EQ(info->Caption(), S("Ошибка"_cp));
    EXPECT_EQ(info->GetFont().color, ui::clr::Red);
    EXPECT_EQ(At(d, "LabelINN")->GetFont().color, ui::clr::Red);
    EXPECT_EQ(At(d, "EditINN")->Hint(), S("Неверная контрольная сумма"_cp));
    EXPECT_EQ(d.StatusBar->SimpleText(), S("Неверная контрольная сумма"_cp));
    // The label shows the number of digits entered, 8 for 45378000.
    EXPECT_EQ(At(d, "LabelOKTMOinfo")->Caption(), "8");
    // an entrepreneur: the KPP grey and unchecked, the names white
    Script(d, "select RadioGroupFace #1\n");
    EXPECT_FALSE(At(d, "EditKPP")->Enabled());
    EXPECT_EQ(At(d, "EditKPP")->GetColor(), ui::clr::BtnFace);
    // An empty verdict, neither right nor wrong: the KPP of an entrepreneur is not checked.
    EXPECT_EQ(At(d, "LabelKPPInfo")->Caption(), "");
    EXPECT_EQ(At(d, "EditBusymanName")->GetColor(), ui::clr::Window);
    EXPECT_FALSE(At(d, "ComboBoxReorg")->Enabled());
    EXPECT_FALSE(At(d, "EditPodpisant1Name0")->Enabled());
    // the representative: its combo box yellow
    Script(d, "select ComboBoxPodpisant #1\nselect ComboBoxAgentType #0\ncheck CheckBoxAgentINNKPP 1\n");
    EXPECT_EQ(At(d, "ComboBoxAgentType")->GetColor(), ui::clr::Yellow);
    EXPECT_TRUE(At(d, "EditAgentUL")->Enabled());
    EXPECT_TRUE(At(d, "EditAgentKPP")->Enabled());
    Script(d, "set EditAgentKPP 0077AB001\n");
    EXPECT_EQ(At(d, "LabelAgentKPPInfo")->Caption(), S("Ошибка"_cp));
    // The hint repeats the text of the selected item, here the first.
    EXPECT_EQ(At(d, "ComboBoxPriznak")->Hint(), kI050PriznakItems[0]);
    d.BitBtnCancel->Click();
  });
}

TEST_F(Dialog, PlusMovesOnAndTheKeyFiltersHoldTheirCharacters) {
  Run(true, [&](TFormI050Job& d) {
    // The letter is dropped and "+" is taken as a command, so "7a7+" leaves 77. The focus moves on
    // although the field holds two digits.
    Script(d, "set EditFNSA \"\"\ntype EditFNSA 7a7+\n");
    EXPECT_EQ(Text(d, "EditFNSA"), "77");
    EXPECT_EQ(d.ActiveControl()->Name(), "EditFNSK");
    Script(d, "set EditReestr \"\"\ntype EditReestr 12+\n");
    EXPECT_EQ(Text(d, "EditReestr"), "12");
    // From this field "+" leads to the next page, so both the active page and the focused control
    // are checked.
    EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheetProperty);
    EXPECT_EQ(d.ActiveControl()->Name(), "RadioGroupFace");
    // Letters are accepted here and turned into capitals. The field stops at nine characters, so
    // the final 8 of the ten typed is lost.
    Script(d, "set EditKPP \"\"\ntype EditKPP 1234ab5678\n");
    EXPECT_EQ(Text(d, "EditKPP"), "1234AB567");
    d.BitBtnCancel->Click();
  });
}

// The sender is the payer's INN and KPP, or the INN alone for an entrepreneur. A representative
// replaces it if the signatory is "2", the file-name flag is "1" and the INN is valid; otherwise
// the payer stays. Lengths are forced: 77070 is padded to 7707000000, KPP 7707 to 770700000, and a
// 16-digit INN is cut to 12.
TEST(I050FileId, TheSenderPartByPayerAndRepresentative) {
  struct Case {
    const char* name;
    int payer;
    const char *inn, *kpp, *signatory, *inFile, *agentType, *agentInn, *agentKpp, *fnsA, *fnsK;
    // The part expected between the inspections and the date; the test builds the rest of the
    // identifier itself.
    const char* sender;
  } cases[] = {
      {"legal entity", 0, "7707083893", "770701001", "1", "0", "", "", "", "7707", "7708", "7707083893770701001"},
      {"entrepreneur", 1, "500100732259", "", "1", "0", "", "", "", "5001", "5001", "500100732259"},
      {"short INN padded", 0, "77070", "7707", "1", "0", "", "", "", "7707", "7707", "7707000000770700000"},
      {"long INN cut", 1, "5001007322591234", "", "1", "0", "", "", "", "5001", "5001", "500100732259"},
      {"a legal-entity representative", 0, "7707083893", "770701001", "2", "1", "1", "7736050003", "773601001", "7707",
       "7707", "7736050003773601001"},
      {"a legal-entity representative with a bad INN", 0, "7707083893", "770701001", "2", "1", "1", "7736050004",
       "773601001", "7707", "7707", "7707083893770701001"},
      {"an individual representative", 0, "7707083893", "770701001", "2", "1", "2", "500100732259", "", "7707", "7707",
       "500100732259"},
      {"an individual representative with a bad INN", 0, "7707083893", "770701001", "2", "1", "2", "500100732258", "",
       "7707", "7707", "7707083893770701001"},
      {"not in the file name", 0, "7707083893", "770701001", "2", "0", "1", "7736050003", "773601001", "7707", "7707",
       "7707083893770701001"},
      {"empty inspections", 0, "7707083893", "770701001", "1", "0", "", "", "", "", "", "7707083893770701001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record per case, so fields set for one representative do not carry over to the next.
    TI050Use p;
    p.PayerType = c.payer;
    p.Inn = c.inn;
    p.Kpp = c.kpp;
    p.Signatory = c.signatory;
    p.AgentInFile = c.inFile;
    p.AgentType = c.agentType;
    p.AgentInn = c.agentInn;
    p.AgentKpp = c.agentKpp;
    p.FnsA = c.fnsA;
    p.FnsK = c.fnsK;
    // Fixed here, as the date is in the call below, so that the whole identifier can be compared
    // exactly.
    p.FileGuid = "0A1B2C3D-0000-4000-8000-00000000000F";
    const TI050FileId id = I050FileIdBuild(p, "20190301");
    // An inspection left empty appears as 0000, which keeps the number of parts in the name the
    // same.
    const std::string a = *c.fnsA ? c.fnsA : "0000", k = *c.fnsK ? c.fnsK : "0000";
    EXPECT_EQ(id.Id, "NO_NDFL2_" + a + "_" + k + "_" + c.sender + "_20190301_0A1B2C3D-0000-4000-8000-00000000000F");
    EXPECT_EQ(id.FileName, id.Id + ".xml");
  }
}

}  // namespace
}  // namespace gorva_test
