// The card editor's model: a card record into its values and back with the
// edge cases of dates, codes and rows; the patronymic endings; the remembered
// defaults; the six period lists with their default starts, open-period and
// overlap questions, notices and deletes (the row editor scripted).
#include "modules/Dramin16a/VantorCardModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/tests/card_editor.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using qztest::MsgScript;
using vantor::TCardValues;
using vantor::TRow;

// A record of the given fields in memory.
void Fill(TQzBase& r, const qztest::Fields& fields) {
  r.FieldsClear();
  for (const auto& [c, v] : fields) r.FieldAdd(c, v);
}

std::vector<std::string> Values(TQzBase& r, std::string_view code) {
  std::vector<std::string> out;
  for (bool more = r.FieldFind(code); more; more = r.FieldFindNext(code)) out.push_back(r.FieldValueGet());
  return out;
}

TEST(CardModel, LoadAndStoreEdgeCases) {
  struct Case {
    const char* name;
    qztest::Fields fields;
    std::function<void(TCardValues&)> loaded;  // checks of the values
    std::function<void(TCardValues&)> change;  // before the store
    std::function<void(TQzBase&)> stored;      // checks of the record
  };
  const std::vector<Case> cases = {
      {"no sex and no status: male resident",
       {},
       [](TCardValues& v) {
         EXPECT_EQ(v.Sex, 0);
         EXPECT_EQ(v.Status, 0);
         EXPECT_EQ(v.SpecialNL, 0);
       },
       nullptr,
       [](TQzBase& r) {
         EXPECT_EQ(r.FieldGet("ФП"_cp, ""), "1");
         EXPECT_EQ(r.FieldGet("ФС"_cp, ""), "1");
       }},
      {"a woman",
       {{S("ФП"_cp), "2"}},
       [](TCardValues& v) { EXPECT_EQ(v.Sex, 1); },
       nullptr,
       [](TQzBase& r) { EXPECT_EQ(r.FieldGet("ФП"_cp, ""), "2"); }},
      {"the 31st of February shown rearranged, another length empty",
       {{S("ФДр"_cp), "19900231"}, {S("ФМд"_cp), "199002"}, {S("ИД"_cp), "20150310"}},
       [](TCardValues& v) {
         EXPECT_EQ(v.BirthDate, "31.02.1990");
         EXPECT_EQ(v.DocDate, "");
         EXPECT_EQ(v.InvDate, "10.03.2015");
       },
       nullptr,
       [](TQzBase& r) {
         EXPECT_EQ(r.FieldGet("ФДр"_cp, "-"), "19900231");
         EXPECT_EQ(r.FieldGet("ФМд"_cp, "-"), "-");
       }},
      {"a date typed short is stored empty",
       {{S("ФДр"_cp), "19900201"}},
       nullptr,
       [](TCardValues& v) { v.BirthDate = "1.2.1990"; },
       [](TQzBase& r) { EXPECT_EQ(r.FieldGet("ФДр"_cp, "-"), "-"); }},
      {"the foreign INN removed under 643",
       {{S("ФГ"_cp), "643"}, {S("ЖИНН"_cp), "123"}},
       [](TCardValues& v) { EXPECT_EQ(v.InnOther, "123"); },
       nullptr,
       [](TQzBase& r) { EXPECT_EQ(r.FieldGet("ЖИНН"_cp, "-"), "-"); }},
      {"the foreign INN kept under another country",
       {{S("ФГ"_cp), "112"}, {S("ЖИНН"_cp), "123"}},
       nullptr,
       nullptr,
       [](TQzBase& r) { EXPECT_EQ(r.FieldGet("ЖИНН"_cp, "-"), "123"); }},
      {"the taxation regime 2 survives",
       {{S("ЫВУ"_cp), "2"}},
       [](TCardValues& v) { EXPECT_EQ(v.SpecialNL, 2); },
       nullptr,
       [](TQzBase& r) { EXPECT_EQ(r.FieldGet("ЫВУ"_cp, ""), "2"); }},
      {"rows keep their order",
       qztest::Join({{{S("ФС1"_cp), "20170101"}, {S("ФС2"_cp), " "}, {S("ФСк"_cp), "1"}},
                     {{S("ФС1"_cp), "20150101"}, {S("ФС2"_cp), "20161231"}, {S("ФСк"_cp), "2"}}}),
       [](TCardValues& v) {
         EXPECT_THAT(v.Lists[vantor::kListStatus].Rows,
                     ElementsAre(TRow{"20170101", "", "1"}, TRow{"20150101", "20161231", "2"}));
       },
       nullptr,
       [](TQzBase& r) {
         EXPECT_THAT(Values(r, "ФС1"_cp), ElementsAre("20170101", "20150101"));
         EXPECT_THAT(Values(r, "ФС2"_cp), ElementsAre(" ", "20161231"));
       }},
      {"an empty certificate group stored as a blank",
       {},
       nullptr,
       [](TCardValues& v) {
         v.Lists[vantor::kListInv].Rows = {{"A-1", "20150310", "", "20150301", ""},
                                           {"B-2", "20160310", "3", "20160301", "20170228"}};
       },
       [](TQzBase& r) {
         EXPECT_THAT(Values(r, "иГ"_cp), ElementsAre(" ", "3"));
         EXPECT_THAT(Values(r, "иН"_cp), ElementsAre("A-1", "B-2"));
         EXPECT_THAT(Values(r, "иДК"_cp), ElementsAre(" ", "20170228"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQzBase record;
    Fill(record, c.fields);
    TCardValues v;
    vantor::CardLoad(record, v, "20171");
    EXPECT_EQ(v.Code, "20171");
    if (c.loaded) c.loaded(v);
    if (c.change) c.change(v);
    vantor::CardStore(v, record);
    if (c.stored) c.stored(record);
  }
}

TEST(CardModel, DatesInAndOut) {
  EXPECT_EQ(vantor::DateIn("19900505"), "05.05.1990");
  EXPECT_EQ(vantor::DateIn(" 19900505 "), "");
  EXPECT_EQ(vantor::DateOut("05.05.1990"), "19900505");
  EXPECT_EQ(vantor::DateOut("31.02.1990"), "19900231");
  EXPECT_EQ(vantor::DateOut("5.5.1990"), "");
}

TEST(CardModel, ThePatronymicSetsTheSex) {
  struct Case {
    std::string_view patronymic;
    int before, after;
  } cases[] = {{"ИВАНОВНА"_cp, 0, 1}, {"ПЕТРОВИЧ"_cp, 1, 0}, {"МАМЕД ОГЛЫ"_cp, 1, 0},
               {"АЛИ КЫЗЫ"_cp, 0, 1}, {"ИВАНОВ"_cp, 1, 1},   {""_cp, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(vantor::SexOfPatronymic(S(c.patronymic), c.before), c.after);
}

TEST(CardModel, InfoTexts) {
  EXPECT_EQ(vantor::InnInfo("500100732259"), S("12 - Ошибок нет"_cp));
  EXPECT_EQ(vantor::InnInfo("5001"), S("4 - Неверная длина"_cp));
  EXPECT_EQ(vantor::DocNumInfo("45 01", "123456"), "5 / 6");
  TAddressTexts a{};
  a[1] = S("РОССИЯ"_cp);
  a[2] = "101000";
  a[4] = S("МОСКВА"_cp);
  a[5] = S("Г"_cp);
  a[16] = S("ЛЕНИНА"_cp);
  a[18] = "5";
  a[20] = "12";
  EXPECT_EQ(vantor::AddressLine(a), S("РОССИЯ, 101000, МОСКВА Г, ЛЕНИНА, Д. 5, КВ. 12"_cp));
}

// ---- Period lists ----

class Periods : public ::testing::Test {
 protected:
  Periods() : editor_(&item_) {
    item_.Year = 2015;
    editor_.Editor = [this](int list, TRow& values, bool adding) {
      offered_.push_back(values);
      if (answers_.empty()) return false;
      std::function<void(TRow&)> a = answers_.front();
      answers_.pop_front();
      a(values);
      return true;
    };
  }
  // The next editor run saves with these start and end (and code).
  void Saves(const std::string& start, const std::string& end, const std::string& code = "") {
    answers_.push_back([=](TRow& v) {
      v[0] = start;
      v[1] = end;
      if (!code.empty()) v[2] = code;
    });
  }
  std::vector<TRow>& Rows(int list) { return editor_.V.Lists[std::size_t(list)].Rows; }

  plat::ui::HeadlessScope ui_;
  MsgScript messages_{ui_};
  TDraminItem item_;
  vantor::TCardEditor editor_;
  std::deque<std::function<void(TRow&)>> answers_;
  std::vector<TRow> offered_;
};

TEST_F(Periods, TheDefaultStart) {
  EXPECT_EQ(editor_.DefaultStart(vantor::kListService), "20150101");
  Rows(vantor::kListService) = {{"20150101", "20150331"}};
  EXPECT_EQ(editor_.DefaultStart(vantor::kListService), "20150401");
  Rows(vantor::kListService).push_back({"20150501", ""});
  EXPECT_EQ(editor_.DefaultStart(vantor::kListService), "20150502");
}

TEST_F(Periods, ClosingAnOpenPeriodAsksNoOverlapAfterwards) {
  Rows(vantor::kListStatus) = {{"20150101", "", "1"}};
  editor_.V.Lists[vantor::kListStatus].Selected = 0;
  Saves("20150601", "", "2");
  messages_.Then(S("Выполнить"_cp));
  ASSERT_TRUE(editor_.RowAdd(vantor::kListStatus));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            S("\rОбнаружен открытый период действия статуса:\r(01.01.2015-??.??.????) \"1\".\r"_cp
              "\rОткрытый период нужно закрыть!\r\r\"Выполнить\" - открытый период будет ЗАКРЫТ:"_cp
              "\r(01.01.2015-31.05.2015) \"1\".\r\r\"Вернуться\" - период останется без изменений,"_cp
              "\rбудет осуществлен возврат к редактированию периода.\r"_cp));
  EXPECT_THAT(Rows(vantor::kListStatus), ElementsAre(TRow{"20150101", "20150531", "1"}, TRow{"20150601", "", "2"}));
  // the new status took the selected row's code as its preset
  EXPECT_EQ(offered_[0], (TRow{"20150102", "", "1"}));
}

TEST_F(Periods, TheSameStartAsksTheOverlapAndBackReopensWithTheValues) {
  Rows(vantor::kListService) = {{"20150101", "", "", "", "", "", "", "", "", "", "", "", ""}};
  Saves("20150101", "20150630");
  Saves("20150101", "20150630");
  messages_.Then(S("Вернуться"_cp)).Then(S("Оставить так"_cp));
  ASSERT_TRUE(editor_.RowAdd(vantor::kListService));
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text,
            S("\rСохраняемый период пересекается с уже существующим:\r\rСуществующий (01.01.2015-)"_cp
              "\rСохраняемый (01.01.2015-30.06.2015).\r"_cp));
  ASSERT_EQ(offered_.size(), 2u);
  EXPECT_EQ(offered_[1][1], "20150630");  // reopened with the values just entered
  EXPECT_EQ(Rows(vantor::kListService).size(), 2u);
}

TEST_F(Periods, ClosedPeriodsTouchingOnADayAreKeptBoth) {
  Rows(vantor::kListTiralv) = {{"20150101", "20150331", "01", "1", "1", "1"}};
  Saves("20150331", "20150630", "02");
  messages_.Then(S("Оставить так"_cp));
  ASSERT_TRUE(editor_.RowAdd(vantor::kListTiralv));
  EXPECT_EQ(messages_.shown.at(0).text,
            S("\rСохраняемый период пересекается с уже существующим:\r\rСуществующий (01.01.2015-31.03.2015) \"01\""_cp
              "\rСохраняемый (31.03.2015-30.06.2015) \"02\".\r"_cp));
  EXPECT_EQ(Rows(vantor::kListTiralv).size(), 2u);
}

TEST_F(Periods, CorrectingARowNeverComparesItWithItself) {
  Rows(vantor::kListStatus) = {{"20150101", "20150630", "1"}, {"20150701", "", "2"}};
  editor_.V.Lists[vantor::kListStatus].Selected = 1;
  Saves("20150801", "", "2");
  ASSERT_TRUE(editor_.RowEdit(vantor::kListStatus));
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(Rows(vantor::kListStatus)[1][0], "20150801");
  EXPECT_EQ(offered_[0], (TRow{"20150701", "", "2"}));
}

TEST_F(Periods, ASecondTypeThreeNoticeAsksAndIsKept) {
  Rows(vantor::kListNotice) = {{"3", "7701", "12", "20150110"}};
  answers_.push_back([](TRow& v) { v = {"3", "7702", "13", "20150210"}; });
  messages_.Then(S("Оставить так"_cp));
  ASSERT_TRUE(editor_.RowAdd(vantor::kListNotice));
  EXPECT_EQ(
      messages_.shown.at(0).text,
      S("\rУведомление о праве на уменьшение налога\rна фиксированные авансовые платежи\rможет быть только одно!\r"_cp));
  EXPECT_EQ(Rows(vantor::kListNotice).size(), 2u);
  // the same notice again: its own question, "Вернуться" reopens
  answers_.push_back([](TRow& v) { v = {"1", "7702", "13", "20150210"}; });
  answers_.push_back([](TRow& v) { v = {"1", "7702", "13", "20150210"}; });
  Rows(vantor::kListNotice).push_back({"1", "7702", "13", "20150210"});
  messages_.Then(S("Вернуться"_cp)).Then(S("Оставить так"_cp));
  ASSERT_TRUE(editor_.RowAdd(vantor::kListNotice));
  EXPECT_EQ(messages_.shown.at(1).text, S("\rТакое уведомление уже записано.\rДублирование не допускается!\r"_cp));
}

TEST_F(Periods, CellsAndDeletes) {
  using E = vantor::TCardEditor;
  EXPECT_EQ(E::CellShown(vantor::kListStatus, 3, "7"), S("7 - === НЕИЗВЕСТНО ==="_cp));
  EXPECT_EQ(E::CellShown(vantor::kListStatus, 3, "3"), S("3 - Нерезидент-высококвалифицированный специалист"_cp));
  EXPECT_EQ(E::CellShown(vantor::kListTiralv, 4, "1"), S("Да"_cp));
  EXPECT_EQ(E::CellShown(vantor::kListTiralv, 5, "2"), S("Нет"_cp));
  EXPECT_EQ(E::CellShown(vantor::kListTiralv, 6, "x"), "?");
  EXPECT_EQ(E::CellShown(vantor::kListNotice, 1, "2"), S("2 - Социальный вычет"_cp));
  EXPECT_EQ(E::CellShown(vantor::kListNotice, 4, "20150210"), "10.02.2015");
  EXPECT_EQ(E::CellValue(vantor::kListService, 6, {"a", "b", "c", "d", "e", "f", "g", "h"}), "h");

  Rows(vantor::kListStatus) = {{"20150101", "", "1"}, {"20140101", "20141231", "2"}};
  editor_.V.Lists[vantor::kListStatus].Selected = 0;
  messages_.Then(S("Отменить"_cp)).Then(S("Удалить"_cp));
  EXPECT_FALSE(editor_.RowDelete(vantor::kListStatus));
  ASSERT_TRUE(editor_.RowDelete(vantor::kListStatus));
  EXPECT_EQ(messages_.shown[0].text, S("\rУдалить запись о статусе?\r(01.01.2015-) \"1\"\r"_cp));
  EXPECT_THAT(Rows(vantor::kListStatus), ElementsAre(TRow{"20140101", "20141231", "2"}));
  EXPECT_EQ(editor_.V.Lists[vantor::kListStatus].Selected, 0);
}

// ---- Remembered defaults ----

class Remembered : public qztest::CardEditorFile {};

TEST_F(Remembered, RestoreAnsweredCancelStillAsksAboutTheAddress) {
  auto e = Clean();
  MsgScript messages(ui_);
  messages.Then("OK").Then(S("Запомнить"_cp)).Then("OK");
  e->RememberSave();
  e->V.Surname = "X";
  e->V.AddressRus = {};
  messages.Then(S("Отмена"_cp)).Then(S("Заменить"_cp));
  EXPECT_TRUE(e->RememberLoad());
  EXPECT_EQ(e->V.Surname, "X");
  EXPECT_EQ(e->V.AddressRus[4], S("МОСКВА"_cp));
  EXPECT_EQ(messages.shown.back().text, S("\rЗаменить указанный адрес в России\rна ранее запомненный?\r"_cp));
  EXPECT_TRUE(messages.Done());
}

}  // namespace
