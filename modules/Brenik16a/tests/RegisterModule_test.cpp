// The register through the built module as a host drives it: the list of
// March 2016 opened by Execute, its register button, the dialog's "Файл XML",
// the writer's window building the register when shown and saving it; a
// name changed in the save dialog is put back with the message, and the
// saved file is checked by xmllint against the project's schema.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "library/modules/LordDll.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik16a/MainUse.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;
using BrenikUse = TLordUse<TDllBrenik16a>;

class RegisterModule : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Both the binding and the module's folders start from root_, and module_ is the one candidate
    // the test hands over.
    module_ = Place("Brenik16a", "root/WinOrvel/Dll/Brenik16a.so");
  }
  std::string Data() const { return root_ + "WinOrvel/Data/"; }
  std::string module_;
};

TEST_F(RegisterModule, TheListsButtonSavesTheMonthsRegister) {
  std::filesystem::create_directories(Data() + "2016");
  {
    // Selects the build data of Brenik16a while the test writes the files itself; the block ends
    // it before the built module is loaded.
    QzBuildScope build(QzBuildOf("Brenik16a"));
    brenik16::TMainUse use;
    // The two sheets differ in register number and date: 3 of 15.03.2016 and 4 of 16.03.2016. The
    // register made below is number 3, so the second sheet has to stay out of it.
    MakeByUse(use, Data() + "2016/HsAl03.QzB",
              {{{S("К"_cp), "1"},
                {S("КОД"_cp), "K7"},
                {S("РеНМ"_cp), "3"},
                {S("РеДТ"_cp), "15.03.2016"},
                {S("ПРЧ"_cp), "0"},
                {S("ДНБ"_cp), "01.03.2016"},
                {S("СМФ"_cp), "300.00"},
                {S("РеДБЛ"_cp), "01.03.2016"}},
               {{S("К"_cp), "2"},
                {S("КОД"_cp), "K8"},
                {S("РеНМ"_cp), "4"},
                {S("РеДТ"_cp), "16.03.2016"},
                {S("ПРЧ"_cp), "4"},
                {S("ДНБ"_cp), "01.03.2016"}}});
    TDatabaseIni ini;
    ini.SetFileName(Data() + "Init.QzB");
    ini.Load();
    // This number becomes the second part of the register's file name.
    ini.SetText("РНСХ"_cp, "7701234567");
    ini.SetText("ПРД"_cp, "ООО Ромашка"_cp);
    ini.Save();
  }
  {
    DraminBuild build;
    std::filesystem::create_directories(root_ + "Bestor/Data/2016");
    // К here matches КОД of sheet 1, which is how the surname reaches the register. K8 has no
    // entry, and register 3 does not need one.
    MakePersonnel(root_ + "Bestor/Data/2016/Main.QzB",
                  {{{S("К"_cp), "K7"}, {S("ФФ"_cp), S("Иванова"_cp)}, {S("ФДр"_cp), "19800115"}}});
  }
  auto host = std::make_unique<BrenikUse>();
  (*host)->Candidates.push_back(module_);
  ASSERT_TRUE(host->Load());
  (*host)->SetUpNewer({root_ + "WinOrvel/", Data(), root_ + "System/", root_ + "System/Kimsa/", root_ + "SysDll/",
                       "viewer", root_ + "WinOrvel/Rtf/"},
                      2016, 3);
  ASSERT_TRUE(host->Alarm());

  Messages said(ui_);
  const std::string out = root_ + "out/";
  std::filesystem::create_directories(out);
  std::string offered;
  // The answers are registered from the innermost window outwards, all before Execute. They run
  // the other way round: the list opens FormPrn, its check button the writer's window, and that
  // one's save button this dialog.
  ui_->AnswerFile("SaveDialog1", [&](ui::FileDialog& d) {
    // Keep the offered name before overwriting it; both are compared later.
    offered = d.FileName;
    d.FileName = out + "renamed.xml";
    return true;
  });
  ui_->Answer("MainXmlFile", [&](ui::Form& f) {
    // The text is built while the window's time advances, so the test waits for the closing tag,
    // up to the limit of 5000. Saving earlier would catch an unfinished register.
    ui_->AdvanceUntil([&] { return ui::FindControl(f, "MemoFile")->Text().find("</ROWSET>") != std::string::npos; },
                      5000);
    ui::Click(ui::FindControl(f, "BitBtnSave"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormPrn", [&](ui::Form& f) {
    EXPECT_FALSE(ui::FindControl(f, "BitBtnRtf")->Enabled());
    EXPECT_EQ(ui::FindControl(f, "ComboBoxNomR")->Text(), "3");
    ui::Click(ui::FindControl(f, "BitBtnCheck"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnRtf"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(host->Dll().Execute(), 0);

  // Traced from the data: organisation number 7701234567, register date 15.03.2016 as 2016_03_15,
  // register number 3.
  const std::string name = "E_7701234567_2016_03_15_3.xml";
  EXPECT_EQ(offered, name);
  ASSERT_TRUE(std::filesystem::exists(out + name));
  EXPECT_FALSE(std::filesystem::exists(out + "renamed.xml"));
  // In this order: the changed name is reported first, then the save under the offered name.
  EXPECT_THAT(said.Take(), ::testing::ElementsAre(::testing::HasSubstr("Имя файла не должно изменяться!"_cp),
                                                  ::testing::HasSubstr("сохранен успешно."_cp)));
  std::string lint;
  // 2>&1 brings the error output into the pipe, so a schema error appears in the failure message
  // below.
  FILE* p = popen(("xmllint --noout --schema '" + std::string(QZ_REGISTER_XSD) + "' '" + out + name + "' 2>&1").c_str(),
                  "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) lint.append(buf, n);
  // Closed after the pipe is read to its end. A status of 0 means that xmllint ran and found the
  // file valid.
  EXPECT_EQ(pclose(p), 0) << lint;
  const std::string bytes = ReadAll(out + name);
  // The file starts with the UTF-8 byte order mark, and the surname is therefore looked for after
  // conversion from code page 1251.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find(plat::Cp1251ToUtf8("<SURNAME>Иванова</SURNAME>"_cp)), std::string::npos);
  // The batch number is the file name without its extension, then the record's number. Finding :1
  // and no :2 shows that one sheet went in.
  EXPECT_NE(bytes.find("<BATCH_NO>E_7701234567_2016_03_15_3:1</BATCH_NO>"), std::string::npos);
  EXPECT_EQ(bytes.find(":2</BATCH_NO>"), std::string::npos);
  // Released here while the message catcher is still alive; left to the end of the scope, the host
  // would go after it.
  host.reset();
}

}  // namespace
