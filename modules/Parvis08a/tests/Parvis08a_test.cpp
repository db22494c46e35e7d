// The departments module loaded through its binding class by a host with the
// newer set-up: the department data set of the month's file, the name and
// group look-ups by key, and the list window in choose and browse mode.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "library/modules/bindings/DllParvis08a.h"
#include "modules/common/tests/parvis_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

class Parvis : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    file_ = qztest::ParvisFile(root_, 2016, 3);
    dll_.Candidates.push_back(QZ_MODULE_DLL);
    ASSERT_TRUE(dll_.LoadQuiet());
    const std::string root = root_.path() + "/";
    dll_.PathQzBaseSet(root);
    dll_.PathBDSet(root);
    dll_.PathSysSet(root);
    dll_.PathExpSet(root);
    dll_.YearSet(2016);
    dll_.MonthSet(3);
    ASSERT_TRUE(dll_.Alarm());
  }
  void TearDown() override {
    dll_.Retreat();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  void TwoDepartments() {
    qztest::WriteDepartments(file_, {{"1", S("Бухгалтерия"_cp), "3", "45000000", " 770101001 "},
                                     {"2", S("Склад"_cp), "", "", ""}});
  }
  // The export called as any C host calls it, with its own buffer.
  bool Raw(const char* name, const std::string& key, std::string& buffer, std::int32_t& length) {
    auto f = reinterpret_cast<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*)>(
        plat::FindExport(dll_.Handle, name));
    buffer.resize(1024, '\0');
    const bool ok = AsBool(f(dll_.Clone, key.c_str(), buffer.data(), &length));
    buffer.resize(std::strlen(buffer.c_str()));
    return ok;
  }
  // The list window is answered by `act` on it.
  void Answer(std::function<void(ui::Form&)> act) { ui_->Answer("FormMain", std::move(act)); }

  qztest::TempDir root_;
  ui::HeadlessScope ui_;
  TDllParvis08a dll_;
  std::string file_;
};

TEST_F(Parvis, DatasetOfTheMonthsFile) {
  // a month without a file
  EXPECT_EQ(dll_.FuncClone("QDataset1Calculate"), 0);
  EXPECT_EQ(dll_.QDataset1(), "");

  // the list opened once makes the file with its header record only
  Answer([](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Отделы (Версия 2016.12.09)"_cp));
    EXPECT_EQ(f.GetFont().name, "MS Sans Serif");
    EXPECT_FALSE(f.GetFont().Bold());
    EXPECT_EQ(f.GetFont().size, 8);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll_.Execute(), 0);
  ASSERT_TRUE(std::filesystem::exists(file_));
  {
    TQzBase b;
    b.Assign(file_);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
    EXPECT_EQ(b.FieldGet(qztest::kParvisName, ""), S("Название"_cp));
    EXPECT_EQ(b.FieldGet(qztest::kParvisGroup, ""), S("Примечание"_cp));
    EXPECT_EQ(b.FieldGet(qztest::kParvisOktmo, ""), S("Код ОКТМО"_cp));
    EXPECT_EQ(b.FieldGet(qztest::kParvisKpp, ""), S("КПП"_cp));
    EXPECT_FALSE(b.RecordNext());
    b.BaseClose();
  }

  // a header-only file: true, an empty data set, and a buffer of 0 takes it
  EXPECT_EQ(dll_.FuncClone("QDataset1Calculate"), 1);
  EXPECT_EQ(dll_.FuncClone("QDataset1Memory"), 0);
  std::string text = "x";
  EXPECT_TRUE(dll_.FuncCloneBuffer("QDataset1Get", text, 0));
  EXPECT_EQ(text, "");

  // two departments, the second without OKTMO and KPP
  TwoDepartments();
  const std::string set = dll_.QDataset1();
  EXPECT_EQ(set, "\r\t1\t45000000\t770101001\r\t2\t\t");
  std::string oktmo = "?", kpp = "?";
  EXPECT_TRUE(TDllParvis08a::OKTMO_KPPOfK(set, "1", oktmo, kpp));
  EXPECT_EQ(oktmo, "45000000");
  EXPECT_EQ(kpp, "770101001");
  EXPECT_TRUE(TDllParvis08a::OKTMO_KPPOfK(set, "2", oktmo, kpp));
  EXPECT_EQ(oktmo + kpp, "");
  EXPECT_FALSE(TDllParvis08a::OKTMO_KPPOfK(set, "3", oktmo, kpp));

  // the file gone: false, and the data set made last stays
  std::filesystem::remove(file_);
  EXPECT_EQ(dll_.FuncClone("QDataset1Calculate"), 0);
  EXPECT_EQ(dll_.FuncClone("QDataset1Memory"), std::int32_t(set.size()));
  EXPECT_TRUE(dll_.FuncCloneBuffer("QDataset1Get", text, std::int32_t(set.size())));
  EXPECT_EQ(text, set);
}

TEST_F(Parvis, NameAndGroupOfADepartmentByKey) {
  TwoDepartments();
  struct Case {
    const char* export_;
    std::string key;
    std::int32_t capacity;
    bool found;
    std::string text;     // the buffer afterwards (it comes in as "default")
    std::string message;  // what the message window said
  } cases[] = {
      {"FindNameOfCard", "1", 1023, true, S("Бухгалтерия"_cp), ""},
      {"FindkItOfCard", "1", 1023, true, "3", ""},
      {"FindNameOfCard", "", 1023, false, "default", ""},
      {"FindNameOfCard", "9", 1023, false, "default", ""},
      {"FindNameOfCard", " 1", 1023, false, "default", ""},  // keys compare exactly
      {"FindkItOfCard", "2", 1023, true, "default", ""},     // no group: the caller's text
      {"FindNameOfCard", "1", 5, false, "default", "(5 < 11)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.export_) + " \"" + c.key + "\" " + std::to_string(c.capacity));
    std::string message;
    if (!c.message.empty())
      ui_->Answer("FormQzMsg", [&](ui::Form& f) {
        message = ui::FindIn<ui::Label>(f, "Label1")->Caption();
        ui::Click(ui::FindControl(f, "Продолжить"_cp));
      });
    std::string buffer = "default";
    std::int32_t length = c.capacity;
    EXPECT_EQ(Raw(c.export_, c.key, buffer, length), c.found);
    EXPECT_EQ(buffer, c.text);
    if (!c.message.empty()) {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      EXPECT_NE(message.find(S("НЕДОСТАТОЧНО ПАМЯТИ!"_cp)), std::string::npos) << message;
    }
  }
  // the binding's look-ups with their defaults
  std::string name;
  dll_.FindNameOfCardDef("2", "?", name);
  EXPECT_EQ(name, S("Склад"_cp));
  dll_.FindkItOfCardDef("7", "?", name);
  EXPECT_EQ(name, "?");
}

TEST_F(Parvis, ExecuteCardStartsOnTheKeyAndHandsBackTheChoice) {
  TwoDepartments();
  struct Case {
    std::string start;
    bool chosen;
    std::string after;
  } cases[] = {
      {"2", true, "2"},   // the start row is selected: Enter chooses it
      {"", false, ""},    // no row: Enter does nothing, Esc cancels
      {"7", false, "7"},  // an unknown key opens on no row and stays in the buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.start + "\"");
    Answer([&](ui::Form& f) {
      // the older window: every panel, and the card commands in choose mode too
      for (const char* panel : {"ToolBar1", "PanelResult", "PanelEdit"})
        EXPECT_TRUE(ui::FindControl(f, panel)->Visible()) << panel;
      EXPECT_EQ(ui::FindControl(f, "Memo1"), nullptr);
      EXPECT_TRUE(ui::FindControl(f, "BitBtnAdd")->Enabled());
      EXPECT_EQ(ui::FindControl(f, "BitBtnEdit")->Enabled(), c.chosen);
      ui::PressEnter();
      if (f.ModalResult() == ui::mrNone) ui::PressEsc();
    });
    std::string key = c.start;
    EXPECT_EQ(dll_.ExecuteCard(key), c.chosen);
    EXPECT_EQ(key, c.after);
  }
}

TEST_F(Parvis, DepartmentFormTakesThePlaceOfTheCard) {
  TwoDepartments();
  Answer([](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainJob", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Добавление отдела"_cp));
    EXPECT_EQ(f.Width(), 520);
    EXPECT_EQ(f.Height(), 240);
    EXPECT_EQ(f.Constraints().minWidth, 400);
    EXPECT_TRUE(f.GetFont().Bold());
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditN"));
    EXPECT_EQ(ui::FindControl(f, "LabelNote")->Caption(),
              S("Поля ОКТМО и КПП заполняются, если Ваша организация перечисляет НДФЛ по различным ОКТМО и КПП"_cp));
    auto* panel = ui::FindIn<ui::Panel>(f, "PanelDown");
    auto* ok = ui::FindControl(f, "BitBtnOK");
    auto* cancel = ui::FindControl(f, "BitBtnCancel");
    EXPECT_EQ(cancel->Left() + cancel->Width(), panel->ClientWidth() - 8);
    EXPECT_EQ(ok->Left() + ok->Width(), cancel->Left() - 4);
    EXPECT_EQ(ok->Caption(), S("Сохранить"_cp));
    ui::Click(cancel);
  });
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(qztest::ReferenceField(file_, "0", S("К"_cp)), "-");  // cancelled: nothing added
}

TEST_F(Parvis, ExecuteCardRefusesABufferTooSmallForTheChosenKey) {
  qztest::WriteDepartments(file_, {{"1", S("Бухгалтерия"_cp)}, {"10", S("Цех"_cp)}});
  Answer([](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(1);  // key 10
    ui::PressEnter();
  });
  std::string message;
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    message = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "Продолжить"_cp));
  });
  auto card = reinterpret_cast<QzBool (*)(std::int32_t, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "ExecuteCard"));
  char buffer[8] = "1";
  std::int32_t length = 1;
  EXPECT_FALSE(AsBool(card(dll_.Clone, buffer, &length)));
  EXPECT_STREQ(buffer, "1");
  EXPECT_EQ(length, 1);
  EXPECT_NE(message.find("(1 < 2)"), std::string::npos) << message;
}

TEST_F(Parvis, LogOfTheNewerGeneration) {
  plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
  const std::string log = root_ / "log";
  std::filesystem::create_directories(log);
  TDllParvis08a host;  // a second clone of the loaded module
  host.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(host.LoadQuiet());
  host.LogPathSet(log + "/");
  host.LogLevelSet(10);
  host.LogDefine();
  host.LogEnable();
  host.PathQzBaseSet(root_.path() + "/");
  host.PathBDSet(root_.path() + "/");
  host.PathSysSet(root_.path() + "/");
  host.PathExpSet(root_.path() + "/");
  EXPECT_TRUE(host.Alarm());
  EXPECT_TRUE(host.Retreat());
  host.LogDisable();
  plat::SetNowForTest(std::nullopt);
  std::stringstream all;
  all << std::ifstream(log + "/20240131.txt", std::ios::binary).rdbuf();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(all, line)) lines.push_back(line.substr(0, line.find('\r')).substr(13));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       S("Parvis08a: (0) .................... Версия=20161209"_cp), "Parvis08a: (10) Alarm(1)...",
                       "Parvis08a: (10) Alarm(1): AlarmCount=1", "Parvis08a: (10) Alarm(1)=True",
                       "Parvis08a: (10) Retreat(1)...", "Parvis08a: (10) Retreat(1): AlarmCount=0",
                       "Parvis08a: (10) Retreat(1)=True", "Parvis08a: (0) ~~~~~~~~~~~~~~~~~~~~"}));
}

}  // namespace
