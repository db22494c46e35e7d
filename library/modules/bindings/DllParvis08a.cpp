/*
 * Fetches the departments as one text, which callers keep and pass back to look up a department.
 */
#include "library/modules/bindings/DllParvis08a.h"

#include "library/base/QzLog.h"
#include "platform/codepage.h"

TDllParvis08a::~TDllParvis08a() = default;

std::string TDllParvis08a::QDataset1() {
  // The module must calculate the set before it is fetched; a zero answer ends the attempt.
  if (FuncClone("QDataset1Calculate") == 0) return {};
  return DatasetFetch("QDataset1Memory", "QDataset1Get");
}

bool TDllParvis08a::OKTMO_KPPOfK(const std::string& text, const std::string& key, std::string& oktmo,
                                 std::string& kpp) {
  // The leading :: selects the free function; without it the method would call itself.
  const bool found = ::OKTMO_KPPOfK(text, key, oktmo, kpp);
  if (LogWanted(1))
    LogWrite(1, std::string("      qParvis: К=\""_cp) + key + "\" => OKTMO=\"" + oktmo + std::string("\" КПП=\""_cp) +
                    kpp + "\"");
  return found;
}
