// The older window's two import commands on the runs without widgets:
// "Запись новая" (the record files, the variant by the working year) and
// "Запись данных" (the old dBase payroll in the 2010 build; the record
// files in the 2012 variant, without a question, in the 2014 and 2015
// builds, which know no old payroll).
#include "library/dialogs/QzMsg.h"
#include "modules/Tiral/DbfImport.h"
#include "modules/Tiral/OlderImport.h"
#include "modules/Tiral/OlderMain.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/closehold.h"
#include "platform/ui/forms.h"

namespace tiral::older {

namespace ui = plat::ui;

namespace {

// The window frozen around a run, "Стоп" and the progress label shown; the
// closing message, then the window and its list back.
void RunIn(TFormMain& w, const std::function<TOlderImportEnd(const TOlderImportProgress&)>& body,
           const TOlderImportRules& rules) {
  // the window closes once the run is over: it releases the modules the run asks
  const ui::CloseHold hold(&w);
  w.ListFreeze();
  w.PanelMainEnable(false);
  w.CommandsUpdate();
  w.StopRequested = false;
  w.StopShow(true);
  w.ProcessShow(true);
  TOlderImportProgress progress;
  progress.Show = [&w](const std::string& t) { w.LabelProcess->SetCaption(t); };
  progress.Messages = [] { ui::App().ProcessMessages(); };
  progress.Stop = [&w] { return w.StopRequested; };
  TOlderImportEnd end = body(progress);
  if (end == TOlderImportEnd::Stopped) w.StopRequested = true;
  w.ProcessShow(false);
  w.StopShow(false);
  OlderImportClosing(rules, end);
  w.PanelMainEnable(true);
  w.CommandsUpdate();
  // the stamp forgotten: the list is read again at once
  if (w.View && w.View->Use) w.View->Use->Stamp.Clear();
  w.ListThaw();
}

// What both imports take from the window: the year folder, the working
// year and the month box's month, the year's tariff codes.
template <class TInput>
TInput InputOf(TFormMain& w) {
  TInput in;
  in.PathYear = w.Clone.PathYear;
  in.Year = StrPadLeft(IntToText(w.WorkYear()), '0', 4);
  in.Month = w.ComboBox1->ItemIndex() + 1;
  in.TariffCode = w.Records.Year.TariffCode;
  in.DisabledTariffCode = w.Records.Year.DisabledTariffCode;
  return in;
}

TOlderImportInput RecordFilesInput(TFormMain& w) {
  auto in = InputOf<TOlderImportInput>(w);
  in.PathOrvelData = w.Clone.PathWinOrvelData;
  in.NonResidentCode = w.Records.Year.ForeignTariffCode;
  return in;
}

// The record files' run on the window, the question already answered or none.
void RecordFilesRun(TFormMain& w, const TOlderImportRules& rules) {
  const TOlderImportInput in = RecordFilesInput(w);
  TDramin08aPersonnel personnel(w.Clone.DllDramin);
  RunIn(
      w, [&](const TOlderImportProgress& p) { return OlderImportMonth(rules, in, personnel, w.Clone.Clone, p); },
      rules);
}

// The build's "Запись данных" from the record files; false for the 2010
// build, whose command reads the old payroll.
bool RecordFilesRulesOf(const TOlderMainRules& build, TOlderImportRules& rules) {
  if (build.Funds == &Rules2014()) rules = ImportRules2014();
  else if (build.Funds == &Rules2015()) rules = ImportRules2015();
  else return false;
  return true;
}

}  // namespace

void ImportCommandsWire(TFormMain& w) {
  w.OnImpNew = [&w] {
    TOlderImportRules rules = ImportRules2010(w.WorkYear());
    if (!OlderImportAsk(rules)) return;
    rules.Ask = false;
    RecordFilesRun(w, rules);
  };
  w.OnImport = [&w] {
    if (TOlderImportRules rules; RecordFilesRulesOf(w.Rules, rules)) {
      RecordFilesRun(w, rules);
      return;
    }
    // the question before the window is frozen
    if (!DbfImportAsk()) return;
    auto in = InputOf<TDbfImportInput>(w);
    in.Ask = false;
    in.PathPeople = w.Clone.PathPeople;
    in.PathOrvel = w.Clone.PathOrvel;
    TDramin08aPersonnel personnel(w.Clone.DllDramin);
    RunIn(
        w, [&](const TOlderImportProgress& p) { return DbfImportMonth(in, personnel, w.Clone.Clone, p); },
        ImportRulesDbase());
  };
}

}  // namespace tiral::older
