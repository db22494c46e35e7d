/*
 * Asks the module for a permanent row's amount, with its notice where the module offers that
 * export.
 */
#include "library/modules/bindings/DllNolve08a.h"

TDllNolve08a::~TDllNolve08a() = default;

bool TDllNolve08a::Calculate_K_KKarsen(const std::string& type, const std::string& k, std::string& sum) {
  return FindTextsOut("Calculate_K_KKarsen", type, k, TOut{sum, kDllText});
}

bool TDllNolve08a::Calculate_K_KKarsen_QVyslMsg(const std::string& type, const std::string& k, std::string& messages,
                                                std::string& sum) {
  // Probed first, so a module lacking the export falls back to the plain calculation, which leaves
  // messages as the caller passed it.
  if (ProcExists("Calculate_K_KKarsen_QVyslMsg"))
    return FindTextsOut("Calculate_K_KKarsen_QVyslMsg", type, k, TOut{messages, kDllText}, TOut{sum, kDllText});
  return Calculate_K_KKarsen(type, k, sum);
}
