// Cards added and edited through the built Karsen16a as a host shows its
// card list: a new card whose person is chosen in the real personnel card
// file's picker and whose department in the real departments module;
// "Отменить" and Esc writing nothing; the picks with their modules missing;
// and the module test host choosing a card under the window script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/card_list.h"
#include "modules/common/host/ModuleHost.h"
#include "modules/common/tests/parvis_files.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;

std::string Value(const Fields& f, std::string_view code) {
  for (const auto& [c, v] : f)
    if (c == code) return v;
  return "-";
}

// The cards of a file by code, each code's values in order: what the
// cards hold (releasing a card's lock writes its codes grouped).
std::vector<std::map<std::string, std::vector<std::string>>> Held(const std::string& file) {
  std::vector<std::map<std::string, std::vector<std::string>>> out;
  for (const Fields& card : qztest::Records(file)) {
    out.emplace_back();
    for (const auto& [c, v] : card) out.back()[c].push_back(v);
  }
  return out;
}

class KarsenCardEditing : public qztest::CardListFixture {
 protected:
  // The 2017 cards, the personnel module over a person without a payroll
  // card, the departments module over two departments.
  void Stage() {
    MakeFixture(2017);
    PlacePersonnelModules();
    qztest::PlaceReferences(root_);  // the personnel card file's own reference modules
    {
      qztest::DraminBuild build;
      qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB", {{{S("К"_cp), "20175"},
                                                                   {S("П"_cp), " "},
                                                                   {S("ФН"_cp), "21"},
                                                                   {S("ФФ"_cp), S("Фамилия"_cp)},
                                                                   {S("ФИ"_cp), S("Имя"_cp)},
                                                                   {S("ФО"_cp), S(" Отчество "_cp)},
                                                                   {S("ДН"_cp), S(" ИНЖЕНЕР "_cp)}}});
    }
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
    std::filesystem::create_directories(Data() + "2017");
    qztest::WriteDepartments(Data() + "2017/Parvis03.QzB",
                             {{"1", S("Бухгалтерия"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
  }
  std::string File() const { return qztest::CardFile(Data(), 2017, 3); }
};

TEST_F(KarsenCardEditing, ACardAddedWithThePersonAndTheDepartmentChosen) {
  Stage();
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    Script(f, "click BitBtnAdd\n");

    // the list shows the new card, selected
    const int at = IndexShowing(f, "20175");
    ASSERT_GE(at, 0);
    EXPECT_THAT(Rows(f)[std::size_t(at)].texts, ::testing::ElementsAre("21", S("Фамилия Имя Отчество"_cp), "20175"));
    EXPECT_EQ(List(f)->ItemIndex(), at);
    Script(f, "click BitBtnCancel\n");
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Добавление карточки"_cp));
    Script(f, "click ButtonFIO\n"
              "expect LabelCod 20175\n"
              "expect EditNom 21\n"
              "expect EditName \"" +
                  plat::Cp1251ToUtf8("Фамилия Имя Отчество"_cp) +
                  "\"\n"
                  "expect EditJob " +
                  plat::Cp1251ToUtf8("ИНЖЕНЕР"_cp) +
                  "\n"
                  "click Button1\n"  // the position asked again
                  "expect EditJob " +
                  plat::Cp1251ToUtf8("ИНЖЕНЕР"_cp) +
                  "\n"
                  "click ButtonOtd\n"
                  "expect EditOtd " +
                  plat::Cp1251ToUtf8("Склад"_cp) +
                  "\n"
                  "click BitBtnOK\n");
  });
  // the personnel card file's picker, then the departments
  ui_->Answer("FormVantor", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #0\n"
              "click BitBtnOK\n");
  });
  ui_->Answer("FormMain", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #1\n"
              "click BitBtnOK\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::optional<Fields> card = qztest::RecordOf(File(), "20175");
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(Value(*card, "ФК"_cp), "\\ \\20175");
  EXPECT_EQ(Value(*card, "ТНОМ"_cp), "21");
  EXPECT_EQ(Value(*card, "ФИО"_cp), S("Фамилия Имя Отчество"_cp));
  EXPECT_EQ(Value(*card, "ДЛЖН"_cp), S("ИНЖЕНЕР"_cp));
  EXPECT_EQ(Value(*card, "ОТД"_cp), "2");
  EXPECT_EQ(Value(*card, "КтРб"_cp), "0");
  EXPECT_EQ(Value(*card, "ВычП"_cp), "1");
  EXPECT_EQ(qztest::Records(File()).size(), 4u);
}

TEST_F(KarsenCardEditing, CancelAndEscWriteNothing) {
  Stage();
  const auto before = Held(File());
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  for (const char* leave : {"click BitBtnCancel\n", "key EditName Esc\n"}) {
    SCOPED_TRACE(leave);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      Script(f, "select PanelMainQzColLiListBox #0\n"
                "click BitBtnEdit\n"
                "click BitBtnCancel\n");
    });
    ui_->Answer("FormMainCard", [&](ui::Form& f) {
      Script(f, "expect EditName \"" + plat::Cp1251ToUtf8("ИВАНОВ ИВАН ИВАНОВИЧ"_cp) +
                    "\"\n"
                    "expect EditOtd " +
                    plat::Cp1251ToUtf8("Бухгалтерия"_cp) +
                    "\n"
                    "set EditName X\n"
                    "set EditGr 9\n" +
                    leave);
    });
    EXPECT_EQ(host->Dll().Execute(), 0);
    EXPECT_EQ(Held(File()), before);
  }
}

TEST_F(KarsenCardEditing, PicksWithTheirModulesMissingChangeNothing) {
  MakeFixture(2017);  // neither the personnel module nor the departments
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  for (int i = 0; i < 4; ++i) messages.Then(S("Отмена"_cp));
  ui_->Answer("FormMain", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #0\n"
              "click BitBtnEdit\n"
              "click BitBtnCancel\n");
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    // the department's name, then the person, the department and the position
    Script(f, "click ButtonFIO\n"
              "click ButtonOtd\n"
              "click Button1\n"
              "expect LabelCod 20170\n"
              "expect EditNom 12\n"
              "expect EditName \"" +
                  plat::Cp1251ToUtf8("ИВАНОВ ИВАН ИВАНОВИЧ"_cp) +
                  "\"\n"
                  "expect EditOtd \"\"\n"
                  "expect EditJob " +
                  plat::Cp1251ToUtf8("ИНЖЕНЕР"_cp) +
                  "\n"
                  "click BitBtnOK\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  ASSERT_EQ(messages.shown.size(), 4u);
  const char* modules[] = {"Parvis08a", "Dramin16a", "Parvis08a", "Dramin16a"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(messages.shown[std::size_t(i)].text, S("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + modules[i] +
                                                       S(".so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
  // saved as it was
  const std::optional<Fields> card = qztest::RecordOf(File(), "20170");
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(Value(*card, "ОТД"_cp), "1");
  EXPECT_EQ(Value(*card, "ФК"_cp), "\\ \\5\\20170");
}

TEST_F(KarsenCardEditing, TheModuleTestHostChoosesACard) {
  MakeFixture(2017);
  qztest::TempDir scripts;
  const qztest::ScriptedRun r = qztest::RunScripted(
      scripts,
      "window FormMain\n"
      "  select PanelMainQzColLiListBox #2\n"
      "  key PanelMainQzColLiListBox Enter\n"
      "end\n"
      "window FormMain\n"
      "  close\n"
      "end\n",
      QZ_MODULE_HOST,
      {"--dll", QZ_KARSEN16A, "--setup", "newer", "--app", root_ + "WinOrvel", "--data", root_ + "WinOrvel/Data",
       "--system", root_ + "System", "--year", "2017", "--month", "3", "Alarm", "find ExecuteCard b:1023=20171",
       "find ExecuteCard b:1023=20171", "Retreat"});
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\n"
                   "ExecuteCard true 5 \"20172\"\n"
                   "ExecuteCard false 5 \"20171\"\n"
                   "Retreat 1\n");
}

}  // namespace
