/*
 * Imports income certificates for a list of persons from a totals module loaded at run time, and
 * shows the protocol of it in a window. Generate loads and prepares the module, ImportRun has it
 * calculate and walks through the persons, and PersonImport turns each into one record passed to
 * Add, with its sections by rate collected in Job. The model reaches the window only through
 * callbacks, and one that is not set is skipped. Cancelling is a flag looked at between persons,
 * so a certificate is never left half built by it.
 */
#include "modules/Gorva218a/Imp16.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportRecord.h"
#include "modules/common/reports/ReportTotals.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace ui = plat::ui;
using plat::Finally;

namespace {

// Digit texts compared as numbers (an empty one is 0).
long long Num(std::string_view digits) { return std::atoll(std::string(digits).c_str()); }

// Lengths of the "=" rules around a protocol message: the short one for the refusals in Generate,
// the long one for the results of ImportRun. The text between them is neither cut nor padded.
constexpr std::size_t kFrameShort = 36, kFrameLong = 44;

}  // namespace

// Returns at once the first status that is open-ended or lasts to the end of the period, else the
// one that ended latest within the year, else an empty text. For 2015 and month 6 the end is
// 20150630: of two rows ending 20150331 and 20150520 the second wins, and one ending 20141231 is
// passed over.
std::string P050StatusOfPeriod(TQzBFieldList& person, int year, int monthMax) {
  TQzDate d;
  // When the date is refused, the period is taken to run to the end of the year.
  std::string end = d.SetDate(year, monthMax, DateMonthDays(year, monthMax)) ? d.TextYMD() : IntToText(year) + "1231";
  const std::array<std::string_view, 3> codes = {"ФСк"_cp, "ФС1"_cp, "ФС2"_cp};
  const std::string endMonth = end.substr(0, 6);
  bool found = false;
  std::string code, bestFrom, bestTo;
  for (const std::vector<std::string>& row : ReportRowsRead(person, codes)) {
    const std::string &from = row[1], &to = row[2];
    // Starts are compared by month, so a status that began on 20150615 still counts for a period
    // ending in June 2015. An empty start is 0 and passes.
    if (Num(from.substr(0, std::min<std::size_t>(6, from.size()))) > Num(endMonth)) continue;
    if (to.empty() || Num(to) >= Num(end)) return row[0];
    // Only rows that ended before the period's end get here, so another year means an earlier one.
    if (Num(to.substr(0, std::min<std::size_t>(4, to.size()))) != year) continue;
    // The latest end wins; with equal ends, the later start.
    if (!found || Num(to) > Num(bestTo) || (Num(to) == Num(bestTo) && Num(from) > Num(bestFrom))) {
      found = true;
      code = row[0];
      bestFrom = from;
      bestTo = to;
    }
  }
  return code;
}

// Gives the section letter for a rate and the protocol lines that explain it. A rate outside the
// known set is replaced and reported: "15" for a resident yields two lines and the letter of 13%,
// "35" for a non-resident the letter of 30%.
TP050RateLetter P050RateLetterOf(bool resident, const std::string& rate, int number) {
  TP050RateLetter r;
  const std::string n = "(N=" + IntToText(number) + ")";
  const auto at = [&](const char* percent) { return S("   по ставке "_cp) + percent + "% " + n; };
  int value = TextToInt(rate);
  if (value == 0) {
    r.Lines.push_back(S("   по ставке 0% пропускаем"_cp));
    return r;
  }
  if (resident) {
    if (value != 9 && value != 13 && value != 35) {
      r.Lines.push_back(S("   неизвестная ставка: "_cp) + rate + S("%; загрузим по ставке 13%"_cp));
      value = 13;
    }
    // The number alone cannot tell dividends from the ordinary 13%, so the text is compared too.
    // This relies on TextToInt giving 13 for "13d". An unknown rate changed to 13 above keeps its
    // own text and does not match.
    if (value == 13 && StrTrim(rate) == "13d") {
      r.Letter = S("Д"_cp);
      r.Lines.push_back(S("   по ставке 13% ДИВИДЕНДЫ "_cp) + n);
      return r;
    }
    r.Letter = value == 9 ? S("Ц"_cp) : value == 35 ? S("В"_cp) : S("П"_cp);
    r.Lines.push_back(at(value == 9 ? "9" : value == 35 ? "35" : "13"));
    return r;
  }
  if (value != 13 && value != 15 && value != 30) {
    r.Lines.push_back(S("   неизвестная ставка: "_cp) + rate + S("%; загрузим по ставке 30%"_cp));
    value = 30;
  }
  r.Letter = value == 13 ? S("Н"_cp) : value == 15 ? S("Ы"_cp) : S("Б"_cp);
  r.Lines.push_back(at(value == 13 ? "13" : value == 15 ? "15" : "30"));
  return r;
}

// ---- The model ----

void TImp16Model::Line(const std::string& line) {
  if (Protocol) Protocol(line);
}

void TImp16Model::Frame(const std::vector<std::string>& lines, std::size_t width) {
  const std::string rule(width, '=');
  Line(rule);
  for (const std::string& l : lines) Line(l);
  Line(rule);
}

void TImp16Model::Generate() {
  // Retreat, LogDisable and the release follow as far as the steps went, however the import ends.
  TLordUse<TDllSoval16a> totals;
  const std::string file = S(kReportTotals) + kQzDllExt;
  // The folders to search and the module's name have to be set before Load uses them.
  totals->Candidates = ReportTotalsCandidates({Var.PathWinOrvel, Var.PathOrvel, Var.PathApplication + "..\\WinOrvel\\",
                                               Var.PathApplication + "..\\Orvel\\"},
                                              TTotalsFolders::ModuleFirst);
  totals->SetMissingModule(S(kReportTotals));
  if (!totals.Load()) {
    LogWrite(0, S("   Невозможно, нет модуля \""_cp) + file + "\"");
    Frame({S("Невозможно, нет модуля \""_cp) + file + "\""}, kFrameShort);
    return;
  }
  ReportTotalsSetUp(totals, LogFolder, LogLevel, Icon, Var.PathApplication + "..\\", Var.PathSystem + "..\\", Var.Print,
                    Year, MonthMax);
  if (!totals.Alarm()) {
    // a refusal says so rather than leaving the protocol empty
    LogWrite(0, S("   Невозможно, модуль \""_cp) + file + S("\" не готов"_cp));
    Frame({S("Невозможно, модуль \""_cp) + file + S("\" не готов"_cp)}, kFrameShort);
    return;
  }
  ImportRun(totals.Dll());
}

void TImp16Model::ImportRun(TDllSoval16a& totals) {
  Idle = false;
  CancelRequested = false;
  if (Running) Running(true);
  TQzBase buffer;
  // Tells the cleanup below whether there is a calculation to free.
  bool calculated = false;
  // Runs on every way out, including a failed calculation and an exception. It is declared after
  // buffer, so Job.Source is reset before the record it may point to is destroyed. Setting Idle
  // turns the Cancel button back into one that closes the window.
  Finally done([&] {
    if (calculated) totals.NDFL215Free();
    Job.Source = nullptr;
    Job.SectionsClear();
    Idle = true;
    if (Running) Running(false);
  });
  totals.NDFL215SetMonthMax(MonthMax);
  calculated = totals.NDFL215Calculate(Persons) != 0;
  if (!calculated) {
    Frame({S("ОШИБКА!"_cp), S("Расчет справок о доходах 2-НДФЛ НЕ выполнен"_cp)}, kFrameLong);
    LogWrite(0, S("   Расчет справок о доходах 2-НДФЛ НЕ выполнен"_cp));
    return;
  }
  totals.NDFL215SetOKTMO(Oktmo);
  totals.NDFL215SetKPP(Kpp);
  if (totals.NDFL215Select() <= 0) return;

  number_ = StartNumber;
  const int window = TextToInt(StrTrim(WindowNumber));
  // The question comes up only when the two numbers differ. With 1 in the parameters and 25 in the
  // window, OK starts at 25 and any other answer keeps 1.
  if (window != StartNumber &&
      AskTextOKCancel("Внимание"_cp,
                      S("\rНачальный номер справок в \"Параметрах\" = "_cp) + IntToText(StartNumber) + "," +
                          S("\rа поле \"Нач.номер\" в основном окне = "_cp) + IntToText(window) + ",\r" +
                          S("\rС какого номера начать нумерацию справок?\r"_cp),
                      S("Начать с "_cp) + IntToText(window), S("Начать с "_cp) + IntToText(StartNumber)) == kQzAskOK)
    number_ = window;

  const int n = int(Persons.size());
  for (int k = 1; k <= n; ++k) {
    if (Step) Step(k, n);
    // The window's Step handles waiting messages, so a click on Cancel made meanwhile is seen
    // here, before the next person is begun. Certificates already added stay.
    if (CancelRequested) break;
    PersonImport(totals, Persons[std::size_t(k - 1)], buffer);
    // Advances for skipped persons too, because the gauge's maximum is the number of persons.
    if (Advance) Advance();
  }
  std::vector<std::string> end;
  if (CancelRequested) {
    end.push_back(S("Импорт ОТМЕНЕН!"_cp));
    LogWrite(0, S("   Импорт ОТМЕНЕН"_cp));
  } else {
    end.push_back(S("Импорт выполнен"_cp));
  }
  Frame(end, kFrameLong);
}

// Each early return leaves number_ as it was, so skipped persons make no gaps in the numbering.
void TImp16Model::PersonImport(TDllSoval16a& totals, const std::string& key, TQzBase& buffer) {
  std::string taxText;
  // Only the result matters here; taxText is not read afterwards.
  if (!totals.NDFL215Tax(key, taxText) && !LoadWithoutIncome) return;
  TQzBUseIt personnel;
  personnel.SetFileName(PersonnelFile);
  // The buffer serves all persons in turn, so the fields of the previous one are removed first.
  buffer.FieldsClear();
  if (!personnel.RecordOfCode(0, key, buffer)) return;
  const std::string tab = buffer.FieldGet("ФН"_cp, "");
  const std::string name = "(" + tab + ") " + buffer.FieldGet("ФФ"_cp, "") + " " + buffer.FieldGet("ФИ"_cp, "") + " " +
                           buffer.FieldGet("ФО"_cp, "");
  // a person imported before keeps the one certificate
  if (Existing) {
    const std::string had = Existing(StrTrim(tab), StrTrim(buffer.FieldGet("ФФ"_cp, "")));
    if (!had.empty()) {
      const std::string line = name + S(" - справка уже есть (N="_cp) + had + ")";
      Line(line);
      LogWrite(0, "    " + line);
      return;
    }
  }
  buffer.FieldSet(p050::kTabNumber, tab);
  buffer.FieldSet(p050::kSign, IntToText(Sign));
  Job.Source = &buffer;
  // Clears the sections at every return, so the next person starts with none.
  Finally forget([&] {
    Job.Source = nullptr;
    Job.SectionsClear();
  });

  std::string status = P050StatusOfPeriod(buffer, Year, MonthMax);
  if (status.empty()) {
    Line(name + S(" - НЕТ СТАТУСА!"_cp));
    LogWrite(0, "    " + name + S(" - НЕТ СТАТУСА!"_cp));
    if (AskTextOKCancel("Внимание"_cp,
                        "\r" + name + S("\rНе указан СТАТУС!\r\rЗагрузить как \"Резидент\" или Пропустить?\r"_cp),
                        "Резидент"_cp, "Пропустить"_cp) == kQzAskOK)
      status = "1";
  }
  // Written after the question, so a status chosen there goes into the certificate. A refusal
  // leaves it empty and the person is skipped.
  buffer.FieldSet(p050::kStatus, status);
  if (status.empty()) return;
  // Any other status code counts as non-resident; this decides both the known rates and the
  // standard one.
  const bool resident = status == "1";
  const std::string statusLine = name + (resident ? S(" - Резидент"_cp) : S(" - Нерезидент"_cp));
  Line(statusLine);
  LogWrite(0, "    " + statusLine);

  const auto say = [&](const std::string& line) {
    Line(line);
    // The log takes the line without its first three characters, the indent: "   по ставке 13%
    // (N=5)" is logged as "    - по ставке 13% (N=5)". The minimum keeps substr from throwing on a
    // shorter line.
    LogWrite(0, "    - " + line.substr(std::min<std::size_t>(3, line.size())));
  };
  StrList rates;
  const bool asked = totals.NDFL215TaxList(key, rates);
  if (!asked && !LoadWithoutIncome) return;
  if (rates.empty()) {
    if (!LoadWithoutIncome) return say(S("   нет доходов и вычетов"_cp));
    const std::string standard = resident ? "13" : "30";
    say(S("   нет доходов и вычетов: загрузим по ставке "_cp) + standard + "%");
    rates = {standard};
  }
  for (const std::string& rate : rates) {
    TP050JobArrayItem& item = Job.Sections[std::size_t(Job.SectionAdd())];
    Ndfl215Data data;
    if (!totals.NDFL215Read(key, rate, data)) {
      Line(S("   Ставка "_cp) + rate + S("% - НЕУДАЧНО"_cp));
      LogWrite(0, S("   - Ставка "_cp) + rate + S("% - НЕУДАЧНО"_cp));
      continue;
    }
    // All sections of a person show the same number_, since they belong to one certificate.
    const TP050RateLetter letter = P050RateLetterOf(resident, rate, number_);
    for (const std::string& l : letter.Lines) say(l);
    item.Rate = letter.Letter;
    item.Months = data.months;
    item.IncomeCodes = data.incomeCodes;
    item.IncomeSums = data.incomeSums;
    item.DeductionCodes = data.discountCodes;
    item.DeductionSums = data.discountSums;
    item.YearDeductionCodes = data.deductionCodes;
    item.YearDeductionSums = data.deductionSums;
    // The totals come by position, so these indexes alone tie each sum to its member.
    item.TaxCalculated = data.totals[0];
    item.AdvancePayments = data.totals[1];
    item.TaxWithheld = data.totals[2];
    item.Total4 = data.totals[3];
    item.Total5 = data.totals[4];
  }
  buffer.FieldSet(p050::kNumber, IntToText(number_));
  // Add is called while Job still holds the source and the sections, which are dropped on return.
  if (Add) Add(buffer);
  ++number_;
}

// ---- The window ----

TFormImp16::TFormImp16(TImp16Model& model, ui::Component* owner) : TFormEFFile(owner), Model(model) {
  SetName("FormImp16");
  SetCaption("Протокол импорта..."_cp);
  MemoFile->SetHint("Протокол импорта..."_cp);
  MemoFile->SetReadOnly(true);
  for (ui::BitBtn* b : {BitBtnSaveA, BitBtnSave}) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  BitBtnCancel->SetHint("Закрыть протокол"_cp);
  // Keeps the button from closing the window by itself; BitBtnCancelClick decides what a click
  // does.
  BitBtnCancel->ModalResult = ui::mrNone;
  // The callbacks capture this form, so the model must not call them once the form is gone.
  Model.Protocol = [this](const std::string& line) { WriteLine(line); };
  Model.Step = [this](int k, int n) {
    LabelProgress->SetCaption(IntToText(k) + "/" + IntToText(n));
    // Without this a click on Cancel would wait until the import had ended.
    ui::App().ProcessMessages();
  };
  Model.Advance = [this] {
    GaugeProgress->AddProgress(1);
    ui::App().ProcessMessages();
  };
  Model.Running = [this](bool running) {
    BitBtnCancel->SetCaption(running ? "Отменить"_cp : "&Закрыть"_cp);
    BitBtnCancel->SetHint(running ? "Отменить импорт"_cp : "Закрыть протокол"_cp);
  };
}

void TFormImp16::Run() {
  if (TimerLock) TimerLock();
  // Unlocks the timer even when the base Run throws.
  Finally unlock([this] {
    if (TimerUnlock) TimerUnlock();
  });
  TFormEFFile::Run();
}

void TFormImp16::ProgressReset() {
  TFormEFFile::ProgressReset();
  GaugeProgress->SetMaxValue(int(Model.Persons.size()));
}

void TFormImp16::Generate() { Model.Generate(); }

void TFormImp16::BitBtnCancelClick(ui::Object*) {
  // During an import the click only raises the flag and the window stays open; closing needs
  // another click once Idle is set.
  if (Model.Idle) SetModalResult(ui::mrCancel);
  else Model.CancelRequested = true;
}
