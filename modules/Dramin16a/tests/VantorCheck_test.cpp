// The check of a card before it is saved, over a personnel file of two cards
// with the same INN and the reference stand-ins: the findings of each rule
// as a table of changes to a card with nothing wrong, and what "Сохранить"
// shows and where it turns.
#include "modules/Dramin16a/VantorCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "library/dialogs/QzInfo.h"
#include "modules/Dramin16a/tests/card_editor.h"

namespace {

namespace ui = plat::ui;
using vantor::TCardValues;

// Wraps vantor::CheckCard for the tests. The base fixture supplies the personnel file, the editor
// card from Clean() and the headless ui_, so a test changes the values in e->V and reads the
// outcome.
class Check : public qztest::CardEditorFile {
 protected:
  struct Result {
    bool clean;
    int error, warning;
    std::vector<std::string> lines;
  };
  // Starts from a zeroed Result, so an error or warning that the check leaves alone reads as 0.
  // The lines are copied out of plat::StringList into a vector that can be compared by index.
  Result Run(vantor::TCardEditor& e) {
    plat::StringList lines;
    Result r{};
    r.clean = vantor::CheckCard(e, lines, r.error, r.warning);
    for (int i = 0; i < lines.Count(); ++i) r.lines.push_back(lines[i]);
    return r;
  }
};

// Proves silence through the modal log: an empty log means that no window was opened, which the
// true result alone would not show.
TEST_F(Check, ACleanCardSavesWithNoWindow) {
  auto e = Clean();
  vantor::TCardPlace place;
  EXPECT_TRUE(vantor::ConfirmSave(*e, place));
  EXPECT_TRUE(ui_->ModalLog().empty());
}

// Error and warning are codes of a finding, not counts: a missing surname and a missing name give
// two lines but the single code 1. The age case hangs on the fixture's date, as 17 years, 11
// months and 29 days from 02.06.1999 lead to 31.05.2017; another date there changes the expected
// line.
TEST_F(Check, EachRuleOnACleanCard) {
  struct Case {
    const char* name;
    std::function<void(TCardValues&)> change;
    int error, warning;
    std::vector<std::string> lines;  // after the header line
  };
  const std::vector<Case> cases = {
      {"another card's number names its person",
       [](TCardValues& v) { v.Number = "7"; },
       3,
       0,
       {S("  ? Номер (7) уже используется: ПЕТРОВА АННА СЕРГЕЕВНА"_cp)}},
      {"the card's own number is no finding",
       [](TCardValues& v) {
         // With this code the card is itself the holder of number 7, so the number search has to
         // pass over it. The blanks around the 7 must not raise a finding either.
         v.Number = " 7 ";
         v.Code = "20171";
       },
       0,
       0,
       {}},
      {"no number",
       [](TCardValues& v) { v.Number = ""; },
       3,
       0,
       {S("  ? Не указан номер карточки (табельный номер)"_cp)}},
      {"no surname and no name",
       [](TCardValues& v) {
         // A surname made of one blank counts as missing, just as an empty name does.
         v.Surname = " ";
         v.Name = "";
       },
       1,
       0,
       {S("  ? Не указана фамилия физического лица"_cp), S("  ? Не указано имя физического лица"_cp)}},
      {"an empty birth date",
       [](TCardValues& v) { v.BirthDate = ""; },
       0,
       3,
       {S("  - Дата рождения () указана неверно (неверен формат записи!)"_cp)}},
      {"the 31st of February",
       [](TCardValues& v) { v.BirthDate = "31.02.1990"; },
       0,
       3,
       {S("  - Дата рождения (31.02.1990) указана неверно (неверно указан день!)"_cp)}},
      {"17 years and 11 months",
       [](TCardValues& v) { v.BirthDate = "02.06.1999"; },
       0,
       3,
       {S("  - Возраст меньше 18 лет: Лет=17 Месяцев=11 Дней=29."_cp)}},
      {"a passport series without its blank",
       [](TCardValues& v) { v.DocSeries = "4501"; },
       0,
       5,
       {S("  - Серия и номер указаны неверно (Формат записи: серия \"99 99\" номер \"999999\")"_cp)}},
      {"a passport number of five digits",
       [](TCardValues& v) { v.DocNumber = "12345"; },
       0,
       5,
       {S("  - Серия и номер указаны неверно (Формат записи: серия \"99 99\" номер \"999999\")"_cp)}},
      {"a ten-digit INN",
       [](TCardValues& v) { v.Inn = "5001007322"; },
       0,
       2,
       {S("  - ИНН указан неверно: Неверная длина (должно быть 12 цифр)."_cp)}},
      {"an INN of the other two cards",
       [](TCardValues& v) { v.Inn = "500100732259"; },
       0,
       200,
       {S("  - ИНН совпадает с (7) ПЕТРОВА АННА СЕРГЕЕВНА"_cp), S("  - ИНН совпадает с (8) КУЗНЕЦОВ ОЛЕГ "_cp)}},
      {"a document issue date typed short",
       [](TCardValues& v) { v.DocDate = "1.2.1990"; },
       0,
       104,
       {S("  - Дата выдачи документа (1.2.1990) указана неверно (неверен формат записи!)"_cp)}},
      {"an appointment date typed short",
       [](TCardValues& v) { v.JobDate = "1.2.1990"; },
       0,
       105,
       {S("  - Дата назначения на должность (1.2.1990) указана неверно (неверен формат записи!)"_cp)}},
      {"a document code the book does not know",
       [](TCardValues& v) { v.DocCode = "99"; },
       0,
       4,
       {S("  - Нет такого кода документа в справочнике"_cp)}},
      {"no citizenship", [](TCardValues& v) { v.Citizen = ""; }, 0, 6, {S("  - Не указано гражданство"_cp)}},
      {"two open service periods",
       [](TCardValues& v) {
         // An empty second value leaves a period open. The period from 2015 has no end, so it also
         // covers the start of the one from 2016, and one mistake brings two lines under code 4.
         v.Lists[vantor::kListService].Rows = {{"20150101", ""}, {"20160101", ""}};
       },
       4,
       0,
       {S("  ? Открытых стажей (у которых не указан конец периода): 2"_cp),
        S("  ? Пересекающиеся стажи: (01.01.2015-) и (01.01.2016-)"_cp)}},
      {"status periods touching on a day",
       [](TCardValues& v) {
         // Both ends of a period belong to it, so 31.12.2016 lies in both rows and they overlap by
         // that day.
         v.Lists[vantor::kListStatus].Rows = {{"20160101", "20161231", "1"}, {"20161231", "", "1"}};
       },
       301,
       0,
       {S("  ? Пересекающиеся периоды \"Статуса НДФЛ\": (01.01.2016-31.12.2016) и (31.12.2016-)"_cp)}},
      {"no status at all",
       [](TCardValues& v) { v.Lists[vantor::kListStatus].Rows.clear(); },
       300,
       0,
       {S("  ? \"Статус НДФЛ\" НЕ указан"_cp)}},
      {"a code valid across its two adjoining periods",
       [](TCardValues& v) {
         // The open period from 01.01.2016 is longer than either period of the code in the book.
         // They adjoin, so together they cover it, and the check must join them before it judges.
         v.Lists[vantor::kListTiralv].Rows = {{"20160101", "", "01", "1", "1", "1"}};
       },
       0,
       0,
       {}},
      {"a code valid in part of its period",
       [](TCardValues& v) {
         // Code 02 is known to the book but does not cover the whole time from 01.01.2016, which
         // is a warning and not an error.
         v.Lists[vantor::kListTiralv].Rows = {{"20160101", "", "02", "1", "1", "1"}};
       },
       0,
       320,
       {S("  - \"Код взносов во внебюджетные фонды\"=\"02\" действует НЕ ВО ВСЕМ периоде (01.01.2016-)"_cp)}},
      {"a code the book does not have",
       [](TCardValues& v) {
         // An unknown code gives the same warning code 320 as a partly valid one; the text alone
         // tells them apart.
         v.Lists[vantor::kListTiralv].Rows = {{"20170101", "", "77", "1", "1", "1"}};
       },
       0,
       320,
       {S("  - \"Код взносов во внебюджетные фонды\"=\"77\" (01.01.2017-) НЕ ПРОВЕРЕН (0)"_cp)}},
      {"an address without its house",
       [](TCardValues& v) { v.AddressRus[18] = ""; },
       0,
       7,
       {S("  - Ошибки реквизита \"Адрес в России\""_cp), S("  -   Не указан дом"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new card for each case keeps one change from leaking into the next.
    auto e = Clean();
    c.change(e->V);
    const Result r = Run(*e);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.warning, c.warning);
    // Warnings alone also make the result not clean, so the flag has to agree with the expected
    // lines and not with the error code.
    EXPECT_EQ(r.clean, c.lines.empty());
    if (c.lines.empty()) continue;
    // One line more than the table lists, for the header. The assertion ends the test on a
    // different size, which keeps the indexing below within range.
    ASSERT_EQ(r.lines.size(), c.lines.size() + 1) << qztest::U(r.lines.back());
    // The header is put together from the card as changed, so an empty number is expected as "()"
    // and a blank surname keeps its blank.
    EXPECT_EQ(r.lines[0], "(" + e->V.Number + ") " + e->V.Surname + " " + e->V.Name + " " + e->V.Patronymic);
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(r.lines[i + 1], c.lines[i]) << qztest::U(r.lines[i + 1]);
  }
}

TEST_F(Check, AnOpenNonResidentStatusWarnsAndIsKept) {
  auto e = Clean();
  // Status is an index from zero while the message shows the code: 1 here appears as 2 in "3 и 2".
  // The open row below holds code 3, hence the mismatch.
  e->V.Status = 1;
  e->V.Lists[vantor::kListStatus].Rows = {{"20170101", "", "3"}};
  qztest::MsgScript messages(ui_);
  ui_->Answer("FormQzInfo", [](ui::Form& f) {
    auto& info = dynamic_cast<TFormQzInfo&>(f);
    EXPECT_EQ(info.Caption(), S("Результаты проверки"_cp));
    EXPECT_EQ(info.BitBtnCancel->Caption(), S("Оставить так"_cp));
    EXPECT_THAT(info.MemoMain->Text(),
                ::testing::HasSubstr(S("  - \"Статус НДФЛ\" (Открытый) не совпадает с полем \"Статус\": 3 и 2"_cp)));
    // In the window for warnings the cancel button means "keep as is", so pressing it lets the
    // save go on and ConfirmSave returns true.
    ui::Click(info.BitBtnCancel);
  });
  vantor::TCardPlace place;
  EXPECT_TRUE(vantor::ConfirmSave(*e, place));

  // "Вернуться" turns to the status list
  ui_->Answer("FormQzInfo", [](ui::Form& f) { ui::Click(dynamic_cast<TFormQzInfo&>(f).BitBtnOK); });
  EXPECT_FALSE(vantor::ConfirmSave(*e, place));
  EXPECT_EQ(place.Page, vantor::TCardPage::Status);
  EXPECT_EQ(place.Control, vantor::TCardControl::StatusList);
}

// The name is missing (code 1) and number 8 belongs to another card (code 3). The place returned
// is the number's field, so the order of the checks decides where to turn, not the smaller code.
TEST_F(Check, ErrorsWithWarningsOpenOnlyTheErrorWindowAtTheFirstError) {
  auto e = Clean();
  e->V.Patronymic = "";
  e->V.Name = "";
  e->V.Number = "8";
  // Counts the windows that reach the handler; a further one for the warnings would make it 2.
  int windows = 0;
  ui_->Answer(
      "FormQzInfo",
      [&](ui::Form& f) {
        ++windows;
        auto& info = dynamic_cast<TFormQzInfo&>(f);
        // one button only
        EXPECT_FALSE(info.BitBtnOK->Visible());
        EXPECT_EQ(info.BitBtnCancel->Caption(), S("Вернуться"_cp));
        // With errors the same cancel button means "go back", the reverse of its meaning in the
        // window for warnings.
        ui::Click(info.BitBtnCancel);
      },
      -1);
  vantor::TCardPlace place;
  EXPECT_FALSE(vantor::ConfirmSave(*e, place));
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(place.Page, vantor::TCardPage::Main);
  EXPECT_EQ(place.Control, vantor::TCardControl::EditNumber);
  // Codes 105 and 104 are those the table above gives for the appointment date and the document's
  // issue date; a code changed in the check has to be changed in this mapping too.
  EXPECT_EQ(vantor::WarningPlace(105).Page, vantor::TCardPage::Service);
  EXPECT_EQ(vantor::WarningPlace(104).Control, vantor::TCardControl::EditDocDate);
}

TEST(PassportNumber, TheForms) {
  struct Case {
    const char *series, *number;
    bool valid;
  } cases[] = {{"45 01", "123456", true},  {"4501", "123456", false},   {"45 01", "12345", false},
               {"45 -1", "123456", false}, {"45 01 ", "123456", false}, {"", "", false}};
  // The form is strict: a series without its blank, a minus in place of a digit, a blank at the
  // end and empty strings are all refused, and nothing is trimmed first.
  for (const Case& c : cases) EXPECT_EQ(vantor::PassportNumberValid(c.series, c.number), c.valid) << c.series;
}

}  // namespace
