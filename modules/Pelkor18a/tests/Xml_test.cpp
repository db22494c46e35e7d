// The return's lines from the report model, each file checked by xmllint
// against the project's own schema of the report (schemas/szv-stazh): the period rules,
// the special conditions, the insurer's type, section 5, the name parts and
// the file name; the saved bytes of the file window.
#include <gmock/gmock.h>

#include <functional>

#include "library/efiles/EFFile.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/Periods.h"
#include "modules/Pelkor18a/SpisXml.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "modules/Pelkor18a/tests/xsd_check.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace pelkortest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TPeriod Row(std::initializer_list<std::pair<TPeriodField, std::string>> values) {
  TPeriod p;
  for (const auto& [f, v] : values) p[std::size_t(f)] = v;
  return p;
}

std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

void Good(TPelkorModel& m) {
  TitleFill(m);
  m.Value("СТЖД"_cp) = "1";
  m.Persons = {{S("Петров"_cp), S("Петр"_cp), S("Петрович"_cp), "112-233-445 95",
                PeriodsTextBuild({Row({{kStart, "20180101"}})})}};
}

std::string Build(const TPelkorModel& m) {
  TEFFileLines lines;
  SpisXmlWrite(m, lines);
  std::string text;
  for (int i = 0; i < lines.Lines.Count(); ++i) text += lines.Lines[i] + "\n";
  return text;
}

struct TCase {
  const char* name;
  std::function<void(TPelkorModel&)> change;
  std::vector<std::string_view> has, hasNot;
};

TEST(PelkorXml, TheCasesOfTheReturn) {
  qztest::TempDir dir;
  const TCase cases[] = {
      {"an open period from 2015",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild({Row({{kStart, "20150712"}})});
       },
       {"          <УТ2:С>2018-01-01</УТ2:С>\n          <УТ2:По>2018-12-31</УТ2:По>\n"_cp},
       {"ДатаУвольнения"_cp, "ЛьготныйСтаж"_cp}},
      {"a period ending on the year's last day",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild({Row({{kStart, "20180301"}, {kFinish, "20181231"}})});
       },
       {"<УТ2:С>2018-03-01</УТ2:С>"_cp, "<УТ2:По>2018-12-31</УТ2:По>"_cp,
        "      </СтажевыйПериод>\n      <ДатаУвольнения>2018-12-31</ДатаУвольнения>\n    </ЗЛ>"_cp},
       {}},
      {"a period ending after the year",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild({Row({{kStart, "20180301"}, {kFinish, "20190110"}})});
       },
       {"<УТ2:По>2018-12-31</УТ2:По>"_cp},
       {"ДатаУвольнения"_cp}},
      {"a Work code alone",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild({Row({{kStart, "20180101"}, {kFinish, "20180630"}, {kWork, "27-1"}})});
       },
       {"        <ИС2:ЛьготныйСтаж>\n          <ИС2:ОУТ>\n            <ИС2:Код>27-1</ИС2:Код>\n          </ИС2:ОУТ>\n"_cp
        "        </ИС2:ЛьготныйСтаж>\n"_cp},
       {"ПозицияСписка"_cp, "ИС2:ТУ"_cp, "ИС2:ВЛ"_cp}},
      {"a diver's hours",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild({Row({{kStart, "20180101"}, {kStav, S("ВОДОЛАЗ"_cp)}, {kStM, "120"}})});
       },
       {"<ИС2:Основание>ВОДОЛАЗ</ИС2:Основание>\n            <ВС2:ВыработкаВчасах>\n              <ВС2:Часы>120</ВС2:Часы>\n"_cp
        "            </ВС2:ВыработкаВчасах>"_cp},
       {"Минуты"_cp, "Календарная"_cp}},
      {"calendar units and a share of the rate",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild({Row({{kStart, "20180101"},
                                                  {kTer, S("РКС"_cp)},
                                                  {kVys, S("ХИРУРГ"_cp)},
                                                  {kVysM, "3"},
                                                  {kVysD, "05"},
                                                  {kVysSt, "1.5"}})});
       },
       {"<ИС2:ТУ>\n            <ИС2:Основание>РКС</ИС2:Основание>"_cp, "<ВС2:ВсеМесяцы>3</ВС2:ВсеМесяцы>"_cp,
        "<ВС2:ВсеДни>5</ВС2:ВсеДни>"_cp, "<ИС2:ДоляСтавки>1.50</ИС2:ДоляСтавки>"_cp},
       {"Коэффициент"_cp}},
      {"a flight code in hours",
       [](TPelkorModel& m) {
         m.Persons[0][4] = PeriodsTextBuild(
             {Row({{kStart, "20180101"}, {kVys, S("САМОЛЕТ"_cp)}, {kVysM, "300"}, {kVysD, "15"}})});
       },
       {"<ВС2:Часы>300</ВС2:Часы>\n              <ВС2:Минуты>15</ВС2:Минуты>"_cp},
       {}},
      {"type 2 without KPP",
       [](TPelkorModel& m) {
         m.Value("Type") = "2";
         m.Value("INN") = "500100732259";
       },
       {"<УТ2:ИНН>500100732259</УТ2:ИНН>\n      <ИС2:Наименование>"_cp},
       {"УТ2:КПП"_cp}},
      {"no section 5", [](TPelkorModel&) {}, {}, {"ОснованияДНП"_cp, "ВсегоШтат"_cp, "ВсегоФакт"_cp}},
      {"no persons and an empty count",
       [](TPelkorModel& m) {
         m.Persons.clear();
         m.Value("СТЖД"_cp) = "";
       },
       {"<КоличествоЗЛ>0</КоличествоЗЛ>"_cp},
       {"<ЗЛ>"_cp}},
      {"a marked surname upper-cased",
       [](TPelkorModel& m) { m.Persons[0][0] = S("-петров"_cp); },
       {"<УТ2:Фамилия>-ПЕТРОВ</УТ2:Фамилия>"_cp},
       {}},
      {"a head without patronymic",
       [](TPelkorModel& m) { m.EditPodpisant1Name2 = ""; },
       {"        <УТ2:Имя>ИВАН</УТ2:Имя>\n      </ФИО>\n    </Руководитель>"_cp},
       {}},
      {"the reserved characters of XML",
       [](TPelkorModel& m) { m.Value("NameK") = S("ООО \"А&Б\" <В>"_cp); },
       {"<ИС2:Наименование>ООО &quot;А&amp;Б&quot; &lt;В&gt;</ИС2:Наименование>"_cp},
       {}},
      {"several persons and section 5 with three code pairs",
       [](TPelkorModel& m) {
         m.Persons.push_back(
             {S("Сидоров"_cp), S("Сидор"_cp), "", "123-456-789 64",
              PeriodsTextBuild({Row({{kStart, "20180101"}, {kFinish, "20180331"}}),
                                Row({{kStart, "20180401"}, {kWork, "27-2"}, {kVysKod, "2290000a-17541"}})})});
         m.Value("СТЖД"_cp) = "2";
         m.Lines = {{"1", S("Цех"_cp), S("Сварщик"_cp), "3", "2", S("Описание"_cp), S("Приказ"_cp),
                     CodesTextBuild({{"27-2", "23200000-19756"}, {"27-1", ""}, {"27-3", "1"}})}};
         m.Value("ODV1R5M") = "3";
         m.Value("ODV1R5F") = "2x";
       },
       {"      <Основание>\n        <ИС2:Подразделение>Цех</ИС2:Подразделение>"_cp,
        "<ИС2:КоличествоФакт>2</ИС2:КоличествоФакт>"_cp,
        "        <ОУТ>\n          <Код>27-2</Код>\n          <ПозицияСписка>23200000-19756</ПозицияСписка>\n        </ОУТ>\n"_cp
        "        <ОУТ>\n          <Код>27-1</Код>\n        </ОУТ>\n        <ОУТ>\n          <Код>27-3</Код>"_cp,
        "      <ИС2:ВсегоШтат>3</ИС2:ВсегоШтат>\n      <ИС2:ВсегоФакт>2</ИС2:ВсегоФакт>\n    </ОснованияДНП>"_cp,
        "<ИС2:ПозицияСписка>2290000a-17541</ИС2:ПозицияСписка>"_cp, "<УТ2:Фамилия>СИДОРОВ</УТ2:Фамилия>"_cp},
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    THeadVar var;
    TPelkorModel m(var);
    Good(m);
    c.change(m);
    const std::string text = Build(m);
    EXPECT_TRUE(Validates(U(text), dir.path()));
    for (std::string_view h : c.has) EXPECT_THAT(text, HasSubstr(std::string(h)));
    for (std::string_view h : c.hasNot) EXPECT_THAT(text, Not(HasSubstr(std::string(h))));
  }
}

TEST(PelkorXml, TheHeadOfTheFile) {
  THeadVar var;
  TPelkorModel m(var);
  Good(m);
  const std::string text = Build(m);
  EXPECT_EQ(text.substr(0, text.find("<СлужебнаяИнформация>"_cp)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ЭДПФР xmlns=\"http://пф.рф/СЗВ-СТАЖ/2018-01-29\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "_cp
            "xmlns:УТ2=\"http://пф.рф/УТ/2017-08-21\" xmlns:АФ4=\"http://пф.рф/АФ/2017-08-21\" "_cp
            "xmlns:ВС2=\"http://пф.рф/ВС/типы/2017-10-23\" xmlns:ИС2=\"http://пф.рф/ВС/ИС/типы/2017-09-11\">\n  "_cp);
  EXPECT_THAT(text,
              HasSubstr("    <АФ4:GUID>11111111-2222-3333-4444-555555555555</АФ4:GUID>\n"_cp
                        "    <АФ4:ДатаВремя>2019-03-05T10:20:30+03:00</АФ4:ДатаВремя>\n"_cp
                        "    <АФ4:ПрограммаПодготовки>УЛМАР: Pelkor18a (2019.02.01)</АФ4:ПрограммаПодготовки>\n"_cp));
  EXPECT_THAT(
      text,
      HasSubstr("    <ДатаЗаполнения>2019-03-05</ДатаЗаполнения>\n  </ОДВ-1>\n  <СЗВ-СТАЖ>\n    <Страхователь>"_cp));
}

TEST(PelkorXml, TheFileName) {
  THeadVar var;
  TPelkorModel m(var);
  Good(m);
  m.Value("NumPFR") = " 087-012-003456 ";
  EXPECT_EQ(SpisXmlFileName(m),
            S("ПФР_087-012-003456_087012_СЗВ-СТАЖ_20190305_11111111-2222-3333-4444-555555555555.XML"_cp));
  EXPECT_TRUE(SpisXmlNamePlain(SpisXmlFileName(m)));
  m.Value("NumPFR") = "087/012";
  EXPECT_FALSE(SpisXmlNamePlain(SpisXmlFileName(m)));
  m.Value("NumPFR") = "087\\012";
  EXPECT_FALSE(SpisXmlNamePlain(SpisXmlFileName(m)));
}

}  // namespace
}  // namespace pelkortest
