#pragma once
// The contributions of the working years from 2017 on: the family's frame
// and settings with this build's values.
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
};
