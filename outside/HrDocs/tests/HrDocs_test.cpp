// The HR-document stand-ins, each built under its name from HrDocs.table and
// driven through the library's binding of its kind: a version the personnel
// card file takes, exactly the exports of its row, the document window named
// after the document, the delete of a person's documents, and no order given.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "library/modules/bindings/Bestor16.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

struct Row {
  std::string name, ops, title;  // title in 1251
};

std::vector<Row> Table() {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/outside/HrDocs/HrDocs.table");
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Row r;
    words >> r.name >> r.ops;
    std::getline(words >> std::ws, r.title);
    r.title = plat::Utf8ToCp1251(r.title);
    rows.push_back(r);
  }
  return rows;
}

TEST(HrDocs, EachModuleAnswersTheCallsOfItsRow) {
  ui::HeadlessScope ui;
  const std::vector<Row> rows = Table();
  ASSERT_EQ(rows.size(), 24u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TBestorDocuments dll;
    dll.Candidates.push_back(std::string(QZ_HR_DOCS_DIR) + "/" + r.name + ".so");
    ASSERT_TRUE(dll.LoadQuiet());
    EXPECT_GE(dll.Version(), "20161117");
    auto has = [&](char op) { return r.ops.find(op) != std::string::npos; };
    EXPECT_EQ(dll.ProcExists("Execute"), has('E'));
    EXPECT_EQ(dll.ProcExists("PerformDelete"), has('D'));
    EXPECT_EQ(dll.ProcExists("FindNumMax"), has('N'));
    ASSERT_NE(dll.Alarm(), 0);
    if (has('E')) {
      std::string text;
      ui->Answer("FormQzMsg", [&](ui::Form& f) {
        text = ui::FindIn<ui::Label>(f, "Label1")->Caption();
        EXPECT_EQ(f.Caption(), r.title);
        ui::Click(ui::FindControl(f, "OKButton"));
      });
      EXPECT_EQ(dll.Execute("", "\\ \\20170", 2017), 0);
      EXPECT_EQ(text, "\r" + r.title + "\r\\ \\20170\r" + std::string("За 2017 год"_cp) + "\r");
    }
    EXPECT_EQ(dll.PerformDelete("\\ \\20170", 1), has('D') ? 0 : -1);
    std::int32_t number = 7;
    EXPECT_EQ(dll.FindNumMax(number), has('N'));
    EXPECT_EQ(number, 0);
    dll.Retreat();
  }
  EXPECT_TRUE(ui->UnusedAnswers().empty());
}

}  // namespace
