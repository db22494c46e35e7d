// The group path box: its levels read from the file, going down and up, the
// path cut at a level chosen in the drop-down list (one navigation per
// close-up), and the list following the path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using ::testing::ElementsAre;

// Runs the group path box against a real card-file form over a small personnel file: group 5 under
// the root, group 12 under 5, and card 20171 in 12. SetUp ties the two together in both
// directions: a row chosen in the view enters a level of the box, and the box's handlers hand its
// path back to the view. The tests set Path, call Refresh, act, and compare the path with the
// view's current group, rows or selection. The box sits on the form's panel and its handlers reach
// into the form, so TearDown drops it before the base fixture tears down.
class PathBox : public qztest::CardFile {
 protected:
  void SetUp() override {
    CardFile::SetUp();
    qztest::MakePersonnel(File(), {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}},
                                   {{S("Г"_cp), "12"}, {S("Н"_cp), S("СЕКТОР"_cp)}, {S("П"_cp), "5"}},
                                   {{S("К"_cp), "20171"}, {S("П"_cp), "12"}}});
    Open(2017);
    List();
    path_ = std::make_unique<TGrpComboBox>(form_->PanelMain);
    path_->Use = form_->View->Item->Use.get();
    path_->OnChange = [this] {
      ++changes_;
      vantor::GroupChange(*form_->View, *path_);
    };
    path_->OnPathChange = [this] { vantor::GroupPathApply(*form_->View, *path_); };
    // The kind is not looked at, so whatever row is chosen becomes a level; the tests here choose
    // group rows only.
    form_->View->OnItemChoose = [this](TQzBVisIt&, std::int32_t row, int kind, const std::string& key) {
      path_->LevelEnter(0, key, form_->View->CellGetByColumn(3, row));
    };
    form_->Show();
    form_->View->TimerUnlock();
  }
  void TearDown() override {
    path_.reset();
    CardFile::TearDown();
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < path_->Box->Items().Count(); ++i) out.push_back(path_->Box->Items()[i]);
    return out;
  }
  std::string SelectedRowKey() const {
    std::string key;
    form_->View->RowKind(form_->View->SelectedRow(), key);
    return key;
  }

  std::unique_ptr<TGrpComboBox> path_;
  int changes_ = 0;
};

TEST_F(PathBox, TheLevelsOfThePathWithTheirNames) {
  // Each level is a backslash and a key, and the root's key is a single space. This path therefore
  // has four levels, " ", 5, 12 and 99, and Level() is the zero-based index 3 of the last.
  path_->Path = "\\ \\5\\12\\99";
  path_->Refresh();
  // a group not in the file keeps its placeholder
  EXPECT_THAT(Items(), ElementsAre(S("\\0\\ \\Картотека отдела кадров"_cp), S("\\0\\5\\ОТДЕЛ"_cp),
                                   S("\\0\\12\\СЕКТОР"_cp), "\\\\\\"));
  EXPECT_EQ(path_->Level(), 3);
  EXPECT_EQ(form_->View->CurrentGroup, "99");
}

TEST_F(PathBox, DownIntoGroupsAndBackUp) {
  path_->Path = "\\ ";
  path_->Refresh();
  EXPECT_EQ(form_->View->CurrentGroup, " ");
  // The 1 is the kind of a group row and 0 that of a card, as in the "1-12" and "0-20171" that
  // Rows() gives.
  Select(1, "5");
  form_->View->ChooseItem();
  EXPECT_EQ(path_->Path, "\\ \\5");
  EXPECT_EQ(form_->View->CurrentGroup, "5");
  EXPECT_THAT(Rows(), ElementsAre("1-12"));
  Select(1, "12");
  form_->View->ChooseItem();
  EXPECT_EQ(path_->Path, "\\ \\5\\12");
  EXPECT_THAT(Rows(), ElementsAre("0-20171"));
  path_->LevelUp();
  EXPECT_EQ(path_->Path, "\\ \\5");
  EXPECT_THAT(Rows(), ElementsAre("1-12"));
  EXPECT_EQ(SelectedRowKey(), "12");  // the group the user came up from
  path_->LevelUp();
  path_->LevelUp();  // never above the root
  EXPECT_EQ(path_->Path, "\\ ");
  EXPECT_EQ(SelectedRowKey(), "5");
}

TEST_F(PathBox, TheSecondLevelChosenInTheDropDownCutsThePathThere) {
  path_->Path = "\\ \\5\\12";
  path_->Refresh();
  // Zeroed after Refresh so that only what the drop-down list causes is counted.
  changes_ = 0;
  path_->Box->SetFocus();
  path_->Box->UserDropDown(true);
  // The selection wanders over 0, 2 and 1, and the last one counts: index 1 is group 5, so level
  // 12 is cut off and its row ends up selected.
  path_->Box->UserSelect(0);
  path_->Box->UserSelect(2);
  path_->Box->UserSelect(1);
  EXPECT_EQ(changes_, 0);  // nothing moves while the list is dropped down
  path_->Box->UserDropDown(false);
  EXPECT_EQ(changes_, 1);  // one navigation, at the close-up
  EXPECT_EQ(path_->Path, "\\ \\5");
  EXPECT_EQ(path_->Levels(), 2);
  EXPECT_EQ(form_->View->CurrentGroup, "5");
  EXPECT_THAT(Rows(), ElementsAre("1-12"));
  EXPECT_EQ(SelectedRowKey(), "12");
}

TEST_F(PathBox, CuttingGivesTheKeyOfTheLevelBelow) {
  struct Case {
    const char* path;
    int selected;
    const char* cut;
    const char* key;
  } cases[] = {
      {"\\ \\5\\12", 0, "\\ ", "5"},
      {"\\ \\5\\12", 1, "\\ \\5", "12"},
      {"\\ \\5\\12", 2, "\\ \\5\\12", "unchanged"},
  };
  // Without the handler no navigation mixes in, and PathCut is seen alone.
  path_->OnChange = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::to_string(c.selected));
    path_->Path = c.path;
    path_->Refresh();
    path_->Box->SetItemIndex(c.selected);
    // A marker value: cutting at the last level removes nothing, so the key must come back as it
    // went in.
    std::string key = "unchanged";
    path_->PathCut(key);
    EXPECT_EQ(path_->Path, c.cut);
    EXPECT_EQ(key, c.key);
  }
}

}  // namespace
