#include "modules/Fenwo08a/MVIni.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"

namespace fenwo {

const std::array<TMVIniField, kIniCount> kMVIniFields = {{
    {"КУ"_cp, &TMVIniUse::KU, "EditKU", ""},
    {"НУ"_cp, &TMVIniUse::NU, "EditNU", ""},
    {"НДФЛ"_cp, &TMVIniUse::NDFL, "EditNDFL", ""},
    {"НН"_cp, &TMVIniUse::NN, "EditNN", ""},
    {"МВ"_cp, &TMVIniUse::MV, "EditMV", ""},
    {"НМВ"_cp, &TMVIniUse::NMV, "EditNMV", ""},
    {"УМВ"_cp, &TMVIniUse::UMV, "EditUMV", ""},
    {"НУМВ"_cp, &TMVIniUse::NUMV, "EditNUMV", ""},
    {"СРР"_cp, &TMVIniUse::SRR, "EditSPF", ""},
    {"НАЛ"_cp, &TMVIniUse::Nal, "EditNal", ""},
    {"ЧСТ"_cp, &TMVIniUse::Sec, "EditSec", "2"},
    {"ЧДЕ"_cp, &TMVIniUse::Dec, "EditDec", "3"},
}};

TMVIniUse::TMVIniUse(std::string_view file) {
  Name = std::string("Настройки машины"_cp);
  SetFileName(file);
  Clear();
}

TMVIniUse::~TMVIniUse() = default;

void TMVIniUse::HeaderDescribe(TQzBase& base) {
  for (const TMVIniField& f : kMVIniFields) base.FieldSet(f.Code, "");
}

void TMVIniUse::Clear() {
  for (const TMVIniField& f : kMVIniFields) this->*f.Value = std::string(f.Default);
}

void TMVIniUse::ReadFields(TQzBase& base) {
  for (const TMVIniField& f : kMVIniFields) {
    const std::string value = StrTrim(base.FieldGet(f.Code, ""));
    if (!value.empty()) this->*f.Value = value;
  }
}

void TMVIniUse::WriteFields(TQzBase& base) {
  for (const TMVIniField& f : kMVIniFields) base.FieldSet(f.Code, StrTrim(this->*f.Value));
}

void MVIniRefuse(const TMVIniCheck& check) { AskOK("Внимание!"_cp, "Вернуться"_cp, check.Text); }

}  // namespace fenwo
