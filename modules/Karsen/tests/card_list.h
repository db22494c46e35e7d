#pragma once
// The card list of the built card module as a host opens it (through its
// binding class), its windows answered in the test: what a window's list
// shows row by row as painted (the picture and the texts), its commands'
// menu items, and the window script's commands run on a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/script_answers.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "platform/ui/headless.h"

namespace qztest {

// One row of a list as painted: the picture's name and the texts that are not empty.
struct PaintedRow {
  std::string picture;
  std::vector<std::string> texts;
  bool Shows(const std::string& text) const {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }
};

class CardListFixture : public KarsenFixture {
 protected:
  void SetUp() override {
    KarsenFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  void TearDown() override {
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
    KarsenFixture::TearDown();
  }

  static plat::ui::ListBox* List(plat::ui::Form& f) {
    return plat::ui::FindIn<plat::ui::ListBox>(f, "PanelMainQzColLiListBox");
  }
  static plat::ui::MenuItem* Item(plat::ui::Form& f, const char* name) {
    return dynamic_cast<plat::ui::MenuItem*>(f.FindComponent(name));
  }
  // The rows of the window's list in the order shown.
  static std::vector<PaintedRow> Rows(plat::ui::Form& f) {
    plat::ui::ListBox* list = List(f);
    std::vector<PaintedRow> rows(std::size_t(list->Count()));
    const std::vector<plat::ui::DrawOp> ops = plat::ui::Paint(list);
    for (int i = 0; i < list->Count(); ++i) {
      const int top = list->ItemRect(i).top, bottom = list->ItemRect(i).bottom;
      for (const plat::ui::DrawOp& op : ops) {
        if (op.rect.top < top || op.rect.top >= bottom) continue;
        if (op.type == plat::ui::DrawOp::Type::Bitmap) rows[std::size_t(i)].picture = op.text;
        if (op.type == plat::ui::DrawOp::Type::Text && !op.text.empty()) rows[std::size_t(i)].texts.push_back(op.text);
      }
    }
    return rows;
  }
  // The place of the row that shows the text; -1 none.
  static int IndexShowing(plat::ui::Form& f, const std::string& text) {
    const std::vector<PaintedRow> rows = Rows(f);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Shows(text)) return int(i);
    return -1;
  }
  void Script(plat::ui::Form& f, const std::string& commands) { RunScriptOn(ui_, f, commands); }

  // A field of a card of the month's file set (an empty value removes it),
  // as another program would.
  static void CardFieldSet(const std::string& file, const std::string& key, std::string_view field,
                           std::string_view value) {
    TQzBase b;
    b.Assign(file);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordFind(karsen::kKey, key) && b.RecordEdit());
    b.FieldSet(field, value);
    EXPECT_TRUE(b.RecordPost());
    b.BaseClose();
  }
};

}  // namespace qztest
