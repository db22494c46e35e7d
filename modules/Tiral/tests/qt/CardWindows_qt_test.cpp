// The card editor and the card list under the Qt driver offscreen, saved in
// <build>/screenshots/: the editor of a card with rows on two pages
// (tiral_mainjob.png, its first page; tiral_mainjob_fss.png, the social
// insurance page) and the list of four cards over the real personnel
// module (tiral_mainview.png) with the main window's pictures 2 to 7.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/CardEditor.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Settings.h"
#include "modules/common/RefControls.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;

// The personnel module of 2018 over three persons, opened.
struct Personnel {
  explicit Personnel(const std::string& root) {
    {
      qztest::DraminBuild build;
      qztest::MakePersonnel(root + "Bestor/Data/2018/Main.QzB",
                            {qztest::Join({{{S("К"_cp), "20170"},
                                            {S("П"_cp), " "},
                                            {S("ФН"_cp), "15"},
                                            {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                            {S("ФИ"_cp), S("ИВАН"_cp)},
                                            {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                            {S("ФДр"_cp), "19800115"},
                                            {S("ФГ"_cp), "643"}},
                                           qztest::Tiralv("20180101", "", "01", "1", "1", "1")}),
                             qztest::Join({{{S("К"_cp), "20171"},
                                            {S("П"_cp), " "},
                                            {S("ФН"_cp), "7"},
                                            {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                            {S("ФИ"_cp), S("АННА"_cp)},
                                            {S("ФДр"_cp), "19900505"},
                                            {S("ФГ"_cp), "804"}},
                                           qztest::Disability("Б-7"_cp, "20170301", "3", "20170301", "")}),
                             {{S("К"_cp), "20172"},
                              {S("П"_cp), " "},
                              {S("ФН"_cp), "8"},
                              {S("ФФ"_cp), S("КУЗНЕЦОВ"_cp)},
                              {S("ФИ"_cp), S("ОЛЕГ"_cp)},
                              {S("ФГ"_cp), "643"}}});
    }
    dll.Candidates.push_back(QZ_DRAMIN16A);
    EXPECT_TRUE(dll.LoadQuiet());
    dll.PathQzBaseSet(root);
    dll.PathBDSet(root);
    dll.PathSysSet(root);
    dll.PathExpSet(root);
    dll.YearSet(2018);
    EXPECT_TRUE(dll.Alarm());
  }
  ~Personnel() {
    dll.Retreat();
    dll.Unload();
  }
  TDllDramin16a dll;
};

// Pictures 5 to 7 of the main window's list (Russian, other citizenship,
// disability), which the main window gives its list.
ui::Bitmap Square(ui::Color fill) {
  ui::Bitmap b(16, 16, ui::clr::Olive);
  b.TransparentColor = ui::clr::Olive;
  for (int y = 4; y <= 11; ++y)
    for (int x = 4; x <= 11; ++x) b.SetPixel(x, y, fill);
  return b;
}

TEST(TiralCardWindowsQt, TheEditorWithRowsOnTwoPages) {
  QzBuildScope build(QzBuildOf("Tiral17a"));
  qztest::TempDir dir;
  Personnel personnel(dir.path() + "/");
  tiral::TTiralItem clone;
  clone.BindDramin = &personnel.dll;
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);

  TQzBase card;
  card.FieldSet(tiral::kCardPerson, "20170");
  card.FieldSet(tiral::kCardTariff, "01");
  card.FieldSet("ИТ03"_cp, "45000.00");
  tiral::GroupRowsWrite(card, tiral::kGroupPfrf,
                        {{"02", {" ", " ", "1200.00", " ", " ", " ", " ", " ", " ", " ", " ", " "}, " "},
                         {"01", {" ", " ", "300.00", " ", " ", " ", " ", " ", " ", " ", " ", " "}, " "}});
  tiral::GroupRowsWrite(card, tiral::kGroupFss,
                        {{"04", {" ", " ", "150.50", " ", " ", " ", " ", " ", " ", " ", " ", " "}, " "}});
  tiral::TFormMainJob form(nullptr);
  form.SetCaption("Исправление карточки"_cp);
  form.Setup(&clone, 2, 2);
  form.Model.Load(card);
  // the code lists are not loaded here: the names as the list would give them
  form.Model.Pages[tiral::kPagePfrf][0].Name = S("Выплаты по договорам ГПХ"_cp);
  form.Model.Pages[tiral::kPagePfrf][1].Name = S("Пособия по уходу"_cp);
  form.Model.Pages[tiral::kPageFss][0].Name = S("Выплаты иностранцам"_cp);
  form.FromModel();
  qt->Answer("FormMainJob", [&](ui::Form& f) {
    EXPECT_EQ(form.EditFIO->Text(), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
    qztest::SaveWindow(*qt, f, "tiral_mainjob");
    form.PageControl1->SetActivePage(form.Sheets[tiral::kPageFss]);
    qztest::SaveWindow(*qt, f, "tiral_mainjob_fss");
    person.Click(form.BitBtnCancel);
  });
  EXPECT_EQ(form.ShowModal(), ui::mrCancel);
}

TEST(TiralCardWindowsQt, TheListOfFourCards) {
  QzBuildScope build(QzBuildOf("Tiral17a"));
  qztest::TempDir dir;
  Personnel personnel(dir.path() + "/");
  tiral::TTiralItem clone;
  clone.WorkYear = "2018";
  clone.BindDramin = &personnel.dll;
  tiral::TYearParameters year;
  year.Month = 2;
  const std::string file = dir.path() + "/SocProf.QzB";
  {
    tiral::TMainUse use;
    qztest::MakeByUse(use, file,
                      {{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}},
                       {{S("К"_cp), "2"}, {S("КФ"_cp), "20171"}, {S("ТРФ"_cp), "01"}, {S("И"_cp), "1"}},
                       {{S("К"_cp), "3"}, {S("КФ"_cp), "20172"}, {S("ТРФ"_cp), "03"}},
                       {{S("К"_cp), "4"}, {S("КФ"_cp), "99999"}, {S("ТРФ"_cp), "04"}}});
  }
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TQzFormMain form(nullptr);
  form.SetName("FormMain");
  form.SetCaption("Карточки"_cp);
  form.SetBounds(0, 0, 900, 300);
  ui::Panel* panel = RefPanel(&form, &form, "PanelMain", ui::Align::Client, "Список документов"_cp);
  auto list = std::make_unique<tiral::TMainView>(panel);
  std::array<ui::Bitmap, 5> pictures;
  ui::Image* images[5];
  RefImagesMake(&form, panel, pictures, {&images[0], &images[1], &images[2], &images[3], &images[4]});
  RefImagesToList(*list, pictures);
  std::array<ui::Bitmap, 3> more = {Square(ui::clr::Blue), Square(ui::clr::Gray), Square(ui::clr::Red)};
  TQzImageItem* tail = list->Images->Head;
  while (tail->Next) tail = tail->Next;
  for (int i = 0; i < 3; ++i)
    tail = tail->Next = TQzImageList::ItemAdd(5 + i, &more[std::size_t(i)], false, ui::clr::Olive, nullptr);
  list->CloneNo = 0;
  list->CloneSet(&clone);
  list->Year = &year;
  list->ChooseFlag = false;
  list->Use->SetFileName(file);
  list->BeginUpdate();
  list->ColumnsDefine();
  list->EndUpdate();
  list->BeginUpdate();
  list->Refill(true, true, true, true);
  list->EndUpdate();
  list->IndexSelect(0);
  EXPECT_EQ(list->ListBox->Count(), 4);
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "tiral_mainview");
    f.SetModalResult(ui::mrCancel);
  });
  form.ShowModal();
  list.reset();
}

}  // namespace
