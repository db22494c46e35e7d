// A column list as a person sees it, under the Qt driver offscreen: a few
// columns, a selected row, an image column and a footer total, saved as
// <build>/screenshots/colli_list.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/lists/QzColLi.h"
#include "platform/codepage.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"

#if __has_include("platform/qt/qtdriver.h")
// Chooses between two tests of the same name: the real one when the Qt driver's header can be
// found, else one that reports itself as skipped.
#define QZ_COLLI_QT 1
#endif

namespace {

namespace ui = plat::ui;

#ifdef QZ_COLLI_QT

// Puts a driver in place for the life of the scope and then restores the one before it. It owns
// neither driver, so both must outlive it.
class DriverScope {
 public:
  explicit DriverScope(ui::Driver* d) : previous_(ui::App().DriverIfAny()) { ui::App().SetDriver(d); }
  ~DriverScope() { ui::App().SetDriver(previous_); }

 private:
  ui::Driver* previous_;
};

ui::Bitmap* Picture(const char* name, ui::Color ink) {
  auto* b = new ui::Bitmap(16, 16, ui::clr::Olive);  // olive: see-through
  b->Name = name;
  // Pixels 3 to 12 are inked, a square of 10 with a margin of 3 on each side. The margin keeps the
  // olive ground, the colour passed to ItemAdd as the see-through one.
  for (int y = 3; y < 13; ++y)
    for (int x = 3; x < 13; ++x) b->SetPixel(x, y, ink);
  return b;
}

TEST(ColLiScreen, ListWithImagesSelectionAndTotal) {
  std::string error;
  std::unique_ptr<ui::Driver> qt = ui::LoadQtDriver(error);
  // The skip leaves the test before the scope below could install a null driver.
  if (!qt) GTEST_SKIP() << "no Qt driver: " << error;
  DriverScope scope(qt.get());
  {
    // Form and view live in an inner block, so they are gone before the scope takes the Qt driver
    // away and before the driver itself is freed.
    auto form = std::make_unique<ui::Form>();
    form->SetName("FormColLi");
    form->SetCaption("Column list");
    form->SetClientSize(480, 220);
    auto* panel = new ui::Panel(form.get());
    panel->SetName("PanelList");
    panel->SetParent(form.get());
    panel->SetAlign(ui::Align::Client);
    auto view = std::make_unique<TQzColLi>(panel);
    TQzImageItem* images = nullptr;
    // The chain is built from its tail, each new item taking the earlier ones as its next. It ends
    // as 0, 1, 2, the numbers the columns use for their arrows and the card.
    images = TQzImageList::ItemAdd(2, Picture("card", ui::clr::Navy), true, ui::clr::Olive, images);
    images = TQzImageList::ItemAdd(1, Picture("down", ui::clr::Gray), true, ui::clr::Olive, images);
    images = TQzImageList::ItemAdd(0, Picture("up", ui::clr::Gray), true, ui::clr::Olive, images);
    view->Images->Head->Next = images;

    view->BeginUpdate();
    TQzColLiItem* c = nullptr;
    // Columns are also added from right to left, each new one in front of the chain so far.
    c = TQzColLi::ColumnAdd({.Number = 3,
                             .WidthKind = kColWidthText,
                             .WidthText = " 00.00.0000 ",
                             .SortMode = QzColLiSort::Cycle,
                             .ValueType = QzColLiValue::Date,
                             .SortImageUp = 0,
                             .SortImageDown = 1,
                             .SortImagePos = kColImageRight,
                             .Caption = std::string("Дата"_cp),
                             .CaptionAlign = kColAlignCenter,
                             .ValueMode = kColKeepShown,
                             .CellAlign = kColAlignCenter,
                             .Next = c});
    // Takes one share of the free width against three for the names, but no less than its sample
    // text needs.
    c = TQzColLi::ColumnAdd({.Number = 2,
                             .WidthKind = kColWidthShareMin,
                             .Width = 1,
                             .WidthText = " 000000.00 ",
                             .SortMode = QzColLiSort::Toggle,
                             .ValueType = QzColLiValue::Money,
                             .SortImageUp = 0,
                             .SortImageDown = 1,
                             .SortImagePos = kColImageRight,
                             .Caption = std::string("Сумма"_cp),
                             .CaptionAlign = kColAlignCenter,
                             .FooterMode = kColFooterMoney,
                             .FooterAlign = kColAlignRight,
                             .ValueMode = kColKeepShown,
                             .CellAlign = kColAlignRight,
                             .Next = c});
    // This is the one column that starts with a direction, so the rows come out ordered by name.
    c = TQzColLi::ColumnAdd({.Number = 1,
                             .WidthKind = kColWidthShare,
                             .Width = 3,
                             .SortMode = QzColLiSort::Cycle,
                             .ValueType = QzColLiValue::Plain,
                             .SortImageUp = 0,
                             .SortImageDown = 1,
                             .SortImagePos = kColImageRight,
                             .SortDir = QzColLiDir::Ascending,
                             .Caption = std::string("Фамилия И.О."_cp),
                             .CaptionAlign = kColAlignCenter,
                             .FooterMode = kColFooterCount,
                             .FooterAlign = kColAlignRight,
                             .ValueMode = kColKeepShown,
                             .Next = c});
    c = TQzColLi::ColumnAdd(
        {.Number = 0, .WidthKind = kColWidthFixed, .Width = 16, .ValueMode = kColKeepShown, .CellImage = 2, .Next = c});
    view->Columns->Next = c;
    view->ColumnsBuild();
    view->ColumnsFit();
    view->EndUpdate();
    const std::string rows[][3] = {{std::string("Петров П.П."_cp), "12500.00", "05.03.2011"},
                                   {std::string("Иванов И.И."_cp), "-310.50", "17.11.2010"},
                                   {std::string("Сидорова А.К."_cp), "9870.25", "01.02.2012"},
                                   {std::string("Константинопольский К.К."_cp), "100.00", "28.12.2011"}};
    view->BeginUpdate();
    view->Clear();
    // Cells are given column by column and RowAdd then completes the row. Column 0 gets an empty
    // text because it shows just its image.
    for (auto& r : rows) {
      view->CellAdd(0, "");
      view->CellAdd(1, r[0]);
      view->CellAdd(2, r[1]);
      view->CellAdd(3, r[2]);
      view->RowAdd();
    }
    view->Sort();
    view->EndUpdate();
    // Index 1 is a place in the shown order: by name that is the fourth row added, with 100.00.
    view->IndexSelect(1);
    form->Show();
    // Lets the window handle its pending messages before the picture is taken.
    ui::App().ProcessMessages();

    // 12500.00 - 310.50 + 9870.25 + 100.00 = 22159.75; the negative sum is subtracted.
    EXPECT_EQ(view->HeaderDown->Section(2).text, "22159.75");
    const std::string path = std::string(QZ_BINARY_DIR) + "/screenshots/colli_list.png";
    std::filesystem::create_directories(std::string(QZ_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(qt->SaveScreenshot(form.get(), path)) << path;
    // A file of more than 1000 bytes shows that something was written, not that the picture is
    // right; that is left to the eye.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // The view goes first, while the form and the panel it was built on still exist.
    view.reset();
  }
}

#else

TEST(ColLiScreen, ListWithImagesSelectionAndTotal) {
  GTEST_SKIP() << "the Qt window driver is not in this build yet: the screenshot of a column "
                  "list waits for it";
}

#endif

}  // namespace
