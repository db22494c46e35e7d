/*
 * Gives the list view tests a headless form that holds a client-aligned panel, and a way to put a
 * list view with chosen columns on it. A test calls Make with a list of Col values, adds rows with
 * Row, and then reads the outcome through Shown or Keys. Make has to come first, because the other
 * helpers, apart from ShowForm, use view_ without checking it. BuildScope stands apart from the
 * fixture and switches only the colli part of the builds.
 */
#pragma once
// A form with a panel and a column list view on it, for the list view tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/lists/QzColLi.h"
#include "library/tests/build_scope.h"
#include "platform/ui/headless.h"

namespace colli_test {

namespace ui = plat::ui;

// Sets a build for the test's life and restores the one before.
class BuildScope {
 public:
  explicit BuildScope(const QzColLiBuild& b) : saved_(QzBuildGet().colli) { QzBuildSet(BuildWith(&QzBuild::colli, b)); }
  // Starts from the builds in force at this moment, so a change made meanwhile to another part
  // stays. Nested scopes must end in reverse order, or an inner value comes back last.
  ~BuildScope() { QzBuildSet(BuildWith(&QzBuild::colli, saved_)); }

 private:
  QzColLiBuild saved_;
};

// The attributes of one column that the tests vary.
struct Col {
  std::int32_t widthKind = kColWidthFixed;
  std::int32_t width = 60;
  QzColLiSort sortMode = QzColLiSort::Cycle;
  QzColLiValue type = QzColLiValue::Text;
  QzColLiDir sortDir = QzColLiDir::Off;
  std::string caption;
  std::int32_t footer = kColFooterNone;
  std::int32_t valueMode = kColKeepShown;
  std::int32_t cellImage = -1;
  std::int32_t align = kColAlignLeft;
  std::string widthText;
  char fill = 0;
};

// A value column that sorts.
inline Col SortCol(QzColLiValue type, QzColLiSort sortMode = QzColLiSort::Toggle,
                   QzColLiDir sortDir = QzColLiDir::Ascending) {
  // Fields not set here keep the defaults of Col, so the column is 60 wide with a fixed width and
  // has no footer.
  Col c;
  c.type = type;
  c.sortMode = sortMode;
  c.sortDir = sortDir;
  return c;
}

class ColLiTest : public ::testing::Test {
 protected:
  ColLiTest() {
    // Turns a failure reported by the headless platform into a non-fatal test failure, so the test
    // runs on. It is set before the form exists, so that building the form is covered too.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    form_ = std::make_unique<ui::Form>();
    form_->SetName("FormList");
    form_->SetClientSize(420, 300);
    panel_ = new ui::Panel(form_.get());
    panel_->SetName("PanelMain");
    panel_->SetParent(form_.get());
    panel_->SetAlign(ui::Align::Client);
  }
  ~ColLiTest() override {
    // The view sits on a panel of the form, so it must go before the form does.
    view_.reset();
    form_.reset();
  }

  // Makes the view (of class V) and its columns, built and fitted.
  template <class V = TQzColLi>
  V* Make(const std::vector<Col>& cols) {
    auto* v = new V(panel_);
    // view_ owns the view from here on; the returned pointer only gives access to the members of
    // V. A second call destroys the earlier view.
    view_.reset(v);
    Define(cols);
    return v;
  }

  void Define(const std::vector<Col>& cols) {
    TQzColLi& v = *view_;
    v.BeginUpdate();
    v.ColumnsClear();
    TQzColLiItem* next = nullptr;
    // Runs from the last column to the first, because each item needs its successor for Next. With
    // three columns, 2 is made with a null Next, 1 points to 2 and 0 points to 1. An empty list
    // leaves next null.
    for (int i = static_cast<int>(cols.size()) - 1; i >= 0; --i) {
      const Col& c = cols[i];
      next = TQzColLi::ColumnAdd({.Number = i,
                                  .WidthKind = c.widthKind,
                                  .Width = c.width,
                                  .FillChar = c.fill,
                                  .WidthText = c.widthText,
                                  .SortMode = c.sortMode,
                                  .ValueType = c.type,
                                  .SortImageUp = 0,
                                  .SortImageDown = 1,
                                  .SortImagePos = kColImageRight,
                                  .SortDir = c.sortDir,
                                  .Caption = c.caption,
                                  .CaptionAlign = kColAlignCenter,
                                  .FooterMode = c.footer,
                                  .FooterAlign = kColAlignRight,
                                  .ValueMode = c.valueMode,
                                  .CellAlign = c.align,
                                  .CellImage = c.cellImage,
                                  .Next = next});
    }
    // Columns is the head of the chain, and column 0 hangs on its Next. The chain must be in place
    // before the columns are built and fitted.
    v.Columns->Next = next;
    v.ColumnsBuild();
    v.ColumnsFit();
    v.EndUpdate();
  }

  // Adds one row: a value per value-keeping column, in column order.
  void Row(const std::vector<std::string>& cells) {
    // The position in cells is the column number passed on, so a shorter list leaves the last
    // columns without a value.
    for (std::size_t i = 0; i < cells.size(); ++i) view_->CellAdd(static_cast<std::int32_t>(i), cells[i]);
    view_->RowAdd();
  }

  // The values of a column in display order.
  std::vector<std::string> Shown(std::int32_t column) const {
    std::vector<std::string> out;
    for (int i = 0; i < view_->ListBox->Count(); ++i)
      out.push_back(view_->CellGetByColumn(column, view_->RowOfIndex(i)));
    return out;
  }

  // The sort keys of a column in their stored order; the column must have a SortKeys list.
  std::vector<std::string> Keys(std::int32_t column) const {
    std::vector<std::string> out;
    const plat::StringList& k = *view_->ColumnOf(column)->SortKeys;
    for (int i = 0; i < k.Count(); ++i) out.push_back(k[i]);
    return out;
  }

  void ShowForm() {
    form_->Show();
    form_->Activate();
  }

  // Declared first, so it is destroyed after the form and the view.
  ui::HeadlessScope ui_;
  std::unique_ptr<ui::Form> form_;
  ui::Panel* panel_;
  std::unique_ptr<TQzColLi> view_;
};

}  // namespace colli_test
