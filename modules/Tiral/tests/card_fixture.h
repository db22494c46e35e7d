#pragma once
// What the card editor's and the card list's tests share: a base with a
// personnel file of 2018 read by the real Dramin16a, the fund and
// accident-insurance code lists read by two bindings of the real Tarlo08a
// (opened on "Tiral" and "TRFSS" as the main window opens them), a clone
// record holding the three, the year parameters' month, and the card list
// on a form of the test over a fixture SocProf.QzB.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/script_answers.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Settings.h"
#include "modules/Tiral/tests/editor_lists.h"
#include "modules/common/RefControls.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace qztest {

// The persons of 2018 (month March):
//   20170 tab 15, А Б В, born 19800115, citizen 643, codes 01 (two periods)
//         and 02 in March;
//   20171 tab 7, ПЕТРОВА АННА СЕРГЕЕВНА, no birth date, citizen 804, an
//         open disability certificate;
//   20172 tab 8, КУЗНЕЦОВ, citizen "0643".
inline std::vector<Fields> Persons2018() {
  return {Join({{{S("К"_cp), "20170"},
                 {S("П"_cp), " "},
                 {S("ФН"_cp), "15"},
                 {S("ФФ"_cp), S("А"_cp)},
                 {S("ФИ"_cp), S("Б"_cp)},
                 {S("ФО"_cp), S("В"_cp)},
                 {S("ФДр"_cp), "19800115"},
                 {S("ФГ"_cp), "643"}},
                Tiralv("20180101", "20180315", "01", "1", "1", "1"),
                Tiralv("20180316", "20180320", "01", "1", "1", "1"),
                Tiralv("20180321", "", "02", "1", "1", "1")}),
          Join({{{S("К"_cp), "20171"},
                 {S("П"_cp), " "},
                 {S("ФН"_cp), "7"},
                 {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                 {S("ФИ"_cp), S("АННА"_cp)},
                 {S("ФО"_cp), S("СЕРГЕЕВНА"_cp)},
                 {S("ФГ"_cp), "804"}},
                Disability("Б-7"_cp, "20170301", "3", "20170301", "")}),
          {{S("К"_cp), "20172"},
           {S("П"_cp), " "},
           {S("ФН"_cp), "8"},
           {S("ФФ"_cp), S("КУЗНЕЦОВ"_cp)},
           {S("ФГ"_cp), "0643"}}};
}

class CardFixture : public DraminFixture {
 protected:
  explicit CardFixture(std::string_view build = "Tiral17a") : tiralBuild_(QzBuildOf(build)) {}

  void SetUp() override {
    DraminFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    codes_ = root_ + "codes/";
    std::filesystem::create_directories(codes_);
    Codes("Tiral",
          {{"1", "01", S("Пенсионная один"_cp)}, {"2", "02", S("Пенсионная два"_cp)}, {"3", "03", S("Аптека"_cp)}});
    Codes("TRFSS", {{"1", "01", S("Травма один"_cp)}});
    Codes("VytK", {{"1", "01", S("Вычет один"_cp)}, {"2", "02", S("Вычет два"_cp)}});
    card_ = root_ + "2018/SocProf.QzB";
    std::filesystem::create_directories(root_ + "2018");
    year_.Month = 2;  // March
    clone_.WorkYear = "2018";
  }
  void TearDown() override {
    list_.reset();
    form_.reset();
    // each list was opened once; the tests leave their own opens balanced
    for (TDllTarlo08a* l : {&tiral_, &trfss_}) {
      if (!l->Unloaded()) l->Retreat();
      l->Unload();
    }
    dramin_.reset();
    DraminFixture::TearDown();
  }

  // A code list of the codes folder: rows of key, code, name.
  void Codes(const std::string& stem, const std::vector<std::vector<std::string>>& rows) {
    WriteReference(codes_ + stem + ".QzB", {{S("КОД"_cp), S("Код"_cp)}, {S("НАЗ"_cp), S("Наименование"_cp)}}, rows);
  }
  void Persons(const std::vector<Fields>& persons) {
    DraminBuild build;
    MakePersonnel(root_ + "Bestor/Data/2018/Main.QzB", persons);
  }
  // The cards of the card file, made by the record class.
  void Cards(const std::vector<Fields>& cards) {
    tiral::TMainUse use;
    MakeByUse(use, card_, cards);
  }
  // The personnel module opened on 2018, held by the clone.
  void RaiseDramin() {
    dramin_ = Host(2018);
    ASSERT_TRUE(dramin_->Alarm());
    clone_.BindDramin = &dramin_->Dll();
  }
  // A code list opened on its stem as the main window opens it.
  void RaiseList(TDllTarlo08a& list, std::string_view stem) {
    list.Candidates.push_back(QZ_TARLO08A);
    ASSERT_TRUE(list.Load());
    list.PathAppSet(codes_);
    list.PathDataSet(codes_);
    list.FileNameSet(std::string(stem));
    list.YearSet(2018);
    list.MonthSet(3);
    ASSERT_TRUE(list.Alarm());
  }
  void RaiseAll() {
    RaiseDramin();
    RaiseList(tiral_, tiral::kCodeListTiral);
    RaiseList(trfss_, tiral::kCodeListTrfss);
    clone_.BindTarloTiral = &tiral_;
    clone_.BindTarloTrfss = &trfss_;
  }
  // The list on a form of the test, out of choose mode unless told, its
  // card file named, the job's month March, filled.
  void ListMake(std::int32_t cloneNo = 0, bool choose = false) {
    form_ = std::make_unique<TQzFormMain>(nullptr);
    form_->SetName("FormMain");
    form_->SetBounds(0, 0, 900, 400);
    plat::ui::Panel* panel = RefPanel(form_.get(), form_.get(), "PanelMain", plat::ui::Align::Client);
    panel->SetHint("Список документов"_cp);
    list_ = std::make_unique<tiral::TMainView>(panel);
    list_->CloneNo = cloneNo;
    list_->CloneSet(&clone_);
    list_->Year = &year_;
    list_->ChooseFlag = choose;
    list_->MainJob->MonthIndex = 2;
    list_->Use->SetFileName(card_);
    list_->BeginUpdate();
    list_->ColumnsDefine();
    list_->EndUpdate();
    Refill();
  }
  void Refill() {
    list_->BeginUpdate();
    list_->Refill(true, true, true, true);
    list_->EndUpdate();
  }
  void Script(plat::ui::Form& f, const std::string& commands) { RunScriptOn(ui_, f, commands); }
  // The cards as the library reads them, each as its fields in file order.
  std::vector<Fields> Read() { return tiraltest::CardsRead(card_); }

  QzBuildScope tiralBuild_;
  std::string codes_, card_;
  std::unique_ptr<DraminHost> dramin_;
  TDllTarlo08a tiral_, trfss_;
  tiral::TTiralItem clone_;
  tiral::TYearParameters year_;
  std::unique_ptr<TQzFormMain> form_;
  std::unique_ptr<tiral::TMainView> list_;
};

}  // namespace qztest
