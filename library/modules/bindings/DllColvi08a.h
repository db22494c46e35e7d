#pragma once
// Binding of Colvi08a: the length-of-service period editor, outside the suite.

#include <array>
#include <string>

#include "library/modules/bindings/DllFamily.h"

// One length-of-service row: С1 С2 СТ СО СС СС1 СС2 ССп СД СД1 СД2 СДс СДк.
using TServiceRow = std::array<std::string, 13>;

class TDllColvi08a : public TDllOf<TDllOlderSetUp<TDllCalls<TQzDllFrm>>, "Colvi08a"> {
 public:
  ~TDllColvi08a() override;

  // The period of the report: the year with four digits followed by "0101".
  void PeriodSet(const std::string& period);
  // The editor of one row: true when the user confirmed; then all thirteen
  // come back. Each text goes in a buffer of kDllTextKiB bytes, no capacity passed.
  bool Execute(TServiceRow& row);
};
