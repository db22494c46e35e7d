/*
 * Builds a throwaway folder tree and a clone rooted in it, then opens the main window over them
 * and captures it while it is modal. The libraries and the personnel file are laid before the
 * frame exists, but the cards have to wait for SetYearPaths, because their path is read from the
 * clone. The caller chooses the frame class, the year, the rules and the picture's name, so one
 * body can serve several builds.
 */
#pragma once
// An older build's main window with three cards of a year under the Qt
// driver offscreen, on the build's frame over the real code lists, budgets
// and departments and the personnel and tariff-code stand-ins: saved as
// <build>/screenshots/<name>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// The ASSERT_ macros return from the function they stand in, so this must stay void; a caller
// carries on after a failed one.
template <class Frame>
void OlderMainShot(const std::string& year, const tiral::older::TOlderMainRules& rules, const std::string& name) {
  namespace fs = std::filesystem;
  namespace ui = plat::ui;
  // Declared first so that it is destroyed last, after the form and the frame that work inside it.
  qztest::TempDir tree;
  for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
  // Keeps the built file's own name, and accepts a folder that is already there: Q/WinOrvel
  // receives two libraries.
  auto place = [&](const char* built, const std::string& folder) {
    fs::create_directories(tree / folder);
    fs::copy_file(built, tree / folder / fs::path(built).filename(), fs::copy_options::overwrite_existing);
  };
  place(QZ_DRAMIN08A, "Q/Bestor");
  place(QZ_TARLO08A, "Q/WinOrvel");
  place(QZ_YOLAN08A, "Q/WinOrvel");
  place(QZ_PARVIS08A, "Q/WinOrvel/Dll");
  place(QZ_MIREL14A, "Q/Tiral10");
  // The records are uneven: P2 has no ФО, and P3 has neither ФО nor ФДр.
  qztest::MakePersonnel(tree / ("B/Bestor/Data/" + year + "/Main.QzB"), {{{S("К"_cp), "P1"},
                                                                          {S("П"_cp), " "},
                                                                          {S("ФН"_cp), "15"},
                                                                          {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                          {S("ФИ"_cp), S("ИВАН"_cp)},
                                                                          {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                                                          {S("ФДр"_cp), "19800115"},
                                                                          {S("ПКат"_cp), S("НР"_cp)},
                                                                          {S("ФС"_cp), "1"}},
                                                                         {{S("К"_cp), "P2"},
                                                                          {S("П"_cp), " "},
                                                                          {S("ФН"_cp), "7"},
                                                                          {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                                                          {S("ФИ"_cp), S("АННА"_cp)},
                                                                          {S("ФДр"_cp), "19900505"},
                                                                          {S("ФС"_cp), "2"}},
                                                                         {{S("К"_cp), "P3"},
                                                                          {S("П"_cp), " "},
                                                                          {S("ФН"_cp), "8"},
                                                                          {S("ФФ"_cp), S("КУЗНЕЦОВ"_cp)},
                                                                          {S("ФИ"_cp), S("ОЛЕГ"_cp)},
                                                                          {S("ФС"_cp), "1"}}});
  qztest::QtScope qt;
  Frame frame;
  frame.LogPathSet((tree / "Log/").c_str());
  frame.LogDefine();
  frame.LogEnable();
  // CloneCreate writes the clone's number here, and the later frame calls address the clone by it.
  std::int32_t n = -1;
  frame.CloneCreate(&n);
  tiral::THeadVarItem* c = frame.HeadVarItemOf(n);
  c->PathQzBase = tree / "Q/";
  c->PathBD = tree / "B/";
  c->PathSys = tree / "S/";
  c->PathExp = tree / "E/";
  frame.YearSet(n, year);
  ASSERT_EQ(frame.AlarmOlder(n), 1);
  ASSERT_TRUE(tiral::SetYearPaths(*c, year));
  {
    // The block ends the record object's life before the form is made over the same card file.
    tiral::TMainUse use;
    std::vector<qztest::Fields> cards;
    for (const char* p : {"P1", "P2", "P3"}) {
      // The card's own key is "1" plus the person's digit, so P1 gets "11" and P3 gets "13"; КФ
      // carries the person's key.
      qztest::Fields card = {{S("К"_cp), std::string("1") + p[1]}, {S("КФ"_cp), p}, {S("ТРФ"_cp), "01"}};
      for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "100000.00");
      cards.push_back(card);
    }
    qztest::MakeByUse(use, plat::NativePath(c->FileCards).value(), cards);
  }
  tiral::older::TFormMain form(rules, frame, *c);
  ASSERT_TRUE(form.Activate());
  EXPECT_EQ(form.View->ListBox->Count(), 3);
  // Registered before ShowModal, which does not return until the modal result is set inside this
  // handler.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, name);
    f.SetModalResult(ui::mrCancel);
  });
  form.ShowModal();
  form.FormClose();
  frame.LogDisable();
}

}  // namespace qztest
