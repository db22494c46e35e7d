// The card editor's six small dialogs: the period check of the four period
// dialogs as a table per dialog, the notice check, and the dialogs shown and
// answered as a user would (presets, trimmed names, dates in and out).
#include "modules/Dramin16a/VantorDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::MsgScript;
using vantor::TDlgFocus;
using vantor::TPeriodDlg;
using vantor::TPeriodInput;

// One call of PeriodCheck: the input, the buttons a user would press, and the field that should
// get the focus, with None for an accepted input. An empty text leaves the wording unchecked.
struct PeriodCase {
  const char* name;
  TPeriodInput in;
  std::vector<std::string> answers;  // the buttons pressed in turn
  TDlgFocus focus;
  std::string text;  // the first message's text, when checked
};

void RunPeriodCases(const std::vector<PeriodCase>& cases) {
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The headless screen and the script are made anew for each case, so an unused answer cannot
    // serve the next one.
    ui::HeadlessScope ui;
    MsgScript messages(ui);
    for (const std::string& a : c.answers) messages.Then(a);
    EXPECT_EQ(vantor::PeriodCheck(c.in), c.focus);
    // Done shows that no scripted answer was left over; the size below shows that as many messages
    // came as were answered.
    EXPECT_TRUE(messages.Done());
    EXPECT_EQ(messages.shown.size(), c.answers.size());
    // The second condition guards the index: when an expected message did not come, the checks
    // above have failed but the loop goes on.
    if (!c.text.empty() && !messages.shown.empty()) {
      EXPECT_EQ(messages.shown[0].text, c.text);
    }
  }
}

// Going back gives the field to correct, while keeping accepts the value. In the period cases
// keeping is used for an empty end alone; a mistyped end is answered by going back.
const std::string kBack = S("Вернуться"_cp), kKeep = S("Оставить так"_cp);

// Fills in a valid issue date and a chosen code, so a case names just the dates it is about. The
// flags keep their defaults, which count as given: the contribution code with an open end passes
// without setting them.
TPeriodInput In(TPeriodDlg d, std::string start, std::string end, bool own = true) {
  TPeriodInput in{d, "01.01.2015", std::move(start), std::move(end), own};
  return in;
}

TEST(PeriodCheck, TheCertificate) {
  const TPeriodDlg d = TPeriodDlg::Inv;
  // The end is empty here as well, yet one message is expected: the check stops at the issue date
  // and does not reach the end.
  TPeriodInput noIssue = In(d, "01.02.2015", "");
  noIssue.Issue = "";
  // The order is issue date, start, end. A period of one day is valid, and an end one day before
  // the start turns to the start, not to the end.
  RunPeriodCases({
      {"an issue date missing comes first",
       noIssue,
       {kBack},
       TDlgFocus::Issue,
       S("\rДата выдачи указана неверно!\r"_cp)},
      {"an empty start",
       In(d, "", "01.02.2015"),
       {kBack},
       TDlgFocus::Start,
       S("\rДата начала срока инвалидности указана неверно!\r"_cp)},
      {"an end equal to the start", In(d, "01.02.2015", "01.02.2015"), {}, TDlgFocus::None, ""},
      {"an end a day earlier",
       In(d, "01.02.2015", "31.01.2015"),
       {kBack},
       TDlgFocus::Start,
       S("\rДата начала срока инвалидности больше даты окончания!\r"_cp)},
      {"an empty end kept open",
       In(d, "01.02.2015", ""),
       {kKeep},
       TDlgFocus::None,
       S("\rДата окончания срока инвалидности не указана!\r"_cp)},
      {"an empty end asked again", In(d, "01.02.2015", ""), {kBack}, TDlgFocus::End, ""},
      {"the 31st of February", In(d, "31.02.2015", ""), {kBack}, TDlgFocus::Start, ""},
      {"a mistyped end",
       In(d, "01.02.2015", "1.3.2015"),
       {kBack},
       TDlgFocus::End,
       S("\rДата окончания срока инвалидности указана неверно!\r"_cp)},
  });
}

TEST(PeriodCheck, TheCategoryAndTheStatus) {
  // The two dialogs share their rules and differ in three texts: the heading put before the
  // messages on dates, the message for a missing code, and the title of the question about an
  // empty end.
  struct Dialog {
    TPeriodDlg d;
    std::string_view heading, own, askTitle;
  };
  for (const Dialog& g :
       {Dialog{TPeriodDlg::Pemba, "\rПериод действия категории:"_cp, "\rКатегория НЕ указана!\r"_cp, "Ошибка!"_cp},
        Dialog{TPeriodDlg::Status, "\rПериод действия статуса:"_cp, "\rСтатус НЕ указан!\r"_cp, "Внимание!"_cp}}) {
    const std::string h = S(g.heading);
    // Both dates are empty in the first case, but the start alone is reported. The message on a
    // missing code comes without the heading.
    RunPeriodCases({
        {"an empty start shows ()",
         In(g.d, "", ""),
         {kBack},
         TDlgFocus::Start,
         h + S("\rДата начала указана НЕВЕРНО!\r()\r"_cp)},
        {"an end equal to the start", In(g.d, "01.02.2015", "01.02.2015"), {}, TDlgFocus::None, ""},
        {"an end a day earlier",
         In(g.d, "01.02.2015", "31.01.2015"),
         {kBack},
         TDlgFocus::Start,
         h + S("\rДата начала периода больше даты окончания!\r(01.02.2015) > (31.01.2015)\r"_cp)},
        {"an empty end kept open",
         In(g.d, "01.02.2015", ""),
         {kKeep},
         TDlgFocus::None,
         h + S("\rДата окончания НЕ указана!\r"_cp)},
        {"31.02",
         In(g.d, "31.02.2015", ""),
         {kBack},
         TDlgFocus::Start,
         h + S("\rДата начала указана НЕВЕРНО!\r(31.02.2015)\r"_cp)},
        {"no code chosen", In(g.d, "01.02.2015", "28.02.2015", false), {kBack}, TDlgFocus::Own, S(g.own)},
    });
    // The table does not look at titles, so the question about the open end is raised once more to
    // read its title.
    ui::HeadlessScope ui;
    MsgScript messages(ui);
    messages.Then(kKeep);
    vantor::PeriodCheck(In(g.d, "01.02.2015", ""));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S(g.askTitle));
  }
}

TEST(PeriodCheck, TheContributionCodeBeforeItsFlags) {
  const TPeriodDlg d = TPeriodDlg::Tiralv;
  // Uses a valid closed period, 1 to 28 February 2015, so that the dates raise nothing and the
  // code and flags are reached.
  auto flags = [&](bool own, bool ops, bool oms, bool oss) {
    TPeriodInput in = In(d, "01.02.2015", "28.02.2015", own);
    // The order is pension, medical, social in the same sequence as the parameters, and the check
    // goes through them in that order.
    in.Flags = {ops, oms, oss};
    return in;
  };
  // The common beginning of the flag messages; each case adds the kind of insurance.
  const std::string flag = S("\rНе заполнен реквизит\r\"Признак застрахованного лица в системе\rобязательного "_cp);
  // Dates come first, then the code, then the flags, and one refusal ends the check: with
  // everything missing the code alone is named, and with two flags missing the medical one.
  RunPeriodCases({
      {"an empty start shows ()",
       In(d, "", ""),
       {kBack},
       TDlgFocus::Start,
       S("\rПериод действия \"Кода взносов\":\rДата начала указана НЕВЕРНО!\r()\r"_cp)},
      {"the code before every flag",
       flags(false, false, false, false),
       {kBack},
       TDlgFocus::Own,
       S("\r\"Кода взносов\" НЕ указан!\r"_cp)},
      {"only the first missing flag",
       flags(true, true, false, false),
       {kBack},
       TDlgFocus::Oms,
       flag + S("медицинского страхования\"!\r"_cp)},
      {"the social flag",
       flags(true, true, true, false),
       {kBack},
       TDlgFocus::Oss,
       flag + S("социального страхования\"!\r"_cp)},
      {"everything given", flags(true, true, true, true), {}, TDlgFocus::None, ""},
      {"an empty end kept open", In(d, "01.02.2015", ""), {kKeep}, TDlgFocus::None, ""},
  });
}

// An empty field of a notice may be kept, so four empty fields give four questions and then None.
// A date that is filled in but impossible is another matter and has its own message.
TEST(NoticeCheck, FourTimesKeptThenABadDateRefused) {
  ui::HeadlessScope ui;
  MsgScript messages(ui);
  for (int i = 0; i < 4; ++i) messages.Then(kKeep);
  EXPECT_EQ(vantor::NoticeCheck({false, "", "", ""}), TDlgFocus::None);
  // Fatal, because the lines below read messages 0 and 3.
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_EQ(messages.shown[0].text, S("\rПоле \"Тип уведомления\" не заполнено!\r"_cp));
  EXPECT_EQ(messages.shown[3].text, S("\rПоле \"Дата уведомления\" не заполнено!\r"_cp));

  // Three answers for the other empty fields, then one for the date. The script goes on
  // collecting, so the newest message is read from the back.
  for (int i = 0; i < 3; ++i) messages.Then(kKeep);
  messages.Then(kBack);
  EXPECT_EQ(vantor::NoticeCheck({false, "", "", "31.02.2015"}), TDlgFocus::Date);
  EXPECT_EQ(messages.shown.back().text, S("\rОшибка в поле \"Дата уведомления\"!\r"_cp));
  messages.Then(kBack);
  // With the type, the second value and the date given, the empty third value is the one thing
  // asked about, and going back turns to the number.
  EXPECT_EQ(vantor::NoticeCheck({true, "7701", "", "01.02.2015"}), TDlgFocus::Number);
  EXPECT_TRUE(messages.Done());
}

// ---- The dialogs themselves ----

TEST(PeriodDialogs, AStatusNotInTheListIsAskedForThenChosen) {
  ui::HeadlessScope ui;
  MsgScript messages(ui);
  messages.Then(kBack);
  // Dates go in and come out as year, month, day without dots, and the form shows them with dots.
  // Code 9 matches no entry, which leaves the list without a selection.
  std::string start = "20150201", end = "", code = "9";
  // Execute shows the form and waits, so the handler has to be in place before the call.
  ui->Answer("FormStatus", [&](ui::Form& f) {
    auto& d = dynamic_cast<TFormStatus&>(f);
    EXPECT_EQ(d.ComboBoxStatus->ItemIndex(), -1);
    EXPECT_EQ(d.EditInvDate1->Text(), "01.02.2015");
    EXPECT_EQ(d.LabelInvDate1Info->Caption(), S("Воскресенье"_cp));
    d.EditInvDate2->SetText("28.02.2015");
    ui::Click(d.BitBtnOK);  // no status: refused, the list focused
    EXPECT_EQ(d.ActiveControl(), d.ComboBoxStatus);
    // The list counts from zero, so entry 2 hands back code 3.
    d.ComboBoxStatus->UserSelect(2);
    EXPECT_EQ(d.MemoStatus->Lines().Count(), 1);
    ui::Click(d.BitBtnOK);
  });
  TFormStatus dialog;
  ASSERT_TRUE(dialog.Execute(start, end, code));
  EXPECT_EQ(end, "20150228");
  EXPECT_EQ(code, "3");
  // One message for two presses of OK: the first was refused and the second had nothing left to
  // ask.
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(PeriodDialogs, TheCertificateHandsBackAnOpenPeriodAndCancelKeepsTheValues) {
  ui::HeadlessScope ui;
  MsgScript messages(ui);
  // Answers the question about the end date that the handler empties; the period is then handed
  // back open, with an empty end in place of 20160229.
  messages.Then(kKeep);
  std::string number = S(" МСЭ-1 "_cp), issued = "20150310", group = "2", start = "20150301", end = "20160229";
  ui->Answer("FormInvCard", [&](ui::Form& f) {
    auto& d = dynamic_cast<TFormInvCard&>(f);
    EXPECT_EQ(d.EditInvNum->Text(), S("МСЭ-1"_cp));
    d.EditInvDate2->SetText("");
    ui::Click(d.BitBtnOK);
  });
  TFormInvCard dialog;
  ASSERT_TRUE(dialog.Execute(number, issued, group, start, end));
  EXPECT_EQ(end, "");
  EXPECT_EQ(issued, "20150310");

  ui->Answer("FormInvCard", [](ui::Form& f) { ui::Click(dynamic_cast<TFormInvCard&>(f).BitBtnCancel); });
  TFormInvCard again;
  // A value unlike the others shows that Cancel writes nothing back to the caller's variable.
  std::string kept = "x";
  EXPECT_FALSE(again.Execute(kept, issued, group, start, end));
  EXPECT_EQ(kept, "x");
}

TEST(PeriodDialogs, TheContributionCodeWithoutItsModuleShowsTheCodeAndEmptyName) {
  ui::HeadlessScope ui;
  // The flags are preset by code: "2" selects entry 1, and "7" has no entry, so that list starts
  // at -1.
  std::string start = "20150101", end = "", code = "01", ops = "1", oms = "2", oss = "7";
  ui->Answer("FormTiralvCard", [&](ui::Form& f) {
    auto& d = dynamic_cast<TFormTiralvCard&>(f);
    EXPECT_EQ(d.EditTiralvKod->Text(), "01 - \"\"");
    EXPECT_EQ(d.ComboBoxOMS->ItemIndex(), 1);
    EXPECT_EQ(d.ComboBoxOSS->ItemIndex(), -1);
    // Without this choice the social flag would be missing and OK would be refused. Entry 0 gives
    // back "1".
    d.ComboBoxOSS->UserSelect(0);
    d.EditDate2->SetText("31.12.2015");
    ui::Click(d.BitBtnOK);
  });
  TFormTiralvCard dialog;
  ASSERT_TRUE(dialog.Execute(start, end, code, ops, oms, oss));
  EXPECT_EQ(end, "20151231");
  EXPECT_EQ(oss, "1");
  // An empty code shows the text for "absent", whatever name is passed with it.
  EXPECT_EQ(vantor::CodeShown("", "x"), S("---=== ОТСУТСТВУЕТ ===---"_cp));
}

TEST(PeriodDialogs, TheNamesAreTrimmed) {
  ui::HeadlessScope ui;
  std::string surname = "", name = "", patronymic = "";
  ui->Answer("FormFIOCard", [&](ui::Form& f) {
    auto& d = dynamic_cast<TFormFIOCard&>(f);
    EXPECT_EQ(d.Caption(), S("ФИО для ФНС..."_cp));
    EXPECT_EQ(d.LabelTop->Caption(), "note");
    d.EditName0->SetText("  IVANOV ");
    // A name of one blank comes back empty, and empty names do not stop the dialog from being
    // accepted.
    d.EditName1->SetText(" ");
    ui::Click(d.BitBtnOK);
  });
  TFormFIOCard dialog;
  ASSERT_TRUE(dialog.Execute(S("ФИО для ФНС..."_cp), "note", surname, name, patronymic));
  EXPECT_EQ(surname, "IVANOV");
  EXPECT_EQ(name, "");
}

}  // namespace
