// A person's row offered on its card to the calculations through the
// timesheet's binding class (ShowTableBrenik, ShowTableLumev,
// ShowTableSred), the card answered as a person would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/modules/bindings/DllRindo08a.h"
#include "library/tests/msg_script.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using qztest::BufferAnswer;
using qztest::CallBuffer;
using qztest::SheetRow;

// The name and both norms inside this text come from the ShowTableNameDayHourSet call in Make, so
// the two must be changed together.
const std::string kQuestion = S(
    "\rОбнаружена запись в табеле: \"Основной\"\r(Норма: 20 дн., 160 час.)\r\rОткрыть запись в табеле?\r"_cp);

// A test calls Make, then Answer to line up the replies, and last a ShowTable call, during which
// the question and the card appear and those replies run. Expectations inside a card handler are
// therefore checked before the ones written after the call.
class RindoShow : public qztest::SheetFixture {
 protected:
  // The list of modules is a parameter so that a test can leave sisters out.
  void Make(std::initializer_list<std::string> modules) {
    Place(modules);
    // This single parameter is the one the card shows as EditParameter0. The row has no value for
    // it.
    Parameters(2015, 2, {{S("Т40"_cp), S("Явки"_cp)}});
    // four days valued 8, "8 ", в and В
    qztest::MakeSheet(
        Sheet(2015, 2, "1"),
        {SheetRow("1", "K1", "7", S("ИВАНОВ И.И."_cp), "3", "24",
                  {{S("Т01"_cp), "8"}, {S("Т02"_cp), "8 "}, {S("Т03"_cp), S("в"_cp)}, {S("Т04"_cp), S("В"_cp)}})});
    Raise(dll_, 2015, 2, "1");
    dll_.ShowTableNameDayHourSet(S("Основной"_cp), "20", "160");
  }
  void Make() { Make({"Rindo08a", "Ferrin08a", "Karsen08a", "Parvis08a"}); }
  // The day lists are kept in a file named after the timesheet key, here 1. A missing file reads
  // as an empty text, which the test of average earnings relies on.
  std::string Ini() const { return root_.Read("WinOrvel/Data/2015/Rindo_1.ini"); }
  // The question answered with `button`; the card (when opened) by `card`.
  void Answer(std::string_view button, std::function<void(ui::Form&)> card = nullptr) {
    // The wording is checked while the question is being answered, when it is the last message
    // shown.
    msgs_.Then(S(button), [this] { EXPECT_EQ(qztest::U(Last().text), qztest::U(kQuestion)); });
    // Without a handler no card is expected, as when the question is cancelled.
    if (card) ui_->Answer("FormMainCard", std::move(card));
  }
  const qztest::Shown& Last() const { return msgs_.shown.back(); }
  static void Set(ui::Form& f, const char* name, const std::string& text) { ui::FindControl(f, name)->SetText(text); }
  static std::string Get(ui::Form& f, const char* name) { return ui::FindControl(f, name)->Text(); }

  qztest::MsgScript msgs_{ui_};
  TDllRindo08a dll_;
};

TEST_F(RindoShow, CancelledTrueUneditedTheCallersTextWhole) {
  Make();
  Answer("Отмена"_cp);
  // 9 is neither 0 nor 1, so reading 0 afterwards proves that the flag was written.
  std::uint8_t edited = 9;
  const BufferAnswer a = CallBuffer(dll_, dll_.Clone, "ShowTableBrenik", "12", 1023, "K1", "", &edited);
  // True says that the row was found, not that it was changed. The flag tells whether the card was
  // saved.
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(edited, 0);
  EXPECT_EQ(a.text, "12");
  EXPECT_EQ(a.length, 2);  // the text in the buffer, not the capacity
  EXPECT_EQ(Last().title, S("Внимание"_cp));
  EXPECT_EQ(Last().buttons, (std::vector<std::string>{S("Открыть"_cp), S("Отмена"_cp)}));
  // through the binding the caller's text comes back as it was
  Answer("Отмена"_cp);
  std::string text = "12";
  std::uint8_t flag = 0;
  EXPECT_TRUE(dll_.ShowTableBrenik("K1", "", flag, text));
  EXPECT_EQ(text, "12");
  // a person the timesheet lacks: false, nothing asked
  EXPECT_FALSE(dll_.ShowTableBrenik("K5", "", flag, text));
  // All the scripted answers were used up, so the unknown person did not bring up a question.
  EXPECT_TRUE(msgs_.Done());
}

TEST_F(RindoShow, CalculateCountsTheListedDaysAndKeepsTheList) {
  Make();
  Answer("Открыть"_cp, [](ui::Form& f) {
    auto* group = ui::FindControl(f, "GroupBoxDays");
    EXPECT_TRUE(group->Visible());
    EXPECT_EQ(group->Caption(), S(" Дней для расчета больничного листа "_cp));
    EXPECT_EQ(Get(f, "EditDayList"), S("8,7,6,В,П"_cp));  // no file: the default
    EXPECT_EQ(Get(f, "EditDayCount"), "3");               // the days worked
    EXPECT_EQ(Get(f, "EditParameter0"), "");
    // the row's values come trimmed; as typed they count exactly
    EXPECT_EQ(Get(f, "EditDay2"), "8");
    // Typing the space back makes day 2 differ from the piece "8". Of the four days "8" and "В"
    // then match and the count is 2; left trimmed, day 2 would have made it 3.
    Set(f, "EditDay2", "8 ");
    Set(f, "EditDayList", S("8,В"_cp));
    ui::Click(ui::FindControl(f, "ButtonCalculate"));
    EXPECT_EQ(Get(f, "EditDayCount"), "2");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string text = "12";
  std::uint8_t edited = 0;
  // The row is found by tab number this time, 007 standing for the stored 7.
  EXPECT_TRUE(dll_.ShowTableBrenik("", "007", edited, text));
  EXPECT_EQ(edited, 1);
  EXPECT_EQ(text, "2");
  // Saving the card writes the list as well, and creates the file when there was none.
  EXPECT_EQ(Ini(), S("Brenik=8,В\r\n"_cp));
}

TEST_F(RindoShow, SavedWithoutCalculatingGivesTheDaysWorkedAndAddsItsLine) {
  Make();
  root_.Write("WinOrvel/Data/2015/Rindo_1.ini", "Lumev=\r\n");
  Answer("Открыть"_cp, [](ui::Form& f) {
    EXPECT_EQ(Get(f, "EditDayList"), S("8,7,6,В,П"_cp));  // only a vacation line
    // Saving without a calculation leaves the count at the 3 days worked. The default list is
    // still written to the file, although nobody changed it.
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string text;
  std::uint8_t edited = 0;
  EXPECT_TRUE(dll_.ShowTableBrenik("K1", "", edited, text));
  EXPECT_EQ(edited, 1);
  EXPECT_EQ(text, "3");
  EXPECT_EQ(Ini(), S("Lumev=\r\nBrenik=8,7,6,В,П\r\n"_cp));

  // the vacation's own list and caption
  Answer("Открыть"_cp, [](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "GroupBoxDays")->Caption(), S(" Дней для расчета отпуска "_cp));
    // An empty line for the purpose is a stored choice and is shown as empty; the default is for a
    // missing line.
    EXPECT_EQ(Get(f, "EditDayList"), "");
    // The piece counted is " 8 " with its spaces and equals no day's value, hence 0. A count of 0
    // is still a count, so the save check lets it pass.
    Set(f, "EditDayList", " 8 ");
    ui::Click(ui::FindControl(f, "ButtonCalculate"));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(dll_.ShowTableLumev("K1", "", edited, text));
  EXPECT_EQ(text, "0");  // counted as typed, kept trimmed
  // The line for Lumev is replaced where it stands, and the list saved for the other purpose stays
  // below it.
  EXPECT_EQ(Ini(), S("Lumev=8\r\nBrenik=8,7,6,В,П\r\n"_cp));
}

TEST_F(RindoShow, AverageEarningsShowNoGroupAndAnswerTheDaysWorked) {
  Make();
  Answer("Открыть"_cp, [](ui::Form& f) {
    EXPECT_FALSE(ui::FindControl(f, "GroupBoxDays")->Visible());
    EXPECT_TRUE(ui::FindIn<ui::Edit>(f, "EditDays")->ReadOnly());
    EXPECT_TRUE(ui::FindIn<ui::Edit>(f, "EditHours")->ReadOnly());
    // The control names count days from 1, so EditDay5 is the field Т05.
    Set(f, "EditDay5", S("Б"_cp));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string text = "x";
  std::uint8_t edited = 0;
  EXPECT_TRUE(dll_.ShowTableSred("K1", "", edited, text));
  EXPECT_EQ(edited, 1);
  // The answer is the row's days worked, 3, and the value typed for a fifth day does not change
  // it.
  EXPECT_EQ(text, "3");
  // The record is read back from the file, which shows that the card's edit was really saved and
  // not just reported.
  EXPECT_EQ(qztest::RecordField(Sheet(2015, 2, "1"), S(kQzFieldCode), "1", "Т05"_cp), S("Б"_cp));
  EXPECT_EQ(Ini(), "");  // no list is kept for it
}

TEST_F(RindoShow, AnEmptyCountKeepsTheCardOpen) {
  Make();
  Answer("Открыть"_cp, [this](ui::Form& f) {
    // The days worked are emptied too, because the card takes its count from them when it is
    // activated.
    Set(f, "EditDays", "");
    Set(f, "EditDayCount", " ");
    // The reply is lined up inside the card's handler, just before the click that raises the
    // question, so it comes after the reply that opened the card.
    msgs_.Then(S("Вернуться"_cp));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
    EXPECT_EQ(Last().title, S("Внимание!"_cp));
    EXPECT_EQ(Last().text, S("\rНе указано количество дней для больничного листа!\r"_cp));
    // No modal result means that OK did not close the card. Cancel then ends it, and the caller
    // gets back 12 and an unset flag.
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::string text = "12";
  std::uint8_t edited = 0;
  EXPECT_TRUE(dll_.ShowTableBrenik("K1", "", edited, text));
  EXPECT_EQ(edited, 0);
  EXPECT_EQ(text, "12");
}

// The question comes first and the sisters are looked for after Открыть. In the second case
// Karsen08a and Parvis08a are both absent and the one message names Karsen08a. The call still
// answers true, since the row was found, with the flag at 0.
TEST_F(RindoShow, EachMissingSisterIsTold) {
  struct Case {
    std::initializer_list<std::string> modules;
    const char* missing;
  } cases[] = {{{"Rindo08a", "Karsen08a", "Parvis08a"}, "Ferrin08a"}, {{"Rindo08a", "Ferrin08a"}, "Karsen08a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Each round starts from an empty module folder and an unloaded library, otherwise a sister
    // placed or found in the round before could still serve. The same steps run before the first
    // Make, so they must also work on a binding that was not raised yet.
    std::filesystem::remove_all(App() + "Dll");
    dll_.Retreat();
    dll_.Unload();
    dll_.Candidates.clear();
    Make(c.modules);
    // No card handler is given, because the message about the sister takes the card's place.
    Answer("Открыть"_cp);
    msgs_.Then(S("Отмена"_cp));
    std::string text = "12";
    std::uint8_t edited = 0;
    EXPECT_TRUE(dll_.ShowTableBrenik("K1", "", edited, text));
    EXPECT_EQ(edited, 0);
    EXPECT_EQ(Last().title, S("Сообщение"_cp));
    EXPECT_EQ(Last().text, S("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + c.missing +
                               S(".so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
  }
}

}  // namespace
