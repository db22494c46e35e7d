// The card's two commands on the model: the monthly allowance into the
// person's employee card (2013 and 2017 card files) and out again, with the
// settings' checks; the period into the personnel file and out again.
#include <gtest/gtest.h>

#include "library/tests/record_clock.h"
#include "modules/Brenik11a/tests/brenik_host.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using namespace qztest;
using brenik::TSheetModel;

class SheetCommands : public BrenikFixture {
 protected:
  // The settings of the allowance, with the fields given left out.
  void Settings(const std::vector<std::string>& without = {}) const {
    std::filesystem::create_directories(Data());
    std::filesystem::remove(Data() + "Init.QzB");
    Fields f = {{S("К"_cp), S("Настройки базы данных"_cp)}};
    for (const auto& [code, value] :
         std::vector<std::pair<std::string, std::string>>{{S("ЕжФР"_cp), S("Пособие по уходу"_cp)},
                                                          {S("ЕжФК"_cp), "77"},
                                                          {S("ЕжПРК"_cp), "P1"},
                                                          {S("ЕжПРО"_cp), S("ПСУ"_cp)},
                                                          {S("ЕжПРН"_cp), S("Пособие"_cp)}})
      if (std::find(without.begin(), without.end(), code) == without.end()) f.emplace_back(code, value);
    MakeRecordFile(Data() + "Init.QzB", {{{S("К"_cp), S("Код"_cp)}}, f});
  }
  // May's cards of the year: K7 with one accrual row or none, K8.
  std::string Cards(int year, int month, bool accrual) {
    using namespace karsen;
    const TCardFields fields = year > 2015 ? TCardFields::Newer : TCardFields::Older;
    Fields k7 = {{S(kKey), "K7"}, {S(kTabNumber), "7"}, {S(kName), S("ИВАНОВ И.И."_cp)}, {S(kOtdel), "1"}};
    if (accrual)
      k7 = Join({k7, Rows(kAccruals, {{"1001", S("Оклад"_cp), "", "", S("Цех"_cp), "1", "", "", "", "", ""}})});
    KarsenBuild build;
    std::string path = CardFile(Data(), year, month);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    MakeCards(path, fields, {k7, {{S(kKey), "K8"}, {S(kTabNumber), "8"}}});
    Departments(year, month, {{"1", S("Бухгалтерия"_cp)}});
    return path;
  }
  // The rows of a group of a card, each its cells trimmed in the group's order.
  std::vector<std::vector<std::string>> CardRows(const std::string& path, const std::string& key,
                                                 karsen::TGroupIndex group) {
    std::vector<std::vector<std::string>> out;
    TQzBase b;
    b.Assign(path);
    if (!b.BaseOpen()) return out;
    std::string codes;
    for (std::string_view c : karsen::kGroups[group].Codes) (codes += c) += '\0';
    if (b.GoSystem() && b.RecordFind(S(karsen::kKey), key) && b.RecordRead()) {
      b.TabDefine(codes);
      for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
        std::vector<std::string> r;
        for (std::string_view c : karsen::kGroups[group].Codes) r.push_back(StrTrim(b.TabGet(c, "<none>")));
        out.push_back(r);
      }
    }
    b.BaseClose();
    return out;
  }
  static TSheetModel Allowance() {
    TSheetModel m;
    m.LabelCod = "7";
    m.Kod = "K7";
    m.LabelKodOtd = "1";
    m.EditC_Fss = "2310";
    m.EditNch_Fss = S("Пособие до 1.5 лет"_cp);
    m.EditSt = "17.05.2013";
    m.EditFn = "16.11.2014";
    m.EditPocob = "2453.43";
    return m;
  }
};

TEST_F(SheetCommands, TheAllowanceGoesIntoTheCardAndOutAgain) {
  struct Case {
    const char* name;
    int year;
    bool accrual;
    std::string start, first, department;
    std::size_t parameterCells;
  } cases[] = {
      {"2013, a card without accruals", 2013, false, "17.05.2013", "20130601", S("Бухгалтерия"_cp), 4},
      {"2013, the card's own department name", 2013, true, "17.05.2013", "20130601", S("Цех"_cp), 4},
      {"a December start rolls into January", 2013, false, "10.12.2013", "20140101", S("Бухгалтерия"_cp), 4},
      {"2017, the newer card file", 2017, false, "17.05.2017", "20170601", S("Бухгалтерия"_cp), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings();
    const std::string path = Cards(c.year, 5, c.accrual);
    const auto before = CardRows(path, "K7", karsen::kAccruals);
    brenik::TBrenikItem& clone = Clone(c.year, 5);
    TSheetModel m = Allowance();
    m.EditSt = c.start;
    brenik::CardCommand(clone, m);
    EXPECT_TRUE(said_.Take().empty());
    EXPECT_TRUE(m.AllowanceWritten);
    EXPECT_FALSE(m.CancelEnabled);
    EXPECT_EQ(m.CardCaption(), S("Удалить из Карточки сотрудника"_cp));
    auto accruals = CardRows(path, "K7", karsen::kAccruals);
    ASSERT_EQ(accruals.size(), before.size() + 1);
    EXPECT_EQ(accruals.back(), (std::vector<std::string>{"2310", S("Пособие до 1.5 лет"_cp), S("Пособие по уходу"_cp),
                                                         "77", c.department, "1", "", "", c.first, "20141116", ""}));
    const auto parameters = CardRows(path, "K7", karsen::kParameters);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0][0], "P1");
    EXPECT_EQ(parameters[0][1], S("Пособие"_cp));
    EXPECT_EQ(parameters[0][2], S("ПСУ"_cp));
    EXPECT_EQ(parameters[0][3], "2453.43");
    // the older card file has no cells for the newer parameter codes
    EXPECT_EQ(parameters[0][4], c.parameterCells > 4 ? "" : "<none>");
    EXPECT_TRUE(CardRows(path, "K8", karsen::kAccruals).empty());
    // the removal takes just the two rows
    brenik::CardCommand(clone, m);
    EXPECT_FALSE(m.AllowanceWritten);
    EXPECT_EQ(CardRows(path, "K7", karsen::kAccruals), before);
    EXPECT_TRUE(CardRows(path, "K7", karsen::kParameters).empty());
    EXPECT_TRUE(said_.Take().empty());
  }
}

TEST_F(SheetCommands, EachMissingSettingIsToldAndNothingIsWritten) {
  const std::string formula = Said("Ошибка записи!"_cp, "Отсутствует формула, для расчета!\rУкажите в настройках"_cp);
  const std::string parameter = Said(
      "Ошибка записи!"_cp, "Отсутствует параметр,\rгде хранится сумма ежемесячного пособия!\rУкажите в настройках"_cp);
  const std::string accrual = Said("Ошибка записи!"_cp, "Отсутствует начисление,\rежемесячного пособия!"_cp);
  struct Case {
    const char* name;
    std::vector<std::string> without;
    std::function<void(TSheetModel&)> blank;
    std::vector<std::string> said;
  } cases[] = {
      {"no calculation type code", {S("ЕжФК"_cp)}, nullptr, {formula}},
      {"no calculation type", {S("ЕжФР"_cp)}, nullptr, {formula}},
      {"no parameter", {S("ЕжПРО"_cp), S("ЕжПРК"_cp)}, nullptr, {parameter, parameter}},
      {"no parameter name", {S("ЕжПРН"_cp)}, nullptr, {parameter}},
      {"no fund accrual", {}, [](TSheetModel& m) { m.EditC_Fss = " "; }, {accrual}},
      {"no start",
       {},
       [](TSheetModel& m) { m.EditSt.clear(); },
       {Said("Ошибка записи!"_cp, "Отсутствует Дата начала предоставления,\rежемесячного пособия!"_cp)}},
      {"no end",
       {},
       [](TSheetModel& m) { m.EditFn.clear(); },
       {Said("Ошибка записи!"_cp, "Отсутствует Дата конца предоставления,\rежемесячного пособия!"_cp)}},
      {"no allowance",
       {},
       [](TSheetModel& m) { m.EditPocob.clear(); },
       {Said("Ошибка записи!"_cp, "Отсутствует Сумма ежемесячного пособия!"_cp)}},
      {"nobody",
       {},
       [](TSheetModel& m) { m.Kod.clear(); },
       {Said("Ошибка записи!"_cp, "Отсутствует Кому назначается пособие!"_cp)}},
      {"everything at once",
       {S("ЕжФК"_cp)},
       [](TSheetModel& m) {
         m.EditPocob.clear();
         m.EditNch_Fss.clear();
       },
       {formula, accrual, Said("Ошибка записи!"_cp, "Отсутствует Сумма ежемесячного пособия!"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(c.without);
    const std::string path = Cards(2013, 5, false);
    brenik::TBrenikItem& clone = Clone(2013, 5);
    TSheetModel m = Allowance();
    if (c.blank) c.blank(m);
    brenik::CardCommand(clone, m);
    EXPECT_EQ(said_.Take(), c.said);
    EXPECT_FALSE(m.AllowanceWritten);
    EXPECT_FALSE(m.CancelEnabled);  // disabled whatever follows
    EXPECT_TRUE(CardRows(path, "K7", karsen::kAccruals).empty());
  }
}

TEST_F(SheetCommands, WithoutTheSettingsFileNothingIsMade) {
  const std::string path = Cards(2013, 5, false);
  brenik::TBrenikItem& clone = Clone(2013, 5);
  TSheetModel m = Allowance();
  brenik::CardCommand(clone, m);
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 5u);  // two for the calculation type, three for the parameter
  EXPECT_FALSE(m.AllowanceWritten);
  EXPECT_FALSE(std::filesystem::exists(Data() + "Init.QzB"));
  EXPECT_TRUE(CardRows(path, "K7", karsen::kAccruals).empty());
}

TEST_F(SheetCommands, ThePeriodCommandKeepsTheModeAndLocksCancel) {
  DraminBuild build;
  const std::string file = Root() + "Bestor/Data/2013/Main.QzB";
  MakePersonnel(file, {Join({{{S("К"_cp), "K7"}, {S("ФН"_cp), "7"}}, Service("20100201", "")})});
  brenik::TBrenikItem& clone = Clone(2013, 5);
  TSheetModel m = Allowance();
  m.EditSt = "10.05.2013";
  m.EditFn = "16.05.2013";
  brenik::BestorCommand(clone, m);
  EXPECT_FALSE(m.CancelEnabled);
  EXPECT_TRUE(m.PeriodWritten);
  EXPECT_EQ(m.Kad, "1");
  EXPECT_EQ(m.BestorCaption(), S("Удалить из Драмина"_cp));
  m.CancelEnabled = true;
  brenik::BestorCommand(clone, m);
  EXPECT_FALSE(m.CancelEnabled);
  EXPECT_FALSE(m.PeriodWritten);
  EXPECT_TRUE(m.Kad.empty());
  TQzBase b;
  b.Assign(file);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.GoSystem() && b.RecordFind(S("К"_cp), "K7") && b.RecordRead());
  const auto rows = vantor::GroupRows(b, vantor::kServiceRows);
  b.BaseClose();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "20100201");
  EXPECT_EQ(rows[0][1], "");
  // a person without a card stays not written
  m.Kod = "K9";
  brenik::BestorCommand(clone, m);
  EXPECT_FALSE(m.PeriodWritten);
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said("Ошибка!"_cp, "\rНе определен принцип записи в ДРАМИН!\r"_cp),
                                                    Said("Ошибка!"_cp, "\rНет записей о стаже!\r"_cp)}));
}

}  // namespace
