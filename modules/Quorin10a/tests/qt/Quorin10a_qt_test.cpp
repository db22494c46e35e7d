// The order list, both pages of the order card and its two row dialogs
// under the Qt driver offscreen: <build>/screenshots/quorin10a_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzAsk.h"
#include "modules/Quorin10a/Card.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/Main.h"
#include "modules/Quorin10a/MainUse.h"
#include "modules/Quorin10a/tests/quorin_host.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// Every form's handler is registered before the list is shown at the end, because the clicks
// inside one handler open the next form: list, card, worker row, then operation row.
TEST(QuorinQt, ListCardAndRowDialogs) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  std::filesystem::create_directories(data + "2015");
  // Order 1 carries the worker and operation rows that the two row dialogs open on; order 2 has
  // none. Its path repeats the stem, year and month given to the clone below: "Quorin", 2015 and 3
  // make 2015/Quorin03.QzB.
  qztest::MakeOrders(data + "2015/Quorin03.QzB",
                     {qztest::Order("1", "15", S("Сборка"_cp), "",
                                    {{"3", S("ИВАНОВ И.И."_cp), "", "6", "600.00", "20150", "1"},
                                     {"4", S("ПЕТРОВ П.П."_cp), "1.2", "4", "480.00", "20151", "1"}},
                                    {{"12", "05", "7.50", "80", "600.00", ""}, {"12", "07", "10", "40", "400.00", ""}}),
                      qztest::Order("2", "9", S("Покраска"_cp), "")});
  quorin::TQuorinModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<quorin::TQuorinItem>(n);
  c->PathApp = c->PathData = data;
  c->FileName = "Quorin";
  c->Year = 2015;
  c->Month = 3;
  // A failed raise ends the test here, before the ask handler is replaced, so there is none to put
  // back.
  ASSERT_NE(module.Alarm(n), 0);
  // no sisters here: their look-ups tell they are missing
  const QzAskFn previous = QzAskInstall([](const QzQuestion&) { return kQzAskOK; });
  {
    // The form holds the clone, so this block destroys it before Retreat is called on that clone.
    qztest::QtScope qt;
    qztest::QtPerson person(*qt);
    quorin::TFormMain form(*c, [c] { return quorin::OrderCardMake(*c); });
    form.CaptionFromNoun();
    qt->Answer("FormMain", [&](ui::Form& f) {
      qztest::SelectRow(f, 0);
      qztest::SaveWindow(*qt, f, "quorin10a_list");
      person.Click(form.BitBtnEdit);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormMainCard", [&](ui::Form& f) {
      // The cast is unchecked and rests on the name "FormMainCard" belonging to this class; it
      // gives access to the lists and the page control.
      auto& card = static_cast<quorin::TFormMainCard&>(f);
      qztest::SaveWindow(*qt, f, "quorin10a_card");
      person.Click(card.ListWorkers->BitBtnEdit);
      card.PageControl1->SetActivePage(card.TabSheetOperations);
      qztest::SaveWindow(*qt, f, "quorin10a_card_operations");
      person.Click(card.ListOperations->BitBtnEdit);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormMCNDFL", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "quorin10a_worker");
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormMCDop", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "quorin10a_operation");
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    // The list was closed with its cancel button, hence false.
    EXPECT_FALSE(form.ExecuteShow());
  }
  QzAskInstall(previous);
  module.Retreat(n);
}

}  // namespace
