#pragma once
// The contributions of the working year 2014: the older builds' frame with
// this build's name and version; Execute shows the older builds' main
// window with the 2014 row of its variant table (the tariff codes of
// Mirel14a bound with the other sisters).
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/OlderMain.h"

class TTiral14a : public tiral::TTiralFrameOlder {
 public:
  TTiral14a() : TTiralFrameOlder({.Name = "Tiral14a", .Version = "20161214"}) {}
  bool Execute(TQzHeadVarItem& c) override {
    static const tiral::older::TOlderMainRules rules = tiral::older::Main2014Rules();
    return tiral::older::MainExecute(*this, static_cast<tiral::THeadVarItem&>(c), rules);
  }
};
