// The organisation directory's list and card as the Qt driver shows them
// (offscreen), with their screenshots: a legal entity and an entrepreneur,
// the card of the first opened for editing and closed, the list cancelled.
#include <gtest/gtest.h>

#include <string>

// The library's headers before Qt's, whose "emit" is a word of theirs.
#include "library/modules/bindings/DllGavro08a.h"
#include "library/tests/record_clock.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

#include <QImage>

#include "platform/qt/tests/qt_person.h"

namespace {

namespace ui = plat::ui;

TEST(GavroQt, ListAndCard) {
  qztest::TempDir dir;
  const std::string file = dir / "Firm.QzB";
  const std::string k = S("К"_cp);
  qztest::MakeRecordFile(file, {{{k, S("Код"_cp)}},
                                {{k, "1"},
                                 {S("ТИП"_cp), "0"},
                                 {S("НАЗ"_cp), S("ООО \"Ромашка\""_cp)},
                                 {S("ИНН"_cp), "7707083893"},
                                 {S("КПП"_cp), "770701001"}},
                                {{k, "2"},
                                 {S("ТИП"_cp), "1"},
                                 {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                 {S("ФО"_cp), S("ПЕТРОВИЧ"_cp)},
                                 {S("ИНН"_cp), "500100732259"}}});
  qztest::QtScope qt;
  TDllGavro08a directory;
  directory.Candidates = {QZ_GAVRO08A};
  ASSERT_TRUE(directory.Load());
  directory.FileMainQzBSet(file);
  ASSERT_NE(directory.Alarm(), 0);
  directory.MainQzBCreate();
  std::string listShot, cardShot;
  qt->Answer("FormQzBookCard", [&](ui::Form& f) {
    auto& card = dynamic_cast<TFormQzBookCard&>(f);
    qztest::QtPerson p(*qt);
    EXPECT_EQ(card.Edits[1]->Text(), S("ООО \"Ромашка\""_cp));
    cardShot = qztest::ScreenshotPath("gavro08a_card");
    EXPECT_TRUE(ui::SaveScreenshot(&f, cardShot));
    p.Click(card.BitBtnCancel);
  });
  qt->Answer("FormGavro", [&](ui::Form& f) {
    auto& book = dynamic_cast<TFormQzBook&>(f);
    qztest::QtPerson p(*qt);
    EXPECT_EQ(book.View().ListBox->Count(), 2);
    EXPECT_EQ(book.View().SelectedKey(), "1");
    listShot = qztest::ScreenshotPath("gavro08a_list");
    EXPECT_TRUE(ui::SaveScreenshot(&f, listShot));
    p.Click(book.BitBtnEdit);
    p.Click(book.BitBtnCancel);
  });
  std::string code = "\\ \\1";
  EXPECT_FALSE(directory.ExecuteCard(code));
  for (const std::string& shot : {listShot, cardShot}) EXPECT_FALSE(QImage(QString::fromStdString(shot)).isNull());
  directory.MainQzBFree();
  directory.Retreat();
  directory.Unload();
}

}  // namespace
