// The calculation card under the headless driver over a clone of May 2013:
// the year captions, the layouts of the reasons, the check before saving
// with its question, the person chosen in the real employee card module and
// the codes in the real code book, a missing code book, the duration
// reference without a reason.
#include <gtest/gtest.h>

#include "modules/Brenik11a/MainJob.h"
#include "modules/Brenik11a/tests/card_host.h"

namespace {

using namespace qztest;
using brenik::TFormMainJob;
namespace ui = plat::ui;

class SheetCard : public CardFixture {};

TEST_F(SheetCard, YearCaptionsAndTheReasonsLayouts) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  TFormMainJob card(nullptr, c);
  Blank(card);
  Shown(card, [&] {
    EXPECT_EQ(Focused(card), "ButtonFIO");
    EXPECT_EQ(card.EditT1->Text(), "730");
    EXPECT_EQ(card.EditDec->Text(), "2");
    EXPECT_EQ(card.EditStav->Text(), "1");
    ui::Type(card.EditSt, "05.04.201");
    for (ui::Button* b : {card.ButtonK1, card.ButtonK2, card.ButtonK3, card.ButtonK4, card.ButtonV1, card.ButtonV2})
      EXPECT_EQ(b->Caption(), "???");
    ui::Type(card.EditSt, "3");
    EXPECT_EQ(card.EditSt->Text(), "05.04.2013");
    for (ui::Button* b : {card.ButtonK1, card.ButtonK3, card.ButtonV1}) EXPECT_EQ(b->Caption(), "2012");
    for (ui::Button* b : {card.ButtonK2, card.ButtonK4, card.ButtonV2}) EXPECT_EQ(b->Caption(), "2011");
    // reason 0: both rows, no child care
    EXPECT_TRUE(card.Button31->Visible());
    EXPECT_FALSE(card.GroupBoxDo1_5->Visible());
    EXPECT_FALSE(card.Panel3->Visible());
    EXPECT_EQ(card.Label25->Caption(), S("Организ"_cp));
    ui::Type(card.EditPr, "60");
    card.Card.Sheet.EditC_Or = "2300";
    card.Card.Sheet.EditD_Or = "3";
    card.FromModel();
    card.ComboBox1->UserSelect(1);
    EXPECT_EQ(card.Label25->Caption(), S("ФСС"_cp));
    EXPECT_EQ(card.Label29->Caption(), S("ФСС - 50%"_cp));
    EXPECT_EQ(card.EditC_Or->Text(), "2300");
    card.ComboBox1->UserSelect(4);
    EXPECT_EQ(card.EditPr->Text(), "40");
    EXPECT_FALSE(card.EditPr->Enabled());
    EXPECT_TRUE(card.GroupBoxDo1_5->Visible());
    EXPECT_TRUE(card.Panel3->Visible());
    EXPECT_EQ(card.LabelNazVpl->Caption(), S("Сумма ежем.пособия"_cp));
    EXPECT_FALSE(card.Button31->Visible());
    EXPECT_EQ(card.EditC_Or->Text(), "");
    EXPECT_EQ(card.EditD_Or->Text(), "");
    card.ComboBox1->UserSelect(2);
    EXPECT_FALSE(card.Button31->Visible());
    EXPECT_FALSE(card.EditSym_Or->Visible());
    EXPECT_FALSE(card.GroupBoxDo1_5->Visible());
    EXPECT_FALSE(card.Panel3->Visible());
    EXPECT_EQ(card.EditPr->Text(), "40");
    EXPECT_TRUE(card.EditPr->Enabled());
    EXPECT_EQ(card.LabelNazVpl->Caption(), S("Начислено больничных"_cp));
  });
  EXPECT_TRUE(Take().empty());
}

TEST_F(SheetCard, TheCheckBeforeSavingStopsAtEveryMissingCode) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  struct Case {
    const char* name;
    std::string tn, employerSum, fundSum;
    std::vector<std::string> said;
    std::string focus;
  } cases[] = {
      {"a fund sum without its code", "7", "", "100.00", {Said("Ошибка!"_cp, "Не указано начисление."_cp)}, "Button32"},
      {"an employer sum without its code",
       "7",
       "50.00",
       "",
       {Said("Ошибка!"_cp, "Не указано начисление."_cp)},
       "Button31"},
      {"nobody and both sums: every check told",
       "",
       "50.00",
       "100.00",
       {Said("Ошибка!"_cp, "Не выбран человек."_cp), Said("Ошибка!"_cp, "Не указано начисление."_cp),
        Said("Ошибка!"_cp, "Не указано начисление."_cp)},
       "Button32"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TFormMainJob card(nullptr, c);
    Blank(card);
    card.Card.Sheet.PeriodWritten = true;  // no question
    card.Card.Sheet.EditTn = k.tn;
    card.Card.Sheet.EditSym_Or = k.employerSum;
    card.Card.Sheet.EditSym_Fss = k.fundSum;
    card.FromModel();
    const int result = Shown(card, [&] {
      ui::Click(card.BitBtnOK);
      EXPECT_EQ(card.ModalResult(), 0);
      EXPECT_EQ(Focused(card), k.focus);
    });
    EXPECT_NE(result, ui::mrOk);
    EXPECT_EQ(Take(), k.said);
  }
}

TEST_F(SheetCard, TheQuestionOfTheUnwrittenPeriod) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  const std::string question = Said("Ошибка!"_cp, "Вы не сохранили период болезни в ДРАМИНЕ !"_cp);
  {
    TFormMainJob card(nullptr, c);
    Blank(card);
    card.Card.Sheet.EditTn = "7";
    card.FromModel();
    answer = S("Сохранить!"_cp);
    EXPECT_NE(Shown(card,
                    [&] {
                      ui::Click(card.BitBtnOK);
                      EXPECT_EQ(Focused(card), "ButtonBestor");
                    }),
              ui::mrOk);
    EXPECT_EQ(Take(), std::vector<std::string>{question});
  }
  {
    TFormMainJob card(nullptr, c);
    Blank(card);
    card.Card.Sheet.EditTn = "7";
    card.FromModel();
    answer = S("Нет!"_cp);
    EXPECT_EQ(Shown(card, [&] { ui::Click(card.BitBtnOK); }), ui::mrOk);
    EXPECT_EQ(Take(), std::vector<std::string>{question});
  }
}

TEST_F(SheetCard, ThePersonAndTheCodesFromTheRealModules) {
  Place({"Karsen08a", "Tessar10a", "Parvis08a"});
  Cards();
  CodeBook();
  brenik::TBrenikItem& c = Clone(2013, 5);
  TFormMainJob card(nullptr, c);
  Blank(card);
  Choose(1);  // ПЕТРОВ, in the order of the numbers
  Choose(0);  // the first code of the book
  Shown(card, [&] {
    ui::Click(card.ButtonFIO);
    EXPECT_EQ(card.EditTn->Text(), "8");
    EXPECT_EQ(card.EditFio->Text(), S("ПЕТРОВ П.П."_cp));
    EXPECT_EQ(card.LabelKodOtd->Caption(), "2");
    EXPECT_EQ(card.Card.Sheet.Kod, "K8");
    ui::Click(card.Button31);
    EXPECT_EQ(card.EditC_Or->Text(), "2300");
    EXPECT_EQ(card.EditNch_Or->Text(), S("Больничный за счет работодателя"_cp));
    EXPECT_EQ(Focused(card), "EditD_Or");
  });
  // the tax box (disabled on the card) takes "82" before the choice
  Choose(-1);
  EXPECT_FALSE(card.Card.CodeChoose(brenik::TCodeButton::Button1));
  EXPECT_EQ(card.Card.Sheet.EditKNDFL, "82");
  EXPECT_EQ(card.Card.Sheet.EditNNDFL, "");
  EXPECT_TRUE(Take().empty());
}

TEST_F(SheetCard, AMissingCodeBookChangesNothing) {
  Place({"Karsen08a"});
  brenik::TBrenikItem& c = Clone(2013, 5);
  TFormMainJob card(nullptr, c);
  Blank(card);
  card.Card.Sheet.EditC_Fss = "2310";
  card.FromModel();
  const std::string missing = Said(
      "Внимание!"_cp,
      "\rВыполнение невозможно!\rНеобходим модуль \"Tessar10a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);
  Shown(card, [&] {
    ui::Click(card.Button31);
    ui::Click(card.Button32);
  });
  EXPECT_EQ(Take(), (std::vector<std::string>{missing, missing}));
  EXPECT_EQ(card.Card.Sheet.EditC_Or, "");
  EXPECT_EQ(card.Card.Sheet.EditC_Fss, "2310");
  EXPECT_FALSE(card.Card.CodeChoose(brenik::TCodeButton::Button3));
  EXPECT_EQ(card.Card.Sheet.EditKFssNDFL, "");  // no default without the book
  EXPECT_EQ(Take(), std::vector<std::string>{missing});
}

TEST_F(SheetCard, AMissingCardModuleIsToldInItsWindow) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  TFormMainJob card(nullptr, c);
  Blank(card);
  Shown(card, [&] { ui::Click(card.ButtonFIO); });
  EXPECT_EQ(
      Take(),
      std::vector<std::string>{Said(
          "Сообщение"_cp,
          "\rВыполнение невозможно!\rНеобходим модуль \"Karsen08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp)});
  EXPECT_EQ(card.EditTn->Text(), "");
}

TEST_F(SheetCard, TheDurationReferenceWantsAReason) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  TFormMainJob card(nullptr, c);
  Blank(card);
  card.Card.Sheet.ComboBox1 = -1;
  card.FromModel();
  Shown(card, [&] {
    ui::Click(card.ButtonHelp2);
    EXPECT_EQ(Focused(card), "ComboBox1");
  });
  EXPECT_EQ(Take(), std::vector<std::string>{Said("Сообщение"_cp, "\rВыбирите причину больничного листа"_cp)});
  // with a reason the reference shows
  card.Card.Sheet.ComboBox1 = 1;
  card.FromModel();
  bool shown = false;
  ui_->Answer("FormSpr_Day", [&](ui::Form& f) {
    shown = true;
    f.SetModalResult(ui::mrCancel);
  });
  Shown(card, [&] { ui::Click(card.ButtonHelp2); });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Take().empty());
}

}  // namespace

namespace {

using namespace qztest;

// The calculation types' buttons stay disabled on the card; their choice
// without the module tells its message and changes nothing.
TEST_F(CardFixture, AMissingCalculationTypeModuleIsTold) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  brenik::TFormMainJob card(nullptr, c);
  Blank(card);
  card.Card.Sheet.EditKodF2 = "5";
  EXPECT_FALSE(card.ButtonF2->Enabled());
  EXPECT_FALSE(card.Card.CalculationTypeChoose(2));
  EXPECT_EQ(card.Card.Sheet.EditKodF2, "5");
  EXPECT_EQ(
      Take(),
      std::vector<std::string>{Said(
          "Внимание!"_cp,
          "\rВыполнение невозможно!\rНеобходим модуль \"Nolve08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp)});
}

}  // namespace
