/*
 * Runs the older builds' shared main routine with the 2010 rules, built once.
 */
#include "modules/Tiral/MainOlder.h"
#include "modules/Tiral10a/Tiral10a.h"

bool TTiral10a::Execute(TQzHeadVarItem& c) {
  static const tiral::older::TOlderMainRules rules = tiral::older::Main2010Rules();
  return tiral::older::MainExecute(*this, static_cast<tiral::THeadVarItem&>(c), rules);
}
