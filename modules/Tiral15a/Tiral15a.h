#pragma once
// The contributions of the working year 2015: the older builds' frame
// counting Alarm and Retreat per clone, with the version line in its log;
// Execute shows the older builds' main window with the 2015 row of its
// variant table.
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/OlderMain.h"

class TTiral15a : public tiral::TTiralFrameOlder {
 public:
  TTiral15a() : TTiralFrameOlder({.Name = "Tiral15a", .Version = "20161214", .Counted = true, .VersionLine = true}) {}
  bool Execute(TQzHeadVarItem& c) override {
    static const tiral::older::TOlderMainRules rules = tiral::older::Main2015Rules();
    return tiral::older::MainExecute(*this, static_cast<tiral::THeadVarItem&>(c), rules);
  }
};
