// The totals windows' units without a module around them: the line card's
// model over pickers that answer from tables (choosing, finding by number and
// by code, cancelled choices, the line in and out), the pay slip's rule of
// whose lines and which marks, its toggle, its sum and the preselection file,
// and the totals list's columns and rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/Soval/CardModel.h"
#include "modules/Soval/Kore.h"
#include "modules/Soval/MainView.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

// The card module knows the cards 5 (number 12) and 6 (number 7); the code
// book the keys 1 (101) and 2 (682); the tariff list hands back "02". A
// choice answers the key set beforehand, or is cancelled when none is.
class TablePickers : public soval::TLinePickers {
 public:
  std::string personChosen, codeChosen, tariffChosen;
  std::vector<std::string> starts;  // where each choice started

  bool PersonChoose(std::string& key) override { return Pick(key, personChosen); }
  std::string PersonKeyOf(const std::string& n) override { return Find({{"12", "5"}, {"7", "6"}}, n); }
  std::string NumberOf(const std::string& k) override { return Find({{"5", "12"}, {"6", "7"}}, k); }
  std::string NameOf(const std::string& k) override {
    return Find({{"5", S("Иванов И.И."_cp)}, {"6", S("Петрова П.П."_cp)}}, k);
  }
  bool CodeChoose(std::string& key) override { return Pick(key, codeChosen); }
  std::string CodeKeyOf(const std::string& c) override { return Find({{"101", "1"}, {"682", "2"}}, c); }
  std::string CodeOf(const std::string& k) override { return Find({{"1", "101"}, {"2", "682"}}, k); }
  std::string CodeNameOf(const std::string& k) override { return Find({{"1", S("Оклад"_cp)}, {"2", S("НДФЛ"_cp)}}, k); }
  bool TariffChoose(std::string& code) override { return Pick(code, tariffChosen); }

 private:
  bool Pick(std::string& text, const std::string& chosen) {
    starts.push_back(text);
    if (chosen.empty()) return false;
    text = chosen;
    return true;
  }
  static std::string Find(const std::map<std::string, std::string>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
  }
};

TEST(LineCard, PickersFillThePersonAndTheCodeAndACancelledChoiceChangesNothing) {
  TablePickers p;
  soval::TLineCard card(&p);
  card.Texts.PersonKey = "6";
  card.Texts.Tn = "7";
  card.Texts.CodeKey = "2";
  card.Texts.Code = "682";
  card.Texts.KNbf = "01";
  const soval::TLineTexts before = card.Texts;
  EXPECT_FALSE(card.PersonChoose());
  EXPECT_FALSE(card.CodeChoose());
  EXPECT_FALSE(card.TariffChoose());
  EXPECT_EQ(p.starts, (std::vector<std::string>{"6", "2", "01"}));  // each starts where the card stands
  EXPECT_EQ(card.Texts.PersonKey, before.PersonKey);
  EXPECT_EQ(card.Texts.Tn, before.Tn);
  EXPECT_EQ(card.Texts.Code, before.Code);
  EXPECT_EQ(card.Texts.KNbf, before.KNbf);

  p.personChosen = "5";
  p.codeChosen = "1";
  p.tariffChosen = "02";
  EXPECT_TRUE(card.PersonChoose());
  EXPECT_EQ(card.Texts.PersonKey + "/" + card.Texts.Tn + "/" + card.Texts.Fio, "5/12/" + S("Иванов И.И."_cp));
  EXPECT_TRUE(card.CodeChoose());
  EXPECT_EQ(card.Texts.CodeKey + "/" + card.Texts.Code + "/" + card.Texts.Name, "1/101/" + S("Оклад"_cp));
  EXPECT_TRUE(card.TariffChoose());
  EXPECT_EQ(card.Texts.KNbf, "02");
  card.TariffClear();
  EXPECT_EQ(card.Texts.KNbf, "");

  // by what is typed: a number or code the modules do not know empties all three
  card.Texts.Tn = "7";
  card.PersonByNumber();
  EXPECT_EQ(card.Texts.PersonKey + "/" + card.Texts.Tn + "/" + card.Texts.Fio, "6/7/" + S("Петрова П.П."_cp));
  card.Texts.Tn = "999";
  card.PersonByNumber();
  EXPECT_EQ(card.Texts.PersonKey + "/" + card.Texts.Tn + "/" + card.Texts.Fio, "//");
  card.Texts.Code = "682";
  card.CodeByNumber();
  EXPECT_EQ(card.Texts.CodeKey + "/" + card.Texts.Code + "/" + card.Texts.Name, "2/682/" + S("НДФЛ"_cp));
  card.Texts.Code = "555";
  card.CodeByNumber();
  EXPECT_EQ(card.Texts.CodeKey + "/" + card.Texts.Code + "/" + card.Texts.Name, "//");
  card.Texts.Svych = "1400";
  card.DeductionCopy();
  EXPECT_EQ(card.Texts.PrVych, "1400");
}

TEST(LineCard, TheLineInTrimmedWithTheCardModulesNameAndOutWithoutEmptyFields) {
  using namespace soval;
  TablePickers p;
  TLineCard card(&p);
  TQzBase line;
  qztest::FieldsSet(line, {{S(kQzFieldCode), "3"},
                           {S(kKod), " 5 "},
                           {S(kTnm), "12 "},
                           {S(kFio), S("Старое Имя"_cp)},
                           {S(kNuk), "1"},
                           {S(kNach), " 101"},
                           {S(kSum), " 10.00 "},
                           {S(kRskd), "1"},
                           {S(kKved), " "},
                           {S(kKzr), "Z"},
                           {S(kPrm), "note"},
                           {S(kKNbf), "01"}});
  card.Load(line);
  EXPECT_EQ(card.Texts.PersonKey, "5");
  EXPECT_EQ(card.Texts.Fio, S("Иванов И.И."_cp));  // not the stored name
  EXPECT_EQ(card.Texts.Code, "101");
  EXPECT_EQ(card.Texts.Sum, "10.00");
  EXPECT_EQ(card.Texts.Fixed, 1);
  EXPECT_EQ(card.Texts.Kved, "");

  struct Case {
    int fixed;
    const char* rskd;  // "-": no field
  } cases[] = {{0, "-"}, {1, "1"}, {-1, "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixed);
    TQzBase out;
    qztest::FieldsSet(out, qztest::FieldsOf(line));
    card.Texts.Fixed = c.fixed;
    card.Texts.Otd = "  ";
    card.Texts.Bud = " 2 ";
    card.Store(out);
    EXPECT_EQ(out.FieldGet(kRskd, "-"), c.rskd);
    EXPECT_EQ(out.FieldGet(kFio, "-"), S("Иванов И.И."_cp));
    EXPECT_EQ(out.FieldGet(kKod, "-"), "5");
    EXPECT_EQ(out.FieldGet(kOtd, "-"), "-");  // empty: removed
    EXPECT_EQ(out.FieldGet(kKved, "-"), "-");
    EXPECT_EQ(out.FieldGet(kBud, "-"), "2");
    EXPECT_EQ(out.FieldGet(kKzr, "-"), "Z");  // left as it was
    EXPECT_EQ(out.FieldGet(kPrm, "-"), "note");
  }

  // a card that does not store the name: an edited line keeps its own, a
  // new one gets none
  card.StoresName = false;
  TQzBase kept;
  qztest::FieldsSet(kept, qztest::FieldsOf(line));
  card.Store(kept);
  EXPECT_EQ(kept.FieldGet(kFio, "-"), S("Старое Имя"_cp));
  EXPECT_EQ(kept.FieldGet(kKod, "-"), "5");
  TQzBase added;
  card.Store(added);
  EXPECT_EQ(added.FieldGet(kFio, "-"), "-");
  EXPECT_EQ(added.FieldGet(kTnm, "-"), "12");
}

// ---- the pay slip's model ----

TEST(KoreModel, WhoseLinesAndWhichMarks) {
  soval::TKoreModel m;
  m.CardKey = "5";
  m.TabNumber = "12";
  m.CodeOfKey = [](const std::string& key, const std::string& def) { return key == "1" ? S("101") : def; };
  struct Take {
    const char *kod, *tnm, *nuk, *nach;
    bool takes;
  } takes[] = {
      {"5", "12", "", "101", true}, {"", "12", "", "101", true},   // by the number alone
      {"6", "12", "", "101", true}, {"5", "99", "", "101", true},  // the key or the number
      {"6", "7", "", "101", false}, {"5", "12", "", "", false},    // another person; no code
      {"5", "12", "1", "", true},
  };
  for (const Take& t : takes) EXPECT_EQ(m.Takes(t.kod, t.tnm, t.nuk, t.nach), t.takes) << t.kod << "/" << t.tnm;
  // a caller without a key or without a number gathers no line that lacks one
  soval::TKoreModel noKey;
  noKey.TabNumber = "12";
  EXPECT_FALSE(noKey.Takes("", "", "", "101"));
  EXPECT_TRUE(noKey.Takes("", "12", "", "101"));

  struct Mark {
    std::vector<std::string> preselected;
    std::string_view nuk, nach, mark;
  } marks[] = {
      {{}, "", "101", "З"_cp},
      {{}, "", "499", "З"_cp},
      {{}, "", "Б1"_cp, "З"_cp},  // a letter reads as 0
      {{}, "", "582", ""},
      {{}, "", "682", ""},
      {{}, "", "999", ""},
      {{"150"}, "", "101", "0"},
      {{"101"}, "", "101", "З"_cp},
      {{"101"}, "1", "999", "З"_cp},   // the code book's code of the key
      {{"402"}, "77", "402", "З"_cp},  // a key it does not know keeps the line's code
      {{}, "", "", ""},
  };
  for (const Mark& k : marks) {
    m.Preselected = k.preselected;
    EXPECT_EQ(m.MarkOf(S(k.nuk), S(k.nach)), k.mark) << k.nuk << "/" << plat::Cp1251ToUtf8(k.nach);
  }
}

TEST(KoreModel, ToggleAndTheSumWithTheLargerCountOfDecimals) {
  soval::TKoreModel m;
  m.Rows = {{S("З"_cp), "12.50"}, {"0", "100.5"}, {"", "40"}};
  m.SumRecount();
  EXPECT_EQ(m.Sum, "12.50");
  EXPECT_EQ(m.Toggle(1), S("З"_cp));
  EXPECT_EQ(m.Sum, "113.00");
  EXPECT_EQ(m.Toggle(2), "");  // a line without a mark stays so
  EXPECT_EQ(m.Sum, "113.00");
  EXPECT_EQ(m.Toggle(0), "0");
  EXPECT_EQ(m.Toggle(1), "0");
  EXPECT_EQ(m.Sum, "");  // none counted: no sum at all
  EXPECT_EQ(soval::TKoreModel::ButtonOf("0").Caption, "Включить"_cp);
  EXPECT_EQ(soval::TKoreModel::ButtonOf("З"_cp).Hint, "Исключить из расчета (Ins)"_cp);
  EXPECT_EQ(soval::TKoreModel::ButtonOf("").Glyph, soval::kKoreGlyphSkip);
}

TEST(KoreModel, ThePreselectionSkipsTheHeaderAndEmptyCodes) {
  qztest::TempDir dir;
  const std::string file = dir / "Codes.QzB";
  const std::string nach = S(soval::kNach);
  qztest::MakeRecordFile(file, {{{nach, "999"}}, {{nach, " 101 "}}, {{nach, " "}}, {{"X", "1"}}, {{nach, "150"}}});
  soval::TKoreModel m;
  m.PreselectionRead(file);
  EXPECT_EQ(m.Preselected, (std::vector<std::string>{"101", "150"}));
  soval::TKoreModel none;
  none.PreselectionRead(dir / "Missing.QzB");
  none.PreselectionRead("");
  EXPECT_TRUE(none.Preselected.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "Missing.QzB"));
}

// ---- the totals list ----

TEST(TotalsList, NineteenColumnsTheStoredTextsAndAPlusForAFixedExemption) {
  using namespace soval;
  ui::HeadlessScope headless;
  ui::Form form;
  auto* panel = new ui::Panel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 1000, 400);
  TMainView view(panel, nullptr);
  view.BeginUpdate();
  view.ColumnsDefine();
  view.EndUpdate();
  std::vector<std::string> captions;
  for (TQzColLiItem* c = view.Columns->Next; c; c = c->Next) captions.push_back(c->Caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"", S("Таб.N"_cp), S("Код"_cp), S("Нач."_cp), S("Название"_cp), S("Сумма"_cp),
                                      S("Дт"_cp), S("Кт"_cp), S("Скидка"_cp), S("Код скидки"_cp),
                                      S("Скидка рассчитана"_cp), S("Вычет"_cp), S("Учтено"_cp), S("Код вычета"_cp),
                                      S("Ведомость"_cp), S("Отдел"_cp), S("Бюджет"_cp), S("Код взносов"_cp), ""}));
  EXPECT_EQ(view.ColumnOf(1)->SortDir, QzColLiDir::Ascending);
  EXPECT_EQ(view.ColumnOf(0)->SortMode, QzColLiSort::None);
  EXPECT_EQ(view.ColumnOf(18)->SortMode, QzColLiSort::None);
  EXPECT_EQ(view.ColumnOf(5)->ValueType, QzColLiValue::Decimal);
  EXPECT_FALSE(view.HeaderDown->Visible());

  struct Line {
    qztest::Fields fields;
    const char* plus;
    int image;
  } lines[] = {
      {{{S(kTnm), " 12"}, {S(kNach), "101"}, {S(kRskd), "1"}}, "+", mainwindow::kImageNormal},
      {{{S(kTnm), "7"}, {S(kRskd), " "}, {S(kQzFieldBusy), "1"}}, "", mainwindow::kImageBusy},
      {{{S(kTnm), "9"}, {S(kQzFieldEdit), "1"}, {S(kQzFieldBusy), "1"}}, "", mainwindow::kImageEdit},
  };
  int key = 0;
  for (const Line& l : lines) {
    TQzBase record;
    qztest::Fields f = {{S(kQzFieldCode), std::to_string(key++)}};
    f.insert(f.end(), l.fields.begin(), l.fields.end());
    qztest::FieldsSet(record, f);
    view.FillRecord(record);
  }
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(view.CellGetByColumn(10, row), lines[row].plus);
    int image = view.ColumnOf(0)->CellImage;
    view.CellImage(0, row, image);
    EXPECT_EQ(image, lines[row].image);
  }
  EXPECT_EQ(view.CellGetByColumn(1, 0), " 12");  // as stored
}

}  // namespace
