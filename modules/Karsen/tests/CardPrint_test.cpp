// The one-card print's card check: a card without a person is refused with
// the check's own message before any module or file is touched.
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "modules/Karsen/CardEditor.h"
#include "modules/Karsen/CardPrint.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

TEST(CardPrint, TheCardCheckRefusesACardWithoutAPerson) {
  plat::ui::HeadlessScope ui;
  qztest::MsgScript messages(ui);
  messages.Then(S("Вернуться"_cp));
  karsen::TCardEditor editor(karsen::TCardFields::Newer, {});
  editor.Model.TabNumber = "12";
  karsen::CertificatePrint(editor);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rВыберите ФИО из картотеки отдела кадров!\r"_cp));
  EXPECT_EQ(messages.unexpected, 0);
}

}  // namespace
