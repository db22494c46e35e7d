#pragma once
// The contributions of the working year 2016: the family's frame and
// settings with this build's values. Both its settings records lie in the
// data folder's Init.QzB, so the viewer chosen applies to every machine on
// the same data.
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/Variants.h"

inline tiral::TTiralSettings Tiral16aSettings() {
  tiral::TTiralSettings s;
  s.Local.New = s.Local.Missing = "Start";
  tiral::TiralViewerRefused(s.Init);
  tiral::TiralYearFrom(s.Init, 2016);
  s.YearJob.MinWidth = s.YearJob.MinHeight = 480;
  s.BothInData = true;
  return s;
}

class TTiral16a : public tiral::TTiralFrame {
 public:
  TTiral16a() : TTiralFrame({.Name = "Tiral16a", .Version = "20170306", .SettingsInData = true}) {}
  bool Execute(TQzHeadVarItem& c) override {
    static const tiral::TMainRules rules = [] {
      tiral::TMainRules r = tiral::Main2016Rules();
      r.Settings = Tiral16aSettings();
      return r;
    }();
    return tiral::MainExecute(*this, static_cast<tiral::TTiralItem&>(c), rules);
  }
};
