// The batch writers opened from the card-file window in the test process,
// with the reference stand-ins loaded: a status defined in its dialog, the
// cards marked and written through the card job with an unseen card editor;
// an overlapping card refused, a card being edited skipped, "Стоп", the
// message without a definition, the marks and their commands, and the
// length of service through the stand-in's editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Dramin16a/FindErr.h"
#include "modules/Dramin16a/Vantor.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/Dramin16a/VantorDialogs.h"
#include "modules/Dramin16a/VantorSetForm.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using qztest::Fields;

// The dates are in the stored form, year, month and day run together, as "20171231", while the
// dialogs and the log show 31.12.2017. An empty `last` makes a period without an end.
Fields Status(std::string_view first, std::string_view last, std::string_view code) {
  return qztest::Row({{"ФС1"_cp, first}, {"ФС2"_cp, last}, {"ФСк"_cp, code}});
}

// `more` is appended and replaces nothing, so a code already in the base record would then stand
// twice. A card that has to lack one of the base fields is written out by hand, as card 5 of the
// status test is.
Fields Card(const std::string& key, const std::string& number, std::string_view surname, Fields more = {}) {
  Fields f = {{S("К"_cp), key},           {S("П"_cp), " "},  {S("ФН"_cp), number}, {S("ФФ"_cp), S(surname)},
              {S("ФИ"_cp), S("ИВАН"_cp)}, {S("ФС"_cp), "1"}, {S("ФП"_cp), "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// Each test fills the file, opens the clone, and drives the windows through answers registered
// before the click that opens them. The results are then read back from the file and the host log,
// not from the forms.
class WriterWindow : public qztest::CardFile {
 protected:
  void SetUp() override {
    CardFile::SetUp();
    PlaceReferences();
  }
  // The personnel file of the cards, its conversions marked done.
  void Make(const std::vector<Fields>& cards) {
    qztest::MakePersonnel(File(), cards);
    // One marker for each number below kConversions, so a conversion added to the module is
    // covered without a change here.
    for (int n = 0; n < vantor::kConversions; ++n) qztest::WriteAll(vantor::ConversionMarker(File(), n), "x");
  }
  // The card file shown, the writer's command clicked there, the writer answered by `act`.
  void Run(ui::MenuItem* TFormVantor::*command, const char* writer, const std::function<void(TFormVantorSet&)>& act) {
    // The cast is to a reference, so a window of another class ends in std::bad_cast and not in
    // checks passed over.
    RunForm(command, writer, [&](ui::Form& w) { act(dynamic_cast<TFormVantorSet&>(w)); });
  }
  // Two modal windows are nested here: RunCardFile shows the card file, whose answer clicks the
  // command, and the click shows the writer, whose answer calls `act`. Each answer ends with
  // mrCancel, so both windows close in turn whatever `act` did.
  void RunForm(ui::MenuItem* TFormVantor::*command, const char* writer, const std::function<void(ui::Form&)>& act) {
    std::unique_ptr<TFormVantor> f(TFormVantor::CreateForClone(*module_->HeadVarItemOf(clone_)));
    f->GroupPath() = "\\ ";
    bool ran = false;
    // Registered before the card file is shown, because the writer opens inside the other answer's
    // click. `ran` tells that it did open; without it a command that shows nothing would skip all
    // the checks in `act` and still pass.
    ui_->Answer(writer, [&](ui::Form& w) {
      ran = true;
      act(w);
      w.SetModalResult(ui::mrCancel);
    });
    ui_->Answer("FormVantor", [&](ui::Form& w) {
      EXPECT_TRUE((f.get()->*command)->Enabled());
      (f.get()->*command)->Click();
      w.SetModalResult(ui::mrCancel);
    });
    f->RunCardFile(true, true, true);
    EXPECT_TRUE(ran);
  }
  // The status dialog answered with the period and the status's place in its list.
  void DefineStatus(TFormVantorSet& w, const std::string& start, const std::string& end, int status) {
    // The dialog is left by its own OK button and not by a modal result set from outside, so what
    // the button checks is run too. An empty `end` therefore brings up a question, and the caller
    // has to script its answer before calling this.
    ui_->Answer("FormStatus", [&](ui::Form& d) {
      auto& s = dynamic_cast<TFormStatus&>(d);
      EXPECT_EQ(s.EditInvDate1->Text(), "01.01.2017");
      s.EditInvDate1->SetText(start);
      s.EditInvDate2->SetText(end);
      s.ComboBoxStatus->SetItemIndex(status);
      s.BitBtnOK->Click();
    });
    w.BitBtnDefine->Click();
  }
  std::vector<std::string> Keys(TVantorSetView& v) {
    std::vector<std::string> out;
    for (int i = 0; i < v.ListBox->Count(); ++i) {
      std::string key;
      // A place in the list box is not used as a row of ItemCodes; RowOfIndex translates it first.
      // The keys come out in the order shown, so a test checks the filter and the order together.
      v.ItemCodes->CodeOf(v.RowOfIndex(i), "", key);
      out.push_back(key);
    }
    return out;
  }
  // The host log's lines with one of the parts, level and prefix cut.
  std::vector<std::string> Lines(std::initializer_list<std::string_view> parts) {
    std::vector<std::string> out;
    for (const std::string& l : HostTexts())
      for (std::string_view p : parts)
        if (l.rfind("Host: (0) ", 0) == 0 && l.find(p) != std::string::npos) {
          out.push_back(l.substr(std::string("Host: (0) ").size()));
          // One line can hold several of the parts: a line with "Статуса" also matches "Статус".
          // Leaving at the first match keeps it from being listed twice.
          break;
        }
    return out;
  }
  void Read(const std::string& key, TQzBase& r) {
    EXPECT_TRUE(module_->HeadVarItemOf(clone_)->Use->RecordOfCode(0, key, r));
  }
  // Periods are stored as repeated fields, so one value is not enough to judge a card. A code that
  // is absent gives an empty list, which differs from a field holding a blank: an open end comes
  // back as " ".
  static std::vector<std::string> Values(TQzBase& r, std::string_view code) {
    std::vector<std::string> out;
    for (bool more = r.FieldFind(code); more; more = r.FieldFindNext(code)) out.push_back(r.FieldValueGet());
    return out;
  }
};

// One definition, code 1 from 01.01.2017 without an end, meets five cards in two runs. The first
// run takes the cards with one period (1 is refused, 4 has its old period closed), the second
// those with none (2 is skipped, 3 and 5 are written).
TEST_F(WriterWindow, TheStatusWriterRefusesLocksAndWrites) {
  // Two marks are told apart here: "И" on card 2 makes the writer skip it, while "З" on card 3
  // does not keep the new period out.
  Make({Card("1", "1", "ОВЕРЛАП"_cp, Status("20170101", "20171231", "1")),
        Card("2", "2", "ЗАНЯТ"_cp, {{S("И"_cp), "1"}}),
        Card("3", "3", "СВОБОДЕН"_cp, {{S("З"_cp), "1"}}),
        Card("4", "4", "ОТКРЫТ"_cp, Status("20160301", "", "1")),
        // as an older editor stored it: no ФП, a short date, a foreign INN of a Russian citizen
        {{S("К"_cp), "5"},
         {S("П"_cp), " "},
         {S("ФН"_cp), "5"},
         {S("ФФ"_cp), S("СТАРЫЙ"_cp)},
         {S("ФИ"_cp), S("ИВАН"_cp)},
         {S("ФС"_cp), "1"},
         {S("ФДр"_cp), "198001"},
         {S("ФГ"_cp), "643"},
         {S("ЖИНН"_cp), "123"},
         {S("ЧУЖОЕ"_cp), S("ОСТАЕТСЯ"_cp)}}});
  Open(2017);
  qztest::MsgScript msgs(ui_);
  Run(&TFormVantor::MenuServSetStatus, "FormStatSet", [&](TFormVantorSet& w) {
    EXPECT_EQ(w.Caption(), S("Определение общего \"Статуса НДФЛ\""_cp));
    EXPECT_EQ(w.GroupBoxFilter->Caption(),
              S(" &2. В списке показывать только карточки, отвечающие условиям (для 2017 года): "_cp));
    w.CheckBoxOpen->SetChecked(false);
    w.RadioButtonFilterMul->SetChecked(true);
    w.RadioButtonFilterNull->SetChecked(true);
    // no period in 2017: the four without the overlapping one
    EXPECT_THAT(Keys(*w.View), ElementsAre("2", "3", "5"));
    w.CheckBoxYear->SetChecked(false);
    // The same three with the year box on or off: the periods of cards 1 and 4 both reach into
    // 2017, card 4's because it began in 2016 and has no end, and the others have no period at
    // all.
    EXPECT_THAT(Keys(*w.View), ElementsAre("2", "3", "5"));
    w.RadioButtonFilterOne->SetChecked(true);
    EXPECT_THAT(Keys(*w.View), ElementsAre("1", "4"));
    w.RadioButtonFilterNull->SetChecked(true);
    w.CheckBoxYear->SetChecked(true);
    // without a definition: the message, and nothing else
    msgs.Then(S("Венуться"_cp));
    // Marks alone enable OK, with or without a definition, so the missing definition is met only
    // at the click.
    w.BitBtnSelectAll->Click();
    EXPECT_TRUE(w.BitBtnOK->Enabled());
    w.BitBtnOK->Click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, S("\rПрежде необходимо задать \"Статус НДФЛ\"!\r"_cp));
    // the return from the message read the list again: no marks
    EXPECT_EQ(w.View->Marked(), 0);
    EXPECT_FALSE(w.BitBtnOK->Enabled());
    EXPECT_TRUE(w.BitBtnSelectAll->Enabled());
    EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
    // every card, open ones too
    w.CheckBoxOpen->SetChecked(false);
    w.CheckBoxYear->SetChecked(false);
    w.RadioButtonFilterNull->SetChecked(true);
    EXPECT_FALSE(w.CheckBoxIntellect->Enabled());
    msgs.Then(S("Оставить так"_cp));  // the open end
    DefineStatus(w, "01.01.2017", "", 0);
    EXPECT_TRUE(w.Defined);
    // This box stands for the overlap prevention named in the log. It was disabled before the
    // definition and is checked after it, and it is the mode in which card 4's open period gets
    // closed.
    EXPECT_TRUE(w.CheckBoxIntellect->Checked());
    EXPECT_THAT(w.MemoDefine->Lines().ToVector(), ElementsAre(S("Период: 01.01.2017-"_cp), S("Код: (1)"_cp)));
    // the marks went with the refill after the dialog
    EXPECT_EQ(w.View->Marked(), 0);
    EXPECT_FALSE(w.BitBtnDeselectAll->Enabled());
    EXPECT_FALSE(w.BitBtnOK->Enabled());
    // every card, all marked
    w.RadioButtonFilterOne->SetChecked(true);
    EXPECT_THAT(Keys(*w.View), ElementsAre("1", "4"));
    w.View->IndexSelect(0);
    w.BitBtnSelect->Click();
    EXPECT_EQ(w.View->Marked(), 1);
    EXPECT_EQ(w.BitBtnSelect->Caption(), S("Отметить"_cp));  // the next row is selected
    w.BitBtnSelect->Click();
    EXPECT_EQ(w.View->Marked(), 2);
    // Both rows are marked by now, so nothing is left for this button to do.
    EXPECT_FALSE(w.BitBtnSelectAll->Enabled());
    msgs.Then(S("Продолжить"_cp));  // the overlapping card
    // An older open period is ended on the day before the new start: card 4's runs from 01.03.2016
    // and gets 31.12.2016. Card 1's period starts on 01.01.2017 itself, so such an end would fall
    // before its beginning, and the card is refused.
    w.BitBtnOK->Click();
    EXPECT_EQ(w.View->Marked(), 0);  // the list was read again
    // The definition outlives the first run and is not entered again. Cards 1 and 4 have periods,
    // so this filter leaves them out and neither is written twice.
    w.RadioButtonFilterNull->SetChecked(true);
    w.BitBtnSelectAll->Click();
    EXPECT_EQ(w.View->Marked(), 3);
    msgs.Then("OK");  // the card being edited
    w.BitBtnOK->Click();
  });
  // In order: no definition, the open end, the overlap, the card being edited. Hence the indexes 2
  // and 3 below.
  ASSERT_EQ(msgs.shown.size(), 4u);
  EXPECT_EQ(msgs.shown[2].text, S("\rОШИБКА!\r(1) ОВЕРЛАП ИВАН\rпересечение с периодом:\r\"1\" (01.01.2017 - "_cp
                                  "31.12.2017)\r\"Статус НДФЛ\" НЕ ДОБАВЛЯЕТСЯ!\r"_cp));
  EXPECT_NE(msgs.shown[3].text.find(" исправляется другим пользователем!"_cp), std::string::npos);
  EXPECT_TRUE(msgs.Done());

  TQzBase overlap;
  Read("1", overlap);
  EXPECT_THAT(Values(overlap, "ФС1"_cp), ElementsAre("20170101"));
  TQzBase open;
  Read("4", open);
  EXPECT_THAT(Values(open, "ФС1"_cp), ElementsAre("20160301", "20170101"));
  // The values pair up by place with those of ФС1: 20160301 to 20161231, then 20170101 with a
  // blank for the open end.
  EXPECT_THAT(Values(open, "ФС2"_cp), ElementsAre("20161231", " "));
  TQzBase locked;
  Read("2", locked);
  EXPECT_THAT(Values(locked, "ФС1"_cp), ElementsAre());
  TQzBase busy;
  Read("3", busy);
  EXPECT_THAT(Values(busy, "ФС1"_cp), ElementsAre("20170101"));
  EXPECT_THAT(Values(busy, "ФСк"_cp), ElementsAre("1"));
  // stored as the editor stores a card: a short date gone, ЖИНН under "643",
  // a field the editor does not carry kept
  TQzBase old;
  Read("5", old);
  EXPECT_THAT(Values(old, "ФС1"_cp), ElementsAre("20170101"));
  EXPECT_THAT(Values(old, "ФДр"_cp), ElementsAre());
  EXPECT_THAT(Values(old, "ЖИНН"_cp), ElementsAre());
  // The stored record had no ФП; the value comes from the rewriting.
  EXPECT_THAT(Values(old, "ФП"_cp), ElementsAre("1"));
  EXPECT_THAT(Values(old, "ЧУЖОЕ"_cp), ElementsAre(S("ОСТАЕТСЯ"_cp)));
  EXPECT_EQ(old.FieldGet(vantor::kCardKey, ""), "5");

  // Card 2, skipped in the second run, adds no line with any of these parts, so nothing stands
  // between "добавлен в карточки" and "завершено" there.
  EXPECT_THAT(Lines({"Статус"_cp, "Статуса"_cp, "ОШИБКА"_cp, "закрыт"_cp, "Карточек"_cp}),
              ElementsAreArray({
                  S("Определение общего \"Статуса НДФЛ\"..."_cp),
                  S("Добавление \"Статуса НДФЛ\"=\"1\" Период=(01.01.2017-) (с предотвращением пересечения)..."_cp),
                  S("Карточек для записи \"Статуса НДФЛ\": Всего=2 Выбрано=2"_cp),
                  S("\"Статус НДФЛ\" добавлен в карточки:"_cp),
                  S("  ОШИБКА! (1) ОВЕРЛАП ИВАН пересечение с периодом: \"1\" (01.01.2017 - 31.12.2017)"_cp),
                  S("  (4) ОТКРЫТ ИВАН закрыт период: \"1\" (01.03.2016 - 31.12.2016)"_cp),
                  S("Добавление \"Статуса НДФЛ\"=\"1\" Период=(01.01.2017-) (с предотвращением пересечения) "_cp
                    "завершено"_cp),
                  S("Добавление \"Статуса НДФЛ\"=\"1\" Период=(01.01.2017-) (с предотвращением пересечения)..."_cp),
                  S("Карточек для записи \"Статуса НДФЛ\": Всего=3 Выбрано=3"_cp),
                  S("\"Статус НДФЛ\" добавлен в карточки:"_cp),
                  S("Добавление \"Статуса НДФЛ\"=\"1\" Период=(01.01.2017-) (с предотвращением пересечения) "_cp
                    "завершено"_cp),
                  S("Определение общего \"Статуса НДФЛ\" завершено"_cp),
              }));
}

TEST_F(WriterWindow, StopEndsTheRunAfterTheCardInHand) {
  Make({Card("1", "1", "ПЕРВЫЙ"_cp), Card("2", "2", "ВТОРОЙ"_cp), Card("3", "3", "ТРЕТИЙ"_cp)});
  Open(2017);
  qztest::MsgScript msgs(ui_);
  Run(&TFormVantor::MenuServSetStatus, "FormStatSet", [&](TFormVantorSet& w) {
    msgs.Then(S("Оставить так"_cp));
    DefineStatus(w, "01.01.2017", "", 0);
    // Marking comes after the definition, because the list is refilled when the dialog closes and
    // earlier marks would be lost.
    w.BitBtnSelectAll->Click();
    ui_->OnPump = [&] {
      // The hook can also be called when no run is going on, and Stop is to be pressed only while
      // the progress panel shows.
      if (!w.PanelProgress->Visible()) return;
      EXPECT_FALSE(w.BitBtnCancel->Enabled());
      EXPECT_FALSE(w.BitBtnDefine->Enabled());
      EXPECT_TRUE(w.BitBtnStop->Enabled());
      w.BitBtnStop->Click();
    };
    w.BitBtnOK->Click();
    // The hook refers to `w`, which does not outlive this window, so it is taken away before the
    // writer closes.
    ui_->OnPump = nullptr;
    EXPECT_FALSE(w.PanelProgress->Visible());
    EXPECT_TRUE(w.BitBtnCancel->Enabled());
  });
  int written = 0;
  for (const char* key : {"1", "2", "3"}) {
    TQzBase r;
    Read(key, r);
    written += int(Values(r, "ФС1"_cp).size());
  }
  // Three would mean that Stop was ignored, none that the card in hand was dropped. Which of the
  // cards was written is left open.
  EXPECT_EQ(written, 1);
}

TEST_F(WriterWindow, CancellingTheServiceEditorKeepsTheEarlierDefinition) {
  Make({Card("1", "1", "ПЕРВЫЙ"_cp)});
  Open(2017);
  Run(&TFormVantor::MenuServSetColvi, "FormColviSet", [&](TFormVantorSet& w) {
    // This writer has no overlap prevention, and the pointer stays null; code shared by the
    // writers has to allow for that.
    EXPECT_EQ(w.CheckBoxIntellect, nullptr);
    auto editor = [&](bool confirm, const std::string& territory) {
      ui_->Answer("FormColvi", [&, confirm, territory](ui::Form& d) {
        // always fresh: the year's first day and nothing else
        auto* start = dynamic_cast<ui::Edit*>(d.FindComponent("Edit1"));
        auto* cond = dynamic_cast<ui::Edit*>(d.FindComponent("Edit3"));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->Text(), "01.01.2017");
        EXPECT_EQ(cond->Text(), "");
        cond->SetText(territory);
        d.SetModalResult(confirm ? ui::mrOk : ui::mrCancel);
      });
      w.BitBtnDefine->Click();
    };
    editor(true, S("РКС"_cp));
    // The second call enters another value and cancels. The memo and the written card must both
    // still show "РКС".
    editor(false, S("МКС"_cp));
    EXPECT_TRUE(w.Defined);
    EXPECT_EQ(w.MemoDefine->Lines()[1], S("Территориальные условия: РКС Ососбые условия: "_cp));
    w.BitBtnSelectAll->Click();
    w.BitBtnOK->Click();
  });
  TQzBase r;
  Read("1", r);
  EXPECT_THAT(Values(r, "СТ"_cp), ElementsAre(S("РКС"_cp)));
  // The test never types a start date; this is the day the editor offered by itself.
  EXPECT_THAT(Values(r, "С1"_cp), ElementsAre("20170101"));
  // The search minds the case of letters, so both spellings are needed to catch every line.
  EXPECT_THAT(Lines({"стаж"_cp, "Стаж"_cp}),
              ElementsAre(S("Определение общего стажа..."_cp), S("Добавление стажа в карточки..."_cp),
                          S("  Страховой стаж:    "_cp), S("Выбрано карточек для записи стажа: 1"_cp),
                          S("Стаж добавлен в карточки:"_cp), S("Добавление стажа в карточки завершено"_cp),
                          S("Определение общего стажа завершено"_cp)));
}

TEST_F(WriterWindow, TheCategoryWriterIsCompleteButNotOffered) {
  Make({Card("1", "1", "ПЕРВЫЙ"_cp, qztest::Category("20160101", "", "1"))});
  Open(2017);
  std::unique_ptr<TFormVantor> f(TFormVantor::CreateForClone(*module_->HeadVarItemOf(clone_)));
  ui_->Answer("FormVantor", [&](ui::Form& w) {
    EXPECT_FALSE(f->MenuServSetPemba->Visible());
    EXPECT_FALSE(f->MenuServSetPemba->Enabled());
    EXPECT_FALSE(f->PopupSetPemba->Visible());
    EXPECT_TRUE(f->MenuServSetTiralv->Enabled());
    EXPECT_TRUE(f->MenuServFindErr->Enabled());
    w.SetModalResult(ui::mrCancel);
  });
  f->RunCardFile(true, true, true);

  // With the command hidden, the form is created directly, and the test itself does the Prepare
  // for the year before showing it.
  std::unique_ptr<TFormPembaSet> w(TFormPembaSet::CreateForClone(*module_->HeadVarItemOf(clone_)));
  EXPECT_EQ(w->CheckBoxOpen, nullptr);
  w->Prepare(2017);
  // Definer takes the place of the dialog: it fills in start, end and code, with dates in the
  // stored form, and returns true as a confirmed dialog would.
  w->Definer = [](vantor::TSetValues& v) {
    v = {"20170101", "", "2"};
    return true;
  };
  qztest::MsgScript msgs(ui_);
  ui_->Answer("FormPembaSet", [&](ui::Form&) {
    w->RadioButtonFilterOne->SetChecked(true);  // refilled at once
    EXPECT_EQ(w->View->ListBox->Count(), 1);
    w->BitBtnDefine->Click();
    w->BitBtnSelectAll->Click();
    w->BitBtnOK->Click();
    w->SetModalResult(ui::mrCancel);
  });
  w->ShowModal();
  TQzBase r;
  Read("1", r);
  // The open category from 2016 is closed the day before 01.01.2017 and the new one is left open,
  // as with the statuses.
  EXPECT_THAT(Values(r, "ПК2"_cp), ElementsAre("20161231", " "));
  EXPECT_THAT(Values(r, "ПКа"_cp), ElementsAre("1", "2"));
}

TEST_F(WriterWindow, TheCheckFromTheWindow) {
  Make({Card("1", "1", "ИВАНОВ"_cp), Card("2", "2", "ПЕТР ИВАНОВ"_cp)});
  TDraminItem& item = Open(2017);
  qztest::TempDir viewer;
  qztest::Recorder(viewer, "viewer");
  // Set before the window opens, so that the print button starts the recorder and its arguments
  // can be read back.
  item.PrnApp = viewer / "viewer";
  // RunForm and not Run, since this window is no TFormVantorSet and the cast there would throw.
  RunForm(&TFormVantor::MenuServFindErr, "FormFindErr", [&](ui::Form& w) {
    auto& f = dynamic_cast<TFormFindErr&>(w);
    EXPECT_FALSE(f.CheckBoxes[vantor::kFindPemba]->Enabled());
    EXPECT_FALSE(f.CheckBoxes[vantor::kFindCategory]->Checked());
    // before any run: an empty file, opened all the same
    f.BitBtnPrn->Click();
    EXPECT_NE(qztest::Seen(viewer).find("FindErr.txt"), std::string::npos);
    f.CheckBoxes[vantor::kFindTiralv]->SetChecked(false);
    f.BitBtnOK->Click();
    const std::vector<std::string> memo = f.MemoErr->Lines().ToVector();
    ASSERT_FALSE(memo.empty());
    EXPECT_EQ(memo[0], S("(1) ИВАНОВ ИВАН "_cp));
    // Positions count from 1: "ПЕТР" fills 1 to 4, so the blank, decimal code 32, is at 5. The
    // line is searched for anywhere in the memo, so other messages may stand around it.
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        S("  - Недопустимый символ в Фамилии (ПЕТР ИВАНОВ): \" \" (Код: 32) в позиции 5"_cp)),
              memo.end());
    EXPECT_FALSE(f.PanelProgress->Visible());
    EXPECT_TRUE(f.BitBtnCancel->Enabled());
  });
  // "Коды взносов" is among the parts although no expected line has it, so the comparison also
  // fails if such a line is logged.
  const std::vector<std::string> lines = Lines({"Проверка"_cp, "Разрешенные"_cp, "Коды взносов"_cp, "::::"});
  EXPECT_THAT(lines, ElementsAre(S("Проверка картотеки..."_cp), S("  Разрешенные сообщения:"_cp),
                                 "  ::::::::::::::::::::::", S("Проверка картотеки завершена"_cp)));
}

}  // namespace
