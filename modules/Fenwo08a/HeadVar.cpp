#include "modules/Fenwo08a/HeadVar.h"

#include "library/base/QzLog.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllWislo08a.h"
#include "modules/Fenwo08a/FormMain.h"
#include "modules/common/QzFrame.h"

namespace fenwo {

namespace {

using C = TQzHeadVarItem;

TFenwoItem& Item(TQzHeadVarItem& c) { return static_cast<TFenwoItem&>(c); }

std::vector<TQzSisterRow> FenwoSisters() {
  const std::vector<TQzCandidate> program = QzCandidatesProgram();
  return {
      QzSister<TDllKarsen08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllParvis08a>(
          program, TQzSetUpKind::Newer,
          {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"}, {&C::PathData, "..\\..\\"}}),
      QzSister<TDllTessar10a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllNolve08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllTarlo08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllWislo08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
  };
}

}  // namespace

std::string TFenwoItem::LoanFile() const { return QzYearFolder(PathData, Year) + FileName + FileExt; }

std::string TFenwoItem::SettingsFile() const { return QzMonthFile(PathData, Year, "MVini", Month, ".QzB"); }

TLoanContext TFenwoItem::Context() const {
  return {this, Sisters ? Sisters->As<TDllKarsen08a>() : nullptr, Sisters ? Sisters->As<TDllParvis08a>() : nullptr,
          Settings.get()};
}

std::string PrintProgram(const TQzHeadVarItem& c) { return c.PrnApp == "Start" ? std::string() : c.PrnApp; }

TFenwoModule::TFenwoModule()
    : TQzModule({.Name = "Fenwo08a",
                 .Version = "20161209",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Fenwo",
                 .FileExt = ".QzB",
                 .Year = 2008,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .CardKind = TQzResultKind::TruncMin,
                 .QueryKind = TQzResultKind::TruncMin}),
      TCardQueries(static_cast<TQzModule&>(*this)) {}

std::unique_ptr<TQzHeadVarItem> TFenwoModule::NewItem() { return std::make_unique<TFenwoItem>(); }

bool TFenwoModule::Open(TQzHeadVarItem& item) {
  TFenwoItem& c = Item(item);
  c.Use = std::make_unique<TMainUse>();
  c.Use->Clone = c.Clone;
  c.Use->SetFileName(c.LoanFile());
  c.Settings = std::make_unique<TMVIniUse>(c.SettingsFile());
  c.Sisters = std::make_unique<TQzSisterSet>(FenwoSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TFenwoModule::Close(TQzHeadVarItem& item) {
  TFenwoItem& c = Item(item);
  c.Use.reset();
  c.Settings.reset();
  c.Sisters.reset();  // LogDisable, unload and free each, in table order
}

bool TFenwoModule::Execute(TQzHeadVarItem& item) {
  TFenwoItem& c = Item(item);
  if (!c.Opened()) return false;
  LogWrite(10, "Execute...");
  bool chosen = false;
  {
    TFormMain form(c, this);
    form.CaptionFromNoun();
    chosen = form.ExecuteShow();
  }
  LogWrite(10, "Execute Done");
  return chosen;
}

bool TFenwoModule::ExecuteCard(TQzHeadVarItem& item, std::string& key) {
  TFenwoItem& c = Item(item);
  if (!c.Opened()) return false;
  TFormMain form(c, this);
  form.CaptionFromNoun();
  return form.ExecuteCardShow(key);
}

TQzBUseIt* TFenwoModule::OpenUse(TQzHeadVarItem& c) { return Item(c).Opened() ? Item(c).Use.get() : nullptr; }

void TFenwoModule::PrnAppSet(std::int32_t clone, const char* text) {
  Call(clone, [&](TQzHeadVarItem& c) { c.PrnApp = QzPrnAppOrFallback(text ? text : ""); });
}

QzBool TFenwoModule::FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit,
                                      std::int32_t* debitLength, char* credit, std::int32_t* creditLength) {
  return AccountsOf(kAccountCodes, false, clone, key, code, debit, debitLength, credit, creditLength);
}

QzBool TFenwoModule::FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator,
                                   const char* itemSeparator, char* buffer, std::int32_t* length) {
  if (CardText(key).empty()) return 0;
  static const TCardDeductions kRows{kDeductionCodes, kDeductionCodes[0], kDeductionCodes[1]};
  return TCardQueries::FindDedListOf(kRows, clone, key, pairSeparator, itemSeparator, buffer, length);
}

}  // namespace fenwo
