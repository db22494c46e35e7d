// The dBase choosers: the record list over a dBase file and the modal chooser
// forms of people and of one person's accruals, driven headless.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/dbase/DBF_Use.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_answer.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

using qztest::DbfFile;
using qztest::DbfRecord;
using qztest::MsgAnswers;
using qztest::TempDir;
namespace ui = plat::ui;

namespace {

using V = std::vector<std::string>;

std::string Cp(std::string_view s) { return std::string(s); }

DbfFile People(const std::vector<DbfRecord>& records) {
  DbfFile f;
  f.fields = {{"CODE", 'C', 5}, {"SURNAME", 'C', 16}, {"NAME", 'C', 12}, {"NAME2", 'C', 16}};
  f.records = records;
  return f;
}

DbfFile SomePeople() {
  return People({
      {' ', {"12", Cp("Петров"_cp), Cp("Иван"_cp), Cp("Ильич"_cp)}},
      {'*', {"3", Cp("Иванова"_cp), Cp("Анна"_cp), Cp("Петровна"_cp)}},
      {' ', {"7", Cp("Сидоров"_cp), Cp("Олег"_cp), Cp("Юрьевич"_cp)}},
      {' ', {"10", Cp("Абрамов"_cp), Cp("Пётр"_cp), Cp("Сергеевич"_cp)}},
  });
}

// n people with the codes 1 .. n.
DbfFile ManyPeople(int n) {
  std::vector<DbfRecord> r;
  for (int i = 1; i <= n; ++i) r.push_back({' ', {std::to_string(i), "P" + std::to_string(i), "N", "M"}});
  return People(r);
}

DbfFile Accruals() {
  DbfFile f;
  f.fields = {{"NOM", 'C', 4}, {"NACH", 'N', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 10, 2}};
  f.records = {
      {' ', {"007", "12", Cp("Премия"_cp), "1500.00"}}, {' ', {"008", "1", Cp("Оклад"_cp), "9000.00"}},
      {' ', {"007", "1", Cp("Оклад"_cp), "12000.50"}},  {'*', {"007", "5", Cp("Отпускные"_cp), "700.00"}},
      {' ', {"007", "52", Cp("Налог"_cp), "1560.00"}},
  };
  return f;
}

// The values of a column in display order.
V Shown(const TQzColLi& v, std::int32_t column) {
  V out;
  for (int i = 0; i < v.ListBox->Count(); ++i) out.push_back(v.CellGetByColumn(column, v.RowOfIndex(i)));
  return out;
}

std::string SelectedCell(const TQzColLi& v, std::int32_t column) {
  return v.SelectedRow() < 0 ? std::string("<none>") : v.CellGetByColumn(column, v.SelectedRow());
}

class Choosers : public ::testing::Test {
 protected:
  Choosers() {
    ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }

  // Writes a file and gives it a modification time of its own, later than
  // any before, so that a replacement is seen within the same second.
  void Put(const std::string& name, const DbfFile& f) {
    dir.Write(name, f.Bytes());
    auto t = plat::GetFileTime(Path(name));
    ASSERT_TRUE(t);
    t->seconds += 2 * ++stamps_;
    ASSERT_TRUE(plat::SetFileTime(Path(name), *t));
  }
  std::string Path(const std::string& name) const { return plat::Utf8ToCp1251(dir / name); }

  // Runs the chooser's Choose with `inside` answering it (the window stays
  // open until inside closes it, or is cancelled after it when still open).
  template <class F>
  bool Run(F& form, const std::function<void(F&)>& inside) {
    ui->Answer(form.Name(), [&](ui::Form&) {
      inside(form);
      if (form.ModalResult() == ui::mrNone) ui::Click(form.BitBtnCancel);
    });
    return form.Choose();
  }

  ui::HeadlessScope ui;
  MsgAnswers msgs{ui};
  TempDir dir;

 private:
  int stamps_ = 0;
};

// ---------------------------------------------------------------- the list alone

// A user that hands its records to a list, as a chooser's user does.
class ListUser : public TDBF_Use {
 public:
  TDBF_View* view = nullptr;
  void ScanRecord(TQvBase& file) override { view->AddRecord(file); }
};

class ViewOnPanel : public Choosers {
 protected:
  ViewOnPanel() {
    form_ = std::make_unique<TQzForm>();
    form_->SetClientSize(300, 200);
    auto* panel = new ui::Panel(form_.get());
    panel->SetName("PanelList");
    panel->SetParent(form_.get());
    panel->SetAlign(ui::Align::Client);
    view_ = std::make_unique<TDBF_View>(panel);
    view_->SetupColumns();
    user_.view = view_.get();
    view_->User = &user_;
    DbfFile f;
    f.fields = {{"CODE", 'C', 4}, {"NAME", 'C', 12}};
    f.records = {{' ', {"A1", "beta"}}, {'*', {"A2", "alpha"}}, {' ', {"A3", "Gamma"}}, {' ', {"A4", "alpha"}}};
    Put("names.dbf", f);
    user_.SetFileName(Path("names.dbf"));
  }
  ~ViewOnPanel() override {
    view_.reset();
    form_.reset();
  }

  std::unique_ptr<TQzForm> form_;
  std::unique_ptr<TDBF_View> view_;
  ListUser user_;
};

TEST_F(ViewOnPanel, CreatedWithTheRefreshTimerStoppedAndNoUser) {
  auto* panel = new ui::Panel(form_.get());
  panel->SetName("PanelOther");
  panel->SetParent(form_.get());
  TDBF_View fresh(panel);
  EXPECT_EQ(fresh.User, nullptr);
  EXPECT_EQ(fresh.Keys.Count(), 0);
  EXPECT_TRUE(fresh.Keys.CaseSensitive());
  EXPECT_FALSE(fresh.TimerRefreshing->Enabled());
  EXPECT_EQ(fresh.TimerRefreshing->Interval(), 1000);
  EXPECT_FALSE(fresh.PanelSearch->Visible());
  EXPECT_FALSE(fresh.PanelSearch->Enabled());
  EXPECT_EQ(fresh.OwnerForm(), form_.get());
  // Without a user a refill leaves the list empty.
  fresh.SetupColumns();
  fresh.Refill(false);
  EXPECT_EQ(fresh.ListBox->Count(), 0);
}

TEST_F(ViewOnPanel, RefillListsTheLiveRecordsByName) {
  ASSERT_EQ(view_->HeaderTop->SectionCount(), 3);
  EXPECT_EQ(view_->ColumnOf(1)->Caption, Cp("Наименование"_cp));
  EXPECT_EQ(view_->ColumnOf(0)->CellImage, 2);
  view_->Refill(true);
  EXPECT_FALSE(view_->Scanning);
  EXPECT_EQ(view_->MessageText(), "");  // the wait text goes with the refill
  // The deleted "A2" is left out; names sort with case ignored.
  EXPECT_EQ(Shown(*view_, 1), (V{"alpha", "beta", "Gamma"}));
  EXPECT_EQ(view_->Keys.Join(","), "A1,A3,A4");  // by row number, in file order
  // A second refill starts from scratch.
  view_->Refill(false);
  EXPECT_EQ(view_->ListBox->Count(), 3);
  EXPECT_EQ(view_->Keys.Count(), 3);
}

TEST_F(ViewOnPanel, StateColumnPicksTheImagesAndShowsNoText) {
  view_->Refill(false);
  auto image = [&](std::int32_t column, std::int32_t row) {
    std::int32_t i = view_->ColumnOf(column)->CellImage;
    view_->CellImage(column, row, i);
    return i;
  };
  view_->CellSet(0, 1, Cp("И"_cp));
  view_->CellSet(0, 2, Cp("З"_cp));
  EXPECT_EQ(image(0, 0), 2);
  EXPECT_EQ(image(0, 1), 3);
  EXPECT_EQ(image(0, 2), 4);
  EXPECT_EQ(image(1, 1), -1);  // only the state column carries a picture
  std::string text = "?";
  view_->CellTextOf(view_->ColumnOf(0), 1, "def", text);
  EXPECT_EQ(text, "");
}

TEST_F(ViewOnPanel, SelectGivesTheSelectedRowsKeyToTheUser) {
  view_->Refill(false);
  user_.Choice = "x";
  EXPECT_FALSE(view_->HasSelection());
  view_->Select();
  EXPECT_EQ(user_.Choice, "x");

  view_->KeySelect("A3");
  EXPECT_TRUE(view_->HasSelection());
  EXPECT_EQ(SelectedCell(*view_, 1), "Gamma");
  EXPECT_EQ(view_->SelectedKey(), "A3");
  view_->Select();
  EXPECT_EQ(user_.Choice, "A3");

  view_->KeySelect("a3");  // keys compare with case
  EXPECT_FALSE(view_->HasSelection());
  EXPECT_EQ(view_->SelectedKey(), "");
}

TEST_F(ViewOnPanel, EnterAndDoubleClickChoose) {
  view_->Refill(false);
  form_->Show();
  view_->KeySelect("A4");
  ui::Press(view_->ListBox, ui::key::Return);
  EXPECT_EQ(user_.Choice, "A4");
  view_->ListBox->UserDblClickItem(1);  // "beta"
  EXPECT_EQ(user_.Choice, "A1");
}

// A list whose choosing presses Enter again.
class ReenteringView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  int selects = 0;
  void Select() override {
    ++selects;
    ui::Press(ListBox, ui::key::Return);
  }
};

TEST_F(Choosers, EnterIsRefusedWhileItsChoiceRuns) {
  TQzForm form;
  auto* panel = new ui::Panel(&form);
  panel->SetName("PanelList");
  panel->SetParent(&form);
  panel->SetAlign(ui::Align::Client);
  ReenteringView view(panel);
  form.Show();
  ui::Press(view.ListBox, ui::key::Return);
  EXPECT_EQ(view.selects, 1);
  EXPECT_EQ(view.KeyDepth, 0);
  ui::Press(view.ListBox, ui::key::Return);
  EXPECT_EQ(view.selects, 2);
}

// ---------------------------------------------------------------- people chooser

class PeopleChooser : public Choosers {
 protected:
  PeopleChooser() {
    Put("people.dbf", SomePeople());
    form.User->SetFileName(Path("people.dbf"));
  }
  TDBF_View& View() { return *form.View; }

  TFormDFio form;
};

TEST_F(PeopleChooser, FormLayoutAndTexts) {
  EXPECT_EQ(form.Name(), "FormDFio");
  EXPECT_EQ(form.Height(), 480);
  EXPECT_EQ(form.Width(), 400);  // 360 asked, the minimum width wins
  EXPECT_EQ(form.Constraints().minWidth, 400);
  EXPECT_EQ(form.Constraints().minHeight, 200);
  EXPECT_TRUE(form.KeyPreview);
  EXPECT_EQ(form.Position, ui::FormPosition::ScreenCenter);
  EXPECT_FALSE(form.PanelSearch->Visible());
  EXPECT_FALSE(form.PanelSearch->Enabled());
  EXPECT_EQ(form.LabelSearch->Caption(), Cp("Быстрый поиск"_cp));
  EXPECT_EQ(form.PanelResult->Hint(), Cp("Кнопки завершения"_cp));
  EXPECT_EQ(form.BitBtnOK->Caption(), Cp("Выбор"_cp));
  EXPECT_TRUE(form.BitBtnOK->Default());
  EXPECT_EQ(form.BitBtnCancel->Caption(), Cp("Отмена"_cp));
  EXPECT_TRUE(form.BitBtnCancel->Cancel());
  for (ui::BitBtn* b : {form.BitBtnOK, form.BitBtnCancel}) {
    EXPECT_EQ(b->Width(), 120);
    EXPECT_EQ(b->Height(), 25);
  }
  EXPECT_LT(form.BitBtnOK->Left(), form.BitBtnCancel->Left());
  EXPECT_EQ(form.BitBtnCancel->Left() + 120 + 8, form.PanelResult->ClientWidth());
  // The user starts on the people file of the older data.
  TFormDFio other;
  EXPECT_EQ(other.User->FileName, "..\\PEOPLE\\PEOPLE.DBF");
  EXPECT_EQ(other.User->KeyField, "CODE");
  EXPECT_EQ(other.View->User, other.User);
  // Columns after the state column, and a narrow closing one.
  V captions;
  for (TQzColLiItem* c = View().Columns->Next; c; c = c->Next) captions.push_back(c->Caption);
  EXPECT_EQ(captions, (V{"", Cp("Таб.номер"_cp), Cp("Фамилия"_cp), Cp("Имя"_cp), Cp("Отчество"_cp), ""}));
  // The list's pictures: sort arrows, ordinary, edited and busy record.
  V names;
  for (std::int32_t i = 0; i <= 4; ++i) {
    ui::Bitmap* b = nullptr;
    ui::Color colour = 0;
    ASSERT_TRUE(View().Images->Find(i, b, colour));
    names.push_back(b->Name);
    EXPECT_EQ(colour, 32896u);  // olive
  }
  EXPECT_EQ(names, (V{"SortUp", "SortDown", "RecordNormal", "RecordEdit", "RecordBusy"}));
  EXPECT_EQ(form.Image09->Picture().Width(), 9);
  EXPECT_EQ(form.Image09->Picture().Height(), 15);
  EXPECT_EQ(form.ImageBusy->Picture().Width(), 16);
  // The list's own search bar is not used.
  EXPECT_FALSE(View().PanelSearch->Visible());
  EXPECT_FALSE(View().PanelSearch->Enabled());

  Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(f.Caption(), Cp("Список людей"_cp));
    EXPECT_EQ(f.PanelMain->Hint(), Cp("Список людей"_cp));
    EXPECT_EQ(f.BitBtnOK->Hint(), Cp("Выбрать человека"_cp));
    EXPECT_EQ(f.BitBtnCancel->Hint(), Cp("Отказаться от выбора человека"_cp));
    EXPECT_TRUE(f.PanelMain->Enabled());
    EXPECT_EQ(f.ActiveControl(), f.View->ListBox);
  });
}

TEST_F(PeopleChooser, ListsLiveRecordsAndReturnsTheClickedRowsKey) {
  bool chosen = Run<TFormDFio>(form, [&](TFormDFio& f) {
    // The deleted person 3 is left out; personnel numbers sort by value.
    EXPECT_EQ(Shown(View(), 1), (V{"7", "10", "12"}));
    EXPECT_EQ(Shown(View(), 2), (V{Cp("Сидоров"_cp), Cp("Абрамов"_cp), Cp("Петров"_cp)}));
    EXPECT_EQ(Shown(View(), 3), (V{Cp("Олег"_cp), Cp("Пётр"_cp), Cp("Иван"_cp)}));
    EXPECT_EQ(Shown(View(), 4), (V{Cp("Юрьевич"_cp), Cp("Сергеевич"_cp), Cp("Ильич"_cp)}));
    EXPECT_FALSE(View().HasSelection());  // nothing preselected
    EXPECT_FALSE(f.BitBtnOK->Enabled());
    EXPECT_TRUE(f.BitBtnCancel->Enabled());
    View().ListBox->UserSelect(1);
    EXPECT_TRUE(f.BitBtnOK->Enabled());
    ui::Click(f.BitBtnOK);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(form.User->Choice, "10");
  EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(PeopleChooser, PreselectedChoiceIsTakenWithEnter) {
  form.User->Choice = "12";
  bool chosen = Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(SelectedCell(View(), 2), Cp("Петров"_cp));
    EXPECT_TRUE(f.BitBtnOK->Enabled());
    ui::PressEnter(View().ListBox);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(form.User->Choice, "12");
}

TEST_F(PeopleChooser, DoubleClickChoosesTheRow) {
  form.User->Choice = "12";
  EXPECT_TRUE(Run<TFormDFio>(form, [&](TFormDFio&) { View().ListBox->UserDblClickItem(0); }));
  EXPECT_EQ(form.User->Choice, "7");
}

TEST_F(PeopleChooser, CancelReturnsNothing) {
  form.User->Choice = "12";
  EXPECT_FALSE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    View().ListBox->UserSelect(0);
    ui::Click(f.BitBtnCancel);
  }));
  EXPECT_EQ(form.User->Choice, "12");
  // Esc is the cancel button; the chooser can be shown again.
  EXPECT_FALSE(Run<TFormDFio>(form, [&](TFormDFio&) {
    EXPECT_EQ(SelectedCell(View(), 1), "12");
    ui::PressEsc(View().ListBox);
  }));
  EXPECT_EQ(form.User->Choice, "12");
}

TEST_F(PeopleChooser, ChoiceNoLongerInTheFileSelectsNothing) {
  form.User->Choice = "3";  // deleted meanwhile
  EXPECT_FALSE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(View().ListBox->Count(), 3);
    EXPECT_FALSE(View().HasSelection());
    EXPECT_FALSE(f.BitBtnOK->Enabled());
  }));
  EXPECT_EQ(form.User->Choice, "3");
}

TEST_F(PeopleChooser, EmptyFileListsNothing) {
  Put("people.dbf", People({}));
  EXPECT_FALSE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(View().ListBox->Count(), 0);
    EXPECT_FALSE(f.BitBtnOK->Enabled());
    ui::PressEnter(View().ListBox);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
  }));
  EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(PeopleChooser, MissingFileIsReportedOnceAndListsNothing) {
  form.User->SetFileName(Path("gone.dbf"));
  msgs.Next(Cp("Отмена"_cp));
  EXPECT_FALSE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(View().ListBox->Count(), 0);
    EXPECT_FALSE(f.BitBtnOK->Enabled());
    // The file still missing: the refresh does not ask again.
    ui->Advance(3000);
  }));
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].title, Cp("QvBase - Сообщение"_cp));
  EXPECT_NE(msgs.seen[0].text.find(Cp("Ошибка открытия Базы Даных!"_cp)), std::string::npos);
}

TEST_F(PeopleChooser, TypingInTheListSearchesThePersonnelNumbers) {
  Put("people.dbf", People({{' ', {"12", "A"}}, {' ', {"7", "B"}}, {' ', {"10", "C"}}, {' ', {"21", "D"}}}));
  bool chosen = Run<TFormDFio>(form, [&](TFormDFio& f) {
    ui::Type(View().ListBox, "1");
    EXPECT_TRUE(f.PanelSearch->Visible());
    EXPECT_TRUE(f.PanelSearch->Enabled());
    EXPECT_EQ(f.EditSearch->Text(), "1");
    EXPECT_EQ(f.ActiveControl(), f.EditSearch);
    EXPECT_EQ(f.EditSearch->SelStart(), 1);
    EXPECT_EQ(SelectedCell(View(), 1), "10");
    EXPECT_TRUE(f.BitBtnOK->Enabled());
    EXPECT_FALSE(View().PanelSearch->Visible());  // not the list's own bar
    // The search bar lies between the list and the buttons.
    EXPECT_EQ(f.PanelSearch->Top() + f.PanelSearch->Height(), f.PanelResult->Top());

    ui::Type(f.EditSearch, "2");
    EXPECT_EQ(SelectedCell(View(), 1), "12");
    ui::Type(f.EditSearch, "9");
    EXPECT_FALSE(View().HasSelection());
    EXPECT_FALSE(f.BitBtnOK->Enabled());
    ui::Press(f.EditSearch, ui::key::Back);
    EXPECT_EQ(f.EditSearch->Text(), "12");
    EXPECT_EQ(SelectedCell(View(), 1), "12");
    ui::PressEnter(f.EditSearch);  // the default button
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(form.User->Choice, "12");
}

TEST_F(PeopleChooser, LeavingTheSearchHidesItAndTypingOpensItAgain) {
  EXPECT_TRUE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    ui::Type(View().ListBox, "7");
    EXPECT_EQ(SelectedCell(View(), 1), "7");
    ui::Focus(View().ListBox);
    EXPECT_FALSE(f.PanelSearch->Visible());
    EXPECT_FALSE(f.PanelSearch->Enabled());
    EXPECT_EQ(f.ActiveControl(), View().ListBox);
    EXPECT_EQ(SelectedCell(View(), 1), "7");  // the found row stays selected
    ui::Type(View().ListBox, "1");
    EXPECT_TRUE(f.PanelSearch->Visible());
    EXPECT_EQ(f.EditSearch->Text(), "1");
    EXPECT_EQ(SelectedCell(View(), 1), "10");
    // Leaving the search puts the focus back on the list, which takes the
    // first click on a button: that click only closes the search.
    ui::Click(f.BitBtnOK);
    EXPECT_FALSE(f.PanelSearch->Visible());
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    ui::Click(f.BitBtnOK);
  }));
  EXPECT_EQ(form.User->Choice, "10");
}

TEST_F(PeopleChooser, ControlKeysDoNotOpenTheSearch) {
  Run<TFormDFio>(form, [&](TFormDFio& f) {
    ui::Press(View().ListBox, ui::key::Back);
    EXPECT_FALSE(f.PanelSearch->Visible());
    ui::PressEnter(View().ListBox);  // nothing selected: nothing to choose
    EXPECT_FALSE(f.PanelSearch->Visible());
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
  });
}

TEST_F(PeopleChooser, ReplacedFileRefillsWithinASecondKeepingSelectionAndTopRow) {
  Put("people.dbf", ManyPeople(60));
  form.User->Choice = "40";
  Run<TFormDFio>(form, [&](TFormDFio& f) {
    ASSERT_EQ(View().ListBox->Count(), 60);
    EXPECT_EQ(SelectedCell(View(), 1), "40");
    View().ListBox->SetTopIndex(30);
    f.StatusBar->SetSimpleText("hint");
    // Another program replaces the file: person 5 deleted, 61 and 62 added.
    DbfFile next = ManyPeople(62);
    next.records[4].mark = '*';
    Put("people.dbf", next);
    ui->Advance(990);
    EXPECT_EQ(View().ListBox->Count(), 60);
    ui->Advance(10);
    EXPECT_EQ(View().ListBox->Count(), 61);
    EXPECT_EQ(SelectedCell(View(), 1), "40");
    EXPECT_EQ(View().ListBox->TopIndex(), 30);
    EXPECT_EQ(f.StatusBar->SimpleText(), "");
    EXPECT_TRUE(View().TimerRefreshing->Enabled());
    // Without a selection none is made up by the refresh.
    View().IndexSelect(-1);
    Put("people.dbf", ManyPeople(3));
    ui->Advance(1000);
    EXPECT_EQ(View().ListBox->Count(), 3);
    EXPECT_FALSE(View().HasSelection());
  });
  EXPECT_FALSE(View().TimerRefreshing->Enabled());  // stopped when the form closed
}

TEST_F(PeopleChooser, CancelDuringTheScanAsksBeforeStopping) {
  Put("people.dbf", ManyPeople(30));
  int pumps = 0;
  ui->OnPump = [&] {
    if (View().Scanning && ++pumps == 5) ui::Click(form.BitBtnCancel);
  };
  // "Нет": the scan goes on.
  msgs.Next(Cp("Нет"_cp));
  EXPECT_FALSE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(View().ListBox->Count(), 30);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);  // the question did not close the chooser
  }));
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].title, Cp("Внимание!"_cp));
  EXPECT_EQ(msgs.seen[0].text, Cp("\rПрервать выполнение операции?\r"_cp));
  // "Прервать": the list keeps what was read so far; the chooser stays open.
  pumps = 0;
  msgs.Next(Cp("Прервать"_cp));
  EXPECT_TRUE(Run<TFormDFio>(form, [&](TFormDFio& f) {
    EXPECT_EQ(View().ListBox->Count(), 5);
    EXPECT_FALSE(View().Scanning);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    View().ListBox->UserSelect(4);
    ui::Click(f.BitBtnOK);
  }));
  EXPECT_EQ(msgs.seen.size(), 2u);
  EXPECT_EQ(form.User->Choice, "5");
}

// ---------------------------------------------------------------- accruals chooser

TEST_F(Choosers, AccrualsChooserListsOnePersonsLines) {
  TFormDItg form;
  EXPECT_EQ(form.Name(), "FormDItg");
  EXPECT_EQ(form.User->FileName, "..\\PEOPLE\\PEOPLE.DBF");  // until the caller sets the month's file
  EXPECT_EQ(form.Height(), 480);
  Put("it201203.dbf", Accruals());
  form.User->SetFileName(Path("it201203.dbf"));
  form.User->Choice = "007";
  form.ItgView()->PersonNo = "007";
  TDBF_View& view = *form.View;
  V captions;
  for (TQzColLiItem* c = view.Columns->Next; c; c = c->Next) captions.push_back(c->Caption);
  EXPECT_EQ(captions, (V{"", Cp("Нач."_cp), Cp("Наименование"_cp), Cp("Сумма"_cp), ""}));

  bool chosen = Run<TFormDItg>(form, [&](TFormDItg& f) {
    EXPECT_EQ(f.Caption(), Cp("Начисления"_cp));
    EXPECT_EQ(f.PanelMain->Hint(), Cp("Список начислений"_cp));
    EXPECT_EQ(f.BitBtnOK->Hint(), "");
    EXPECT_EQ(f.BitBtnCancel->Hint(), "");
    // Person 008 and the deleted line are left out; codes sort by value.
    EXPECT_EQ(Shown(view, 1), (V{"1", "12", "52"}));
    EXPECT_EQ(Shown(view, 2), (V{Cp("Оклад"_cp), Cp("Премия"_cp), Cp("Налог"_cp)}));
    EXPECT_EQ(Shown(view, 3), (V{"12000.50", "1500.00", "1560.00"}));
    EXPECT_EQ(view.Keys.Join(","), "007,007,007");  // rows keyed by NOM
    EXPECT_EQ(SelectedCell(view, 1), "12");         // the first line of the person
    ui::Type(view.ListBox, "5");
    EXPECT_EQ(SelectedCell(view, 1), "52");
    ui::PressEnter(f.EditSearch);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(form.User->Choice, "007");
}

}  // namespace
