// The list of timesheets answering for a person through its binding class,
// with the real timesheet module walking the month's timesheets: the list of
// a person's timesheets as the pay slips ask it, the row offered in every
// timesheet that has it, one value of one timesheet, and a timesheet deleted
// and given again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/tests/msg_script.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/timesheet/tests/sheet_host.h"
#include "platform/file.h"

namespace {

namespace ui = plat::ui;
using qztest::BufferAnswer;
using qztest::CallBuffer;
using qztest::ListRow;
using qztest::SheetRow;

class GendoWalk : public qztest::SheetFixture {
 protected:
  // March 2019: the main timesheet and the part-timers'; K1 in both, K2 in
  // the main one, K3 in none.
  void Make(std::initializer_list<std::string> modules = {"Rindo08a", "Gendo08a", "Ferrin08a", "Karsen08a",
                                                          "Parvis08a"}) {
    // The modules are a parameter so that a test can leave one out and see how the list manages
    // without it.
    Place(modules);
    // the keys as the list gives them: the shortest free digit codes
    qztest::MakeList(List(2019, 3),
                     {ListRow("0", S("Основной"_cp), "21", "168"), ListRow("1", S("Совместители"_cp), "", "84")});
    qztest::MakeSheet(Sheet(2019, 3, "0"), {SheetRow("1", "K1", "12", S("ИВАНОВ И.И."_cp), "21", "168"),
                                            SheetRow("2", "K2", "7", S("ПЕТРОВА"_cp), "20", "160")});
    // K1 has different figures here than in the first timesheet, so an answer taken from the wrong
    // one shows. The value on "Т05" is there for the single-value test.
    qztest::MakeSheet(Sheet(2019, 3, "1"),
                      {SheetRow("1", "K1", "12", S("ИВАНОВ И.И."_cp), "2", "16", {{S("Т05"_cp), "8"}})});
    // The files are written before the module is raised, so it finds the list and the timesheets
    // in place.
    Raise(dll_, 2019, 3);
  }
  TDllGendo08a dll_;
};

TEST_F(GendoWalk, ThePersonsTimesheetsAfterTheEntryTextWholeEntriesOnly) {
  Make();
  // The full answer for K1, 34 bytes long. The case with a capacity 3 bytes less, 31, has room for
  // the first entry of 16 but not for the second of 18, and must still answer true.
  const std::string both = S("Основной\r21\r168\rСовместители\r2\r16\r"_cp);
  struct Case {
    const char* what;
    const char* key;
    const char* tn;
    std::string entry;
    std::int32_t capacity;
    bool ok;
    std::string text;
  } cases[] = {
      {"both, after the entry text", "K1", "", "> ", 4095, true, "> " + both},
      {"by the tab number", "", "12", "", 4095, true, both},
      {"one timesheet", "K2", "", "", 4095, true, S("Основной\r20\r160\r"_cp)},
      {"a capacity ending inside the second entry: the first alone", "K1", "", "", std::int32_t(both.size()) - 3, true,
       S("Основной\r21\r168\r"_cp)},
      {"in no timesheet", "K3", "", "entry", 4095, false, "entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Goes to the export with a raw buffer and not through the binding's method, so that the
    // capacity, the returned length and an untouched buffer can be checked.
    const BufferAnswer a = CallBuffer(dll_, dll_.Clone, "ListTableNameDayHourOf", c.entry, c.capacity, c.key, c.tn,
                                      "\r");
    EXPECT_EQ(a.ok, c.ok);
    EXPECT_EQ(a.text, c.text);
    // On success the length comes back as the size of the whole text, the entry text included. On
    // failure neither buffer nor length may change.
    if (c.ok) EXPECT_EQ(a.length, std::int32_t(c.text.size()));
    else EXPECT_TRUE(a.untouched);
  }
  std::string text = "-";
  // The same question through the binding's method: its string is passed in as the entry text as
  // well, so the "-" stays in front.
  EXPECT_TRUE(dll_.ListTableNameDayHourOf("K1", "", "\r", text, 4095));
  EXPECT_EQ(text, "-" + both);

  // no list file: false, the buffer untouched
  std::filesystem::remove(List(2019, 3));
  // A list that cannot be read must look to the caller like a person found nowhere.
  EXPECT_TRUE(CallBuffer(dll_, dll_.Clone, "ListTableNameDayHourOf", "entry", 4095, "K1", "", "\r").untouched);
}

TEST_F(GendoWalk, OneValueOfOneTimesheet) {
  Make();
  // Logging has to be on before the calls, as the end of the test reads the lines they leave.
  LogOn(dll_);
  // The norm cases use an empty key and K9, who is in no timesheet: norms belong to the timesheet
  // and need no person. An empty norm counts as found and leaves the entry text, whereas an
  // unlisted timesheet answers false.
  struct Case {
    const char* what;
    std::string sheet, key, column;
    bool ok;
    std::string text;
  } cases[] = {
      {"the norm of days", "0", "", S("ТНД"_cp), true, "21"},
      {"the norm of hours of the list itself", "1", "K9", S("ТНЧ"_cp), true, "84"},
      {"an empty norm: the entry text", "1", "", S("ТНД"_cp), true, "entry"},
      {"a timesheet not listed", "7", "", S("ТНД"_cp), false, "entry"},
      {"hours worked", "1", "K1", S("ТТЧ"_cp), true, "16"},
      {"a day", "1", "K1", S("Т05"_cp), true, "8"},
      {"a person not in it", "1", "K2", S("ТТД"_cp), false, "entry"},
      {"no timesheet key", "", "K1", S("ТТД"_cp), false, "entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BufferAnswer a = CallBuffer(dll_, dll_.Clone, "FindValueOf_K_KKarsen_KFerrin", "entry", 1023, c.sheet.c_str(),
                                      c.key.c_str(), c.column.c_str());
    EXPECT_EQ(a.ok, c.ok);
    EXPECT_EQ(a.text, c.text);
    if (!c.ok) {
      EXPECT_TRUE(a.untouched);
    }
  }
  // the last call's two log lines
  const std::vector<std::string> lines = LogLines();
  // Stops the test if there are fewer than two lines, since the index size minus 2 would otherwise
  // wrap round.
  ASSERT_GE(lines.size(), 2u);
  const std::string head = S("FindValueOf_K_KKarsen_KFerrin(K=\"\" KKarsen=\"K1\" KFerrin=\"ТТД\""_cp);
  // The head has no closing bracket: the line before the work adds ")..." at level 10 and the one
  // after it adds the result at level 1. For a question refused at once, the value logged is the
  // entry text.
  EXPECT_EQ(lines[lines.size() - 2], "Gendo08a: (10) " + head + ")...");
  EXPECT_EQ(lines.back(), "Gendo08a: (1) " + head + ")=False Result=\"entry\"");
}

TEST_F(GendoWalk, TheRowIsOfferedInEveryTimesheetTheSecondSavedCountComesBack) {
  Make();
  qztest::MsgScript msgs(ui_);
  int card = 0;
  // The answers are queued ahead, one message and one card for each timesheet, because the call
  // below does not return until both have been dealt with.
  for (const char* count : {"5", "4"}) {
    msgs.Then(S("Открыть"_cp));
    ui_->Answer("FormMainCard", [count, &card](ui::Form& f) {
      ++card;
      ui::FindControl(f, "EditDayCount")->SetText(count);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }
  std::uint8_t edited = 0;
  const BufferAnswer a = CallBuffer(dll_, dll_.Clone, "ShowTableLumev", "12", 1023, "K1", "", &edited);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(edited, 1);
  // The first card turns "12" into "5" and the second turns that into "4". The caller sees only
  // the last count saved, hence also the length 1.
  EXPECT_EQ(a.text, "4");
  EXPECT_EQ(a.length, 1);
  ASSERT_EQ(msgs.shown.size(), 2u);
  // The norms in the question are those of the list's record. The second timesheet has no norm of
  // days, which leaves two spaces in a row in its text.
  EXPECT_NE(msgs.shown[0].text.find(S("\"Основной\"\r(Норма: 21 дн., 168 час.)"_cp)), std::string::npos);
  EXPECT_NE(msgs.shown[1].text.find(S("\"Совместители\"\r(Норма:  дн., 84 час.)"_cp)), std::string::npos);

  // cancelled everywhere: true, the caller's text whole
  msgs.Then(S("Отмена"_cp));
  // K2 is in one timesheet only, so a single answer is queued. The person was found, so the call
  // is true, but nothing was saved, and flag and text stay as they were.
  std::string text = "12";
  std::uint8_t flag = 0;
  EXPECT_TRUE(dll_.ShowTableBrenik("K2", "", flag, text));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(text, "12");
  // in no timesheet: false, nothing asked, nothing written
  EXPECT_TRUE(CallBuffer(dll_, dll_.Clone, "ShowTableSred", "x", 1023, "K3", "", &flag).untouched);
}

TEST_F(GendoWalk, WithoutTheTimesheetModuleOneMessageATimesheet) {
  // Rindo08a is not put in place, so its binding exists without a module behind it.
  Make({"Gendo08a", "Ferrin08a"});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
  std::uint8_t edited = 0;
  // The list is read and both timesheets are visited, but no step runs, so the person counts as
  // not found. The two messages match the two records of the list.
  EXPECT_FALSE(CallBuffer(dll_, dll_.Clone, "ShowTableBrenik", "12", 1023, "K1", "", &edited).ok);
  ASSERT_EQ(msgs.shown.size(), 2u);
  for (const qztest::Shown& s : msgs.shown) {
    EXPECT_EQ(s.title, S("Сообщение"_cp));
    EXPECT_EQ(
        s.text,
        S("\rВыполнение невозможно!\rНеобходим модуль \"Rindo08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
  }
}

TEST_F(GendoWalk, ADeletedTimesheetTakesItsFileAndTheKeyStartsEmpty) {
  Make();
  // A file of the same timesheet with another extension. It must come through the deletion
  // unchanged, as only the timesheet's own file goes.
  root_.Write("WinOrvel/Data/2019/Rindo_1.ini", "Lumev=8\r\n");
  // Deletes the second row in the list window and closes it. The message answers are queued before
  // Execute, which returns only after the window has closed. A refused deletion brings one more
  // message to answer.
  auto deleteSecond = [this](qztest::MsgScript& msgs, bool refused) {
    msgs.Then(S("Да"_cp));
    if (refused) msgs.Then(S("Отмена"_cp));
    ui_->Answer("FormMain", [](ui::Form& f) {
      qztest::ListSelect(f, 1);
      ui::Click(ui::FindControl(f, "BitBtnDel"));
      ui::PressEsc();
    });
    EXPECT_EQ(dll_.Execute(), 0);
  };
  // a file that cannot be removed keeps the timesheet, and says which
  plat::SetFileAttr(Sheet(2019, 3, "1"), plat::kAttrReadOnly);
  {
    // A fresh script for each deletion, so that the count of messages shown starts from none.
    qztest::MsgScript msgs(ui_);
    deleteSecond(msgs, true);
    ASSERT_EQ(msgs.shown.size(), 2u);
    // The message gives the path in the program's own form, with a backslash and in code page
    // 1251, so the test's UTF-8 folder is converted before comparing. For March and key 1 the name
    // is Rindo03_1.
    const std::string file = plat::Utf8ToCp1251(Data()) + "2019\\Rindo03_1.QzB";
    EXPECT_EQ(msgs.shown[1].title, S("Внимание!"_cp));
    EXPECT_EQ(msgs.shown[1].text, S("\rОшибка удаления файла:\r"_cp) + TextWrap(file, 40, "\\_", "\r") + "\r");
    // The record must still be there: without it the file left behind would belong to no timesheet
    // in the list.
    EXPECT_EQ(qztest::ReferenceField(List(2019, 3), "1", S(timesheet::kListName)), S("Совместители"_cp));
  }
  plat::SetFileAttr(Sheet(2019, 3, "1"), 0);
  {
    qztest::MsgScript msgs(ui_);
    deleteSecond(msgs, false);
  }
  // "-" is what the helper gives for a record that is no longer there.
  EXPECT_EQ(qztest::ReferenceField(List(2019, 3), "1", S(timesheet::kListName)), "-");
  EXPECT_FALSE(std::filesystem::exists(Sheet(2019, 3, "1")));
  EXPECT_EQ(root_.Read("WinOrvel/Data/2019/Rindo_1.ini"), "Lumev=8\r\n");
  // a new timesheet given that key again is empty
  ui_->Answer("FormMain", [](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    ui::PressEsc();
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    ui::FindControl(f, "EditName")->SetText(S("Вновь"_cp));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(dll_.Execute(), 0);
  // The record is found by its new name and must have been given "1", the key just freed. Only
  // with the key reused does the next check mean anything.
  EXPECT_EQ(qztest::RecordField(List(2019, 3), S(timesheet::kListName), S("Вновь"_cp), S(kQzFieldCode)), "1");
  const std::string both = S("Основной\r21\r168\r"_cp);
  std::string text;
  // K1 had a row in the deleted timesheet. If its file had survived, the new one with the same key
  // would show that row, and a second entry would follow "Основной".
  EXPECT_TRUE(dll_.ListTableNameDayHourOf("K1", "", "\r", text, 4095));
  EXPECT_EQ(text, both);
}

}  // namespace
