// The operation dialog headless over the module's clone with the real
// piece-work catalogue Hovak10a over a fixture catalogue: a filled row's
// names and rate shown at once, the sum of rate × quantity, an emptied
// quantity passing, an operation typed without a model or gone from the
// catalogue emptied with the message, an unknown model code, the catalogue
// missing.
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "modules/Quorin10a/Card.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/tests/quorin_host.h"
#include "modules/Tessar/tests/tessar_files.h"

namespace {

using namespace quorin;
namespace ui = plat::ui;

// The fixture raises the module's clone for March 2015 beside a placed catalogue module and a
// small catalogue file for the same month. Messages are answered and recorded instead of waiting
// for a user.
class QuorinOperationDialog : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    Place("Hovak10a", "root/WinOrvel/Hovak10a/Hovak10a.so");
    const auto P = [](std::string_view code, std::string_view value) { return qztest::P(code, value); };
    // The first record is the dictionary, the second one model. Its record key is 1 while its
    // model code is 12, so a test can tell the two apart. Each operation is a run of repeated
    // fields: 05 at 7.50, 07 at 10.
    qztest::MakeRecordFile(
        YearFolder(2015) + "1MdOp03.QzB",
        {{P("К"_cp, S("Код"_cp)), P("КМД"_cp, S("код модели"_cp)), P("МНЗ"_cp, S("Название модели"_cp))},
         {P("К"_cp, "1"), P("КМД"_cp, "12"), P("МНЗ"_cp, S("Куртка"_cp)), P("ОПК"_cp, "05"),
          P("ОПНЗ"_cp, S("Пошив"_cp)), P("ОПРЦ"_cp, "7.50"), P("ОПНВ"_cp, " "), P("ОПК"_cp, "07"),
          P("ОПНЗ"_cp, S("Крой"_cp)), P("ОПРЦ"_cp, "10"), P("ОПНВ"_cp, "0.5")}});
    // The handler captures this fixture, so the previous one is kept and must be put back before
    // the fixture goes.
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q.title + "|" + q.text + "|" + q.first);
      return kQzAskOK;
    });
    clone_ = &RaisedClone(module_, 2015, 3);
    ASSERT_FALSE(clone_->Catalogue()->Unloaded());
  }
  // The clone retreats while the recording handler is still installed; the base fixture is torn
  // down last.
  void TearDown() override {
    module_.Retreat(clone_->Clone);
    QzAskInstall(previous_);
    QuorinFixture::TearDown();
  }
  // Taking the messages also empties the list, so each call returns just those since the call
  // before.
  std::vector<std::string> Asked() { return std::exchange(asked_, {}); }
  static std::string Said(std::string_view text) { return S("Сообщение"_cp) + "|" + S(text) + "|" + S("Отмена"_cp); }
  // The dialog over `row`, `steps` run while it shows, then its answer.
  bool Shown(TFormMCDop& d, const TOperationRow& row, const std::function<void()>& steps) {
    // The row is set before the dialog shows, and the answer is registered before ShowModal, which
    // blocks until a button sets a result.
    d.ValuesSet(row);
    ui_->Answer("FormMCDop", [&](ui::Form&) {
      steps();
      // Steps that leave no result, such as a refused OK, end with a cancel, so ShowModal returns
      // and the answer is false.
      if (d.ModalResult() == ui::mrNone) ui::Click(d.BitBtnCancel);
    });
    return d.ShowModal() == ui::mrOk;
  }

  TQuorinModule module_;
  TQuorinItem* clone_ = nullptr;
  QzAskFn previous_;
  std::vector<std::string> asked_;
};

TEST_F(QuorinOperationDialog, AFilledRowShowsItsNamesTheSumFollowsTheQuantity) {
  TFormMCDop d(nullptr, clone_->Catalogue());
  EXPECT_EQ(d.Width(), 450);
  EXPECT_EQ(d.Height(), 200);
  // The row comes in with model, operation and time but no rate. The catalogue supplies the rate
  // 10, and the typed comma becomes a point: 10 × 2.5 = 25.00.
  EXPECT_TRUE(Shown(d, {"12", "07", "", "", "", "0.5"}, [&] {
    EXPECT_EQ(d.EditMdl->Text(), S("Куртка"_cp));
    EXPECT_EQ(d.EditK->Text(), "1");
    EXPECT_EQ(d.EditNOpr->Text(), S("Крой"_cp));
    EXPECT_EQ(d.EditRsz->Text(), "10");
    ui::Type(d.EditKol, "2,5");
    EXPECT_EQ(d.EditKol->Text(), "2.5");
    EXPECT_EQ(d.EditSym->Text(), "25.00");
    ui::Click(d.BitBtnOK);
  }));
  EXPECT_EQ(d.ValuesGet(), (TOperationRow{"12", "07", "10", "2.5", "25.00", "0.5"}));
  EXPECT_TRUE(Asked().empty());
  // the quantity emptied: 0.00, which passes
  TFormMCDop again(nullptr, clone_->Catalogue());
  EXPECT_TRUE(Shown(again, {"12", "07", "10", "2.5", "25.00", ""}, [&] {
    again.EditKol->SetText("");
    EXPECT_EQ(again.EditSym->Text(), "0.00");
    ui::Click(again.BitBtnOK);
  }));
  EXPECT_EQ(again.ValuesGet()[kOSum], "0.00");
}

TEST_F(QuorinOperationDialog, AnOperationNotInTheCatalogueIsEmptied) {
  struct Case {
    const char* what;
    TOperationRow row;
  } cases[] = {{"no model chosen", {"", "05", "", "", "", ""}},
               {"an operation gone from the catalogue", {"12", "99", "3.00", "1", "3.00", ""}}};
  // Neither row can be resolved: the first has a code without a model, the second a known model 12
  // without operation 99. The second row's own rate of 3.00 is cleared too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormMCDop d(nullptr, clone_->Catalogue());
    EXPECT_FALSE(Shown(d, c.row, [&] {
      EXPECT_EQ(Asked(), std::vector<std::string>{Said("Такой операции нет!"_cp)});
      EXPECT_EQ(d.EditOpr->Text(), "");
      EXPECT_EQ(d.EditNOpr->Text(), "");
      EXPECT_EQ(d.EditRsz->Text(), "");
      ui::Click(d.BitBtnOK);  // the operation missing: refused
      EXPECT_EQ(d.ModalResult(), ui::mrNone);
    }));
    // Drops whatever the refused OK may have told, so the next case starts with an empty list.
    Asked();
  }
}

TEST_F(QuorinOperationDialog, AnUnknownModelCodeIsTold) {
  TOperationModel m;
  m.Values[kOModel] = " 55 ";
  EXPECT_FALSE(m.ModelTyped(*clone_->Catalogue()));
  EXPECT_EQ(Asked(), std::vector<std::string>{Said("Такого кода модели нет!"_cp)});
  // The same object is used again after the refusal; a known code fills the record key and the
  // name.
  m.Values[kOModel] = "12";
  EXPECT_TRUE(m.ModelTyped(*clone_->Catalogue()));
  EXPECT_EQ(m.ModelKey, "1");
  EXPECT_EQ(m.ModelName, S("Куртка"_cp));
}

TEST_F(QuorinOperationDialog, AMissingCatalogueTellsItsMessage) {
  // A catalogue object of its own, so the one the fixture loaded plays no part.
  TDllHovak10a missing;
  missing.SetMissingModule("Hovak10a");
  TOperationModel m;
  m.Values[kOModel] = "12";
  m.Values[kOCode] = "05";
  m.ModelTyped(missing);
  const std::vector<std::string> said = Asked();
  ASSERT_EQ(said.size(), 1u);
  // Only the start, the file name and the button are compared; the wording between them is left
  // open.
  EXPECT_EQ(said[0].rfind(S("Сообщение"_cp) + "|", 0), 0u) << said[0];
  EXPECT_NE(said[0].find("Hovak10a.so"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("|" + S("Отмена"_cp)), std::string::npos) << said[0];
}

}  // namespace
