#pragma once
// A calculation document filled by hand for the checks and the return: a
// legal entity signed by its head, 1st quarter 2019, place 214, one 13 % line
// of section 1 and one reflected line of section 2; the combo boxes chosen by
// their codes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "modules/Gorva617a/D060Fields.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/codepage.h"

namespace d060test {

inline void Choose(TD060Combo& combo, std::string_view code) {
  combo.Index = -1;
  for (std::size_t i = 0; i < combo.Items->size(); ++i) {
    TD060Combo c = combo;
    c.Index = int(i);
    if (c.Code() == code) combo.Index = int(i);
  }
  ASSERT_TRUE(code.empty() ? combo.Index == 0 : combo.Index >= 0) << code;
}

inline void FillDocument(TD060Model& m) {
  m.Var.OrgCodeSet("\\ \\1");
  m.EditFNSK.Text = "7707";
  m.EditFNSA.Text = "7707";
  Choose(m.ComboBoxType, "1");
  m.EditNameUL.Text = "ООО \"Ромашка\""_cp;
  m.EditINN.Text = "7707083893";
  m.EditKPP.Text = "770701001";
  Choose(m.ComboBoxReorg, "");
  m.EditOKTMO.Text = "45378000";
  m.EditTel.Text = "84951234567";
  Choose(m.ComboBoxPodpisant, "1");
  m.EditPodpisantName0.Text = "СИДОРОВ"_cp;
  m.EditPodpisantName1.Text = "ПЁТР"_cp;
  m.EditPodpisantName2.Text = "ИЛЬИЧ"_cp;
  m.EditApp.Text = std::string(kD060App);
  m.EditFormatVer.Text = std::string(kD060FormatVer);
  m.EditKND.Text = std::string(kD060KND);
  m.EditDate.Text = "10.04.2019";
  Choose(m.ComboBoxPeriod, "21");
  m.EditYear.Text = "2019";
  m.EditNum.Text = "0";
  Choose(m.ComboBoxKodPlace, "214");
  m.Edit060.Text = "5";
  m.Edit070.Text = "1300";
  m.Edit080.Text = "0";
  m.Edit090.Text = "0";
  m.Razd1.Clear();
  m.Razd1.Add({"13", "10000.00", "0.00", "0.00", "1300", "0", "0"});
  m.Razd2.Clear();
  m.Razd2.Add({"20190131", "20190201", "20190204", "10000.00", "1300", "", ""});
}

// A filled document on run values of its own.
struct FilledDocument {
  THeadVar Var;
  TD060Model Model{Var};
  FilledDocument() { FillDocument(Model); }
};

}  // namespace d060test
