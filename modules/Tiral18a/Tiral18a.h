#pragma once
// The contributions of the working year 2018 in the newer library
// generation: the family's frame, settings and main window with this
// build's values. The family's settings defaults are this build's.
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/Variants.h"

class TTiral18a : public tiral::TTiralFrame {
 public:
  TTiral18a() : TTiralFrame({.Name = "Tiral18a", .Version = "20181225"}) {}
  bool Execute(TQzHeadVarItem& c) override {
    static const tiral::TMainRules rules = tiral::Main2018Rules();
    return tiral::MainExecute(*this, static_cast<tiral::TTiralItem&>(c), rules);
  }
};
