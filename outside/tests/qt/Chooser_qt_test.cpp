// A chooser of QzBs10a as the Qt driver shows it (offscreen): the deduction
// codes of 2017 for the standard, social and property deductions, with its
// screenshot, chosen by a click on the choose button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The library's headers before Qt's, whose "emit" is a word of theirs.
#include "library/modules/bindings/DllQzBs10a.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

#include <QImage>

#include "platform/qt/tests/qt_person.h"

namespace {

namespace ui = plat::ui;

TEST(ChooserQt, DeductionCodesOf2017) {
  qztest::QtScope qt;
  const std::string stage = std::string(QZ_STAGE_DIR) + "/";
  TDllQzBs10a books;
  books.Candidates.push_back(stage + "SysDll/QzBs10a.so");
  ASSERT_TRUE(books.LoadQuiet());
  // the books are opened as a copy: opening marks a file, and other tests
  // read the staged tree side by side
  qztest::TempDir system;
  std::filesystem::copy(stage + "System", system.path(), std::filesystem::copy_options::recursive);
  books.PathSystemSet(system.path() + "/");
  ASSERT_TRUE(books.Alarm());
  std::string shot;
  qt->Answer("FormQzBsBook", [&](ui::Form& f) {
    auto& book = dynamic_cast<TFormQzBook&>(f);
    qztest::QtPerson p(*qt);
    EXPECT_GT(book.View().ListBox->Count(), 20);
    book.View().RowSelect(book.View().RowOfIndex(0));
    shot = qztest::ScreenshotPath("qzbs10a_chooser");
    EXPECT_TRUE(ui::SaveScreenshot(&f, shot));
    p.Click(book.BitBtnChoose);
  });
  std::string code;
  EXPECT_TRUE(books.NDFLDedExecuteKod(std::string("Вычеты (ФНС)..."_cp), "20170101", std::string("П"_cp),
                                      std::string("СИФЦ"_cp), code));
  EXPECT_EQ(code, "104");  // the first row, codes ascending
  QImage image(QString::fromStdString(shot));
  EXPECT_FALSE(image.isNull());
  books.Retreat();
  books.Unload();
}

}  // namespace
