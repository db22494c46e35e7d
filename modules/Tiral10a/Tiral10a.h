#pragma once
// The contributions of the working years 2010 to 2013: the older builds'
// frame with this build's name and version; Execute shows the older builds'
// main window with this build's row of the variant table.
#include "modules/Tiral/FrameOlder.h"
#include "modules/Tiral/MainOlder.h"

class TTiral10a : public tiral::TTiralFrameOlder {
 public:
  TTiral10a() : TTiralFrameOlder({.Name = "Tiral10a", .Version = "20161214"}) {}
  bool Execute(TQzHeadVarItem& c) override {
    static const tiral::older::TOlderMainRules rules = tiral::older::Main2010Rules();
    return tiral::older::MainExecute(*this, static_cast<tiral::THeadVarItem&>(c), rules);
  }
};
