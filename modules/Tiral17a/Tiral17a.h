#pragma once
// The contributions of the working years from 2017 on: the family's frame
// and settings with this build's values.
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/Variants.h"

inline tiral::TTiralSettings Tiral17aSettings() {
  tiral::TTiralSettings s;
  tiral::TiralYearFrom(s.Init, 2017);
  s.YearJob.MinWidth = s.YearJob.MinHeight = 480;
  return s;
}

class TTiral17a : public tiral::TTiralFrame {
 public:
  TTiral17a() : TTiralFrame({.Name = "Tiral17a", .Version = "20180514"}) {}
  bool Execute(TQzHeadVarItem& c) override {
    static const tiral::TMainRules rules = [] {
      tiral::TMainRules r = tiral::Main2017Rules();
      r.Settings = Tiral17aSettings();
      return r;
    }();
    return tiral::MainExecute(*this, static_cast<tiral::TTiralItem&>(c), rules);
  }
};
