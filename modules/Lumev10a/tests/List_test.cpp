// The month's calculations in the module's main window under the window
// script: the columns and the state pictures ("И" winning over "З"), the
// browse mode's OK never enabled, an empty file offering only Add and
// Cancel, the delete with no guard taking the calculation's lines (and
// keeping the calculation while the totals file is held), the help
// document from the data folder itself, with no print program the
// command's message.
#include <gtest/gtest.h>

#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "library/tests/script_answers.h"
#include "modules/Lumev10a/Main.h"
#include "modules/Lumev10a/tests/lumev_host.h"
#include "platform/file.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

class CalcList : public LumevFixture {
 protected:
  CalcList() { std::filesystem::create_directories(Data() + "2016"); }
  // The calculations of March 2016.
  std::string Calculations(const std::vector<Fields>& records) {
    std::string path = MonthlyFile(2016, 3, "Lumev");
    lumev::TMainUse use(lumev::MainBook(), path, 0);
    MakeByUse(use, path, records);
    return path;
  }
  static Fields Calc(const std::string& key, const std::string& tn, Fields more = {}) {
    Fields f = {{S("К"_cp), key},
                {S("КОД"_cp), "K" + tn},
                {S("ТНМ"_cp), tn},
                {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                {S("ДНБ"_cp), "10.03.2016"}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }
  static std::vector<std::string> KeysOf(const std::string& path) {
    std::vector<std::string> keys;
    for (const Fields& f : FileRecords(path)) keys.push_back(Of(f, S("К"_cp)));
    return keys;
  }
  static lumev10::TMainView& List(ui::Form& f) { return *static_cast<lumev10::TFormMain&>(f).List(); }
  // A file named as the suite names it.
  static bool Exists(const std::string& path) {
    const std::optional<std::string> native = plat::NativePath(path);
    return native && std::filesystem::exists(*native);
  }
  static bool Enabled(ui::Form& f, std::string_view name) { return ui::FindControl(f, name)->Enabled(); }
  // The window answered by `check`, then closed with "Отмена".
  void Shown(const std::function<void(ui::Form&)>& check) {
    ui_->Answer("FormMain", [this, check](ui::Form& f) {
      check(f);
      RunScriptOn(ui_, f, "  click BitBtnCancel\n");
    });
  }
};

TEST_F(CalcList, TheColumnsThePicturesAndBrowseMode) {
  Calculations(
      {Calc("1", "12", {{S("З"_cp), "1"}}), Calc("2", "7", {{S("И"_cp), "1"}, {S("З"_cp), "1"}}), Calc("3", "9")});
  lumev10::TLumevItem& c = Clone(2016, 3);
  Shown([&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Отпуска"_cp));
    EXPECT_EQ(f.Width(), 540);
    EXPECT_EQ(f.Height(), 480);
    lumev10::TMainView& list = List(f);
    EXPECT_FALSE(list.HeaderDown->Visible());
    std::vector<std::string> captions;
    for (TQzColLiItem* col = list.Columns ? list.Columns->Next : nullptr; col; col = col->Next)
      captions.push_back(col->Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"", S("Таб.номер"_cp), S("Фамилия И О"_cp), S("С какого"_cp), ""}));
    // in the file's order (no sort at first); "И" wins over "З"
    std::vector<std::string> numbers;
    std::vector<std::int32_t> pictures;
    for (int i = 0; i < 3; ++i) {
      const std::int32_t row = list.RowOfIndex(i);
      numbers.push_back(list.CellGetByColumn(1, row));
      std::int32_t picture = 2;
      list.CellImage(0, row, picture);
      pictures.push_back(picture);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"12", "7", "9"}));
    EXPECT_EQ(pictures, (std::vector<std::int32_t>{4, 3, 2}));
    // a browser: OK, its menu item and Enter stay off on every row
    for (int row : {0, 1, 2}) {
      RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #" + std::to_string(row) + "\n");
      EXPECT_FALSE(Enabled(f, "BitBtnOK"));
      auto* ok = static_cast<lumev10::TFormMain&>(f).MenuFileOK;
      EXPECT_FALSE(ok->Enabled());
      EXPECT_TRUE(Enabled(f, "BitBtnEdit"));
      list.ListBoxDblClick(list.ListBox);
      EXPECT_EQ(f.ModalResult(), 0);
    }
    struct Button {
      const char* name;
      std::string_view caption, hint;
    };
    for (const Button& b :
         {Button{"BitBtnSpis", "Начисления &C"_cp, "Настройка списка начислений для расчета (данные из Orvel(1.0))"_cp},
          Button{"BitBtn2", "Начисления &Н"_cp, "Настройка списка начислений для расчета (данные из WinOrvel(2.0))"_cp},
          Button{"BitBtn1", "По&мощь"_cp, "Постановление правительства о расчете отпускных"_cp}}) {
      SCOPED_TRACE(b.name);
      ui::Control* button = ui::FindControl(f, b.name);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Caption(), b.caption);
      EXPECT_EQ(button->Hint(), b.hint);
    }
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_TRUE(said_.Take().empty());
  // the list "C" file is prepared with the calculations
  EXPECT_TRUE(Exists(lumev::SpisFileC(c)));
  module_.Retreat(c.Clone);
}

TEST_F(CalcList, AnEmptyFileOffersOnlyAddAndCancel) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  Shown([&](ui::Form& f) {
    EXPECT_TRUE(Enabled(f, "BitBtnAdd"));
    EXPECT_TRUE(Enabled(f, "BitBtnCancel"));
    for (const char* name : {"BitBtnOK", "BitBtnEdit", "BitBtnDel", "BitBtnUnlock"}) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(Enabled(f, name));
    }
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_TRUE(Exists(lumev::MainFile(c)));
  module_.Retreat(c.Clone);
}

// No guard: a calculation with the period and allowance marks of a sick
// sheet goes at once after the question, its lines with it; while the
// totals file is held the calculation stays.
TEST_F(CalcList, TheDeleteTakesTheLinesOrKeepsTheCalculation) {
  const std::string path = Calculations({Calc("1", "7", {{S("КАД"_cp), "1"}, {S("ФПН"_cp), "1"}}), Calc("2", "8")});
  const std::string totals = Totals(2016, 3);
  {
    soval::TMainUse use;
    use.SetFileName(totals);
    for (const auto& [key, kod, mark] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"1", "K7", S("ОТ_1"_cp)}, {"2", "K8", S("ОТ_2"_cp)}})
      ASSERT_TRUE(soval::TotalsKeyedAppend(use, key, {{soval::kKod, kod}, {soval::kKved, mark}}));
  }
  lumev10::TLumevItem& c = Clone(2016, 3);
  said_.Prefer = S("Да"_cp);
  Shown([&](ui::Form& f) { RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n"); });
  EXPECT_FALSE(module_.Execute(c));
  const std::vector<std::string> asked = said_.Take();
  ASSERT_EQ(asked.size(), 1u);  // the question alone
  EXPECT_NE(asked[0].find(S("\"7\": ИВАНОВ И.И."_cp)), std::string::npos) << asked[0];
  EXPECT_EQ(KeysOf(path), std::vector<std::string>{"2"});
  EXPECT_EQ(Keys(totals), std::vector<std::string>{"2/K8/" + S("ОТ_2"_cp)});

  // the totals file held by another: the message, the calculation kept
  {
    TQzBase other;
    other.Assign(totals);
    ASSERT_TRUE(other.BaseOpen());
    Shown([&](ui::Form& f) { RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n"); });
    EXPECT_FALSE(module_.Execute(c));
    other.BaseClose();
  }
  const std::vector<std::string> held = said_.Take();
  ASSERT_GE(held.size(), 2u);  // the question, the library's, then the totals file's message
  EXPECT_EQ(held.back(),
            Said("Внимание!"_cp, "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp));
  EXPECT_EQ(KeysOf(path), std::vector<std::string>{"2"});
  EXPECT_EQ(Keys(totals), std::vector<std::string>{"2/K8/" + S("ОТ_2"_cp)});
  module_.Retreat(c.Clone);
}

// "Начисления &C" and "Начисления &Н": the two accrual lists over the
// clone's files, captioned with their noun.
TEST_F(CalcList, TheTwoAccrualListsOpen) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  std::vector<std::string> seen;
  for (const char* name : {"FormSpis", "FormSpiN"})
    ui_->Answer(name, [this, &seen, name](ui::Form& f) {
      seen.push_back(std::string(name) + " " + f.Caption());
      RunScriptOn(ui_, f, "  click BitBtnCancel\n");
    });
  Shown([&](ui::Form& f) { RunScriptOn(ui_, f, "  click BitBtnSpis\n  click BitBtn2\n"); });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(seen, (std::vector<std::string>{"FormSpis " + S("Начисления"_cp), "FormSpiN " + S("Начисления"_cp)}));
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// "По&мощь": the document of the data folder itself in the print program;
// with no print program, the command's message.
TEST_F(CalcList, TheHelpOpensFromTheDataFolder) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  Recorder(root_, "viewer");
  root_.Write("WinOrvel/Data/pp922_otp.rtf", "{\\rtf1 }");
  c.PrnApp = Root() + "viewer";
  Shown([&](ui::Form& f) { RunScriptOn(ui_, f, "  click BitBtn1\n"); });
  EXPECT_FALSE(module_.Execute(c));
  const std::string want = Data() + "pp922_otp.rtf\n";
  EXPECT_EQ(SeenWhen(root_, 300, [&](const std::string& s) { return s == want; }), want);
  EXPECT_TRUE(said_.Take().empty());

  c.PrnApp.clear();
  Shown([&](ui::Form& f) { RunScriptOn(ui_, f, "  click BitBtn1\n"); });
  EXPECT_FALSE(module_.Execute(c));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(S("Ошибка выполнения команды:"_cp)), std::string::npos) << said[0];
  module_.Retreat(c.Clone);
}

}  // namespace
