// The order card and its worker dialog in the test process under the
// headless driver, over the module's own clone with the real employee
// cards Karsen08a and code book Tessar10a: the accrual of the loaded order
// shown, workers found by tab number with the rate following, a second
// worker of the same number refused with the dialog back as typed, an
// unknown number told and saved all the same, the shares written on
// saving; the check of the number before the card closes.
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "library/records/QzBase.h"
#include "modules/Quorin10a/Card.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/tests/quorin_host.h"
#include "modules/Tessar/tests/tessar_files.h"

namespace {

using namespace quorin;
namespace ui = plat::ui;

class QuorinCardWindow : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    MakeFixture(2015);  // tab numbers 3 (key 20150) and 4 (key 20151)
    Place("Karsen08a", "root/WinOrvel/Karsen08a.so");
    Place("Tessar10a", "root/WinOrvel/Tessar10a.so");
    qztest::WriteCodeBook(YearFolder(2015) + "Tessar.QzB", false,
                          {qztest::Code("1", "001", S("Оклад"_cp)), qztest::Code("2", "090", S("Премия"_cp))});
    qztest::MakeOrders(OrderFile(2015, 3), {qztest::Order("7", "16", S("Покраска"_cp), "1")});
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q.title + "|" + q.text);
      return kQzAskOK;
    });
    clone_ = &RaisedClone(module_, 2015, 3);
  }
  void TearDown() override {
    module_.Retreat(clone_->Clone);
    QzAskInstall(previous_);
    QuorinFixture::TearDown();
  }
  std::vector<std::string> Asked() { return std::exchange(asked_, {}); }
  // The worker dialog answered by `steps`.
  void Dialog(const std::function<void(TFormMCNDFL&)>& steps) {
    ui_->Answer("FormMCNDFL", [steps](ui::Form& f) { steps(dynamic_cast<TFormMCNDFL&>(f)); });
  }
  static void Tab(TFormMCNDFL& d, const std::string& number) {
    ui::Focus(d.EditTn);
    d.EditTn->SetText(number);
    ui::Focus(d.EditTim);
  }

  TQuorinModule module_;
  TQuorinItem* clone_ = nullptr;
  QzAskFn previous_;
  std::vector<std::string> asked_;
};

TEST_F(QuorinCardWindow, WorkersEnteredTheRateFollowingTheSharesSaved) {
  TFormMainCard card(nullptr, *clone_);
  TQzBase record;
  for (const auto& [code, value] : qztest::Order("1", "15", S("Сборка"_cp), "1", {},
                                                 {{"1", "1", "", "", "600.00", ""}, {"1", "2", "", "", "400.00", ""}}))
    record.FieldAdd(code, value);
  card.RecordIn(record);
  EXPECT_EQ(card.EditNch->Text(), "001");
  EXPECT_EQ(card.EditNchName->Text(), S("Оклад"_cp));
  EXPECT_EQ(card.EditNchK->Text(), "1");

  Dialog([&](TFormMCNDFL& d) {
    Tab(d, "3");
    EXPECT_EQ(d.EditK->Text(), "20150");
    EXPECT_FALSE(d.EditFio->Text().empty());
    d.EditTim->SetText("6");
    ui::Click(d.BitBtnOK);
  });
  // the same number again: refused, the dialog back as typed, then 4
  Dialog([&](TFormMCNDFL& d) {
    Tab(d, "3");
    d.EditTim->SetText("4");
    ui::Click(d.BitBtnOK);
  });
  Dialog([&](TFormMCNDFL& d) {
    EXPECT_EQ(d.EditTn->Text(), "3");
    EXPECT_EQ(d.EditTim->Text(), "4");
    Tab(d, "4");
    EXPECT_EQ(d.EditK->Text(), "20151");
    ui::Click(d.BitBtnOK);
  });
  ui_->Answer("FormMainCard", [&](ui::Form&) {
    EXPECT_TRUE(card.BitBtnRtf->Enabled());
    ui::Click(card.ListWorkers->BitBtnAdd);
    EXPECT_EQ(card.EditRate->Text(), "166.6667");
    EXPECT_FALSE(card.BitBtnRtf->Enabled());
    EXPECT_FALSE(card.BitBtn1->Enabled());
    ui::Click(card.ListWorkers->BitBtnAdd);
    EXPECT_EQ(card.EditRate->Text(), "100.0000");
    EXPECT_EQ(card.ListWorkers->List->HeaderDown->Section(4).text, "10");
    ui::Click(card.BitBtnOK);
  });
  EXPECT_EQ(card.ShowModal(), ui::mrOk);
  EXPECT_EQ(Asked(), std::vector<std::string>{S("Внимание!"_cp) + "|" +
                                              S("\rТакой работник уже есть!\r\rДублировать нет смысла.\r"_cp)});
  TQzBase out;
  card.RecordOut(out);
  std::vector<std::string> shares;
  for (const TWorkerPay& w : card.Model.Pay().Workers) shares.push_back(w.Card + "=" + w.Share);
  EXPECT_EQ(shares, (std::vector<std::string>{"20150=600.00", "20151=400.00"}));
}

// An unknown tab number is told and the focus goes back; "Сохранить" still
// passes with no card key. An empty time does not.
TEST_F(QuorinCardWindow, AnUnknownTabNumberIsToldAndStillSaved) {
  TFormMCNDFL d(nullptr, clone_->Cards());
  d.Model.Rate = "10.0000";
  d.ValuesSet({});
  ui_->Answer("FormMCNDFL", [&](ui::Form&) {
    Tab(d, "99");
    EXPECT_EQ(Asked(), std::vector<std::string>{S("Сообщение"_cp) + "|" + S("Такой табельный номер отсутствует"_cp)});
    EXPECT_EQ(d.ActiveControl(), d.EditTn);
    // "Сохранить" itself (a click would leave the number and ask again)
    d.BitBtnOKClick();
    EXPECT_EQ(Asked(),
              std::vector<std::string>{S("Ошибка заполнения карточки"_cp) + "|" + S("Не все поля заполнены !"_cp)});
    d.EditTim->SetText("2.5");
    EXPECT_EQ(d.EditSym->Text(), "25.00");
    d.BitBtnOKClick();
  });
  EXPECT_EQ(d.ShowModal(), ui::mrOk);
  const TWorkerRow row = d.ValuesGet();
  EXPECT_EQ(row[kWTabNumber], "99");
  EXPECT_EQ(row[kWCard], "");
  EXPECT_EQ(row[kWShare], "25.00");
}

// Another order's number keeps the card open naming that order.
TEST_F(QuorinCardWindow, AnotherOrdersNumberKeepsTheCardOpen) {
  TFormMainCard card(nullptr, *clone_);
  TQzBase record;
  for (const auto& [code, value] : qztest::Order("1", "15", S("Сборка"_cp), "1")) record.FieldAdd(code, value);
  card.RecordIn(record);
  ui_->Answer("FormMainCard", [&](ui::Form&) {
    card.EditNom->SetText(" 16 ");
    ui::Click(card.BitBtnOK);
    EXPECT_EQ(card.EditNom->Text(), "16");
    EXPECT_EQ(Asked(), std::vector<std::string>{
                           S("Ошибка"_cp) + "|" +
                           S("\rВ списке нарядов с таким номером-(16) уже существует!\r\"Покраска\"\r"_cp)});
    ui::Click(card.BitBtnCancel);
  });
  EXPECT_NE(card.ShowModal(), ui::mrOk);
}

}  // namespace

namespace {

// The worker list sorts on and off by columns 1 to 7; the operation list by
// model and operation code, ascending only, whatever the clicks.
TEST_F(QuorinCardWindow, TheListsSortAsTheirColumnsSay) {
  TFormMainCard card(nullptr, *clone_);
  TQzBase record;
  for (const auto& [code, value] :
       qztest::Order("1", "15", S("Сборка"_cp), "1", {{"3", "B", "", "1", "", "", ""}, {"4", "A", "", "2", "", "", ""}},
                     {{"2", "07", "", "", "", ""}, {"1", "05", "", "", "", ""}, {"3", "06", "", "", "", ""}}))
    record.FieldAdd(code, value);
  card.RecordIn(record);
  const auto shown = [](TQzMaster& m, int column) {
    std::string cells;
    for (int i = 0; i < m.List->ListBox->Count(); ++i) cells += m.List->CellGetByColumn(column, m.List->RowOfIndex(i));
    return cells;
  };
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(card.ListWorkers->List->ColumnOf(c)->SortMode, QzColLiSort::AscendingOrOff);
  for (int c = 1; c <= 2; ++c) EXPECT_EQ(card.ListOperations->List->ColumnOf(c)->SortMode, QzColLiSort::AscendingOnly);
  for (int c = 3; c <= 6; ++c) EXPECT_EQ(card.ListOperations->List->ColumnOf(c)->SortMode, QzColLiSort::None);
  TQzMasterColLi& operations = *card.ListOperations->List;
  ui_->Answer("FormMainCard", [&](ui::Form&) {
    card.PageControl1->SetActivePage(card.TabSheetOperations);
    EXPECT_EQ(shown(*card.ListOperations, 1), "213");
    for (int click = 0; click < 3; ++click) {
      operations.HeaderTop->UserSectionClick(1);
      EXPECT_EQ(shown(*card.ListOperations, 1), "123") << click;
    }
    // the documents take the rows as shown
    const TOrderCard documented = card.Shown();
    std::string models;
    for (const TOperationRow& o : documented.Operations) models += o[kOModel];
    EXPECT_EQ(models, "123");
    ui::Click(card.BitBtnCancel);
  });
  card.ShowModal();
  EXPECT_EQ(card.Model.Operations[0][kOCode], "07");
}

}  // namespace
