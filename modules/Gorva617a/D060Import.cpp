/*
 * Brings payroll totals from a separately loaded module into both sections of the document.
 * ImportZar finds and starts the module, takes its data as one text and has it parsed into
 * parallel lists. D060ImportDialogue then settles on one OKTMO and KPP pair, and D060ImportGroup
 * copies the rows carrying that group's number. Until the dialogue returns a group the document is
 * untouched, so a refusal or a cancel before that point leaves it as it was.
 */
#include "modules/Gorva617a/D060Import.h"

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Gorva617a/D060Model.h"
#include "modules/common/reports/ReportTotals.h"
#include "platform/codepage.h"

namespace {

// The parallel lists may differ in length, so a missing item reads as empty text instead of
// running past the end.
std::string At(const StrList& list, std::size_t i) { return i < list.size() ? list[i] : std::string(); }
std::string Round(const std::string& t, int decimals) { return NumToText(decimals, TextToNum(t)); }

// "Очистить" (true) or "Добавить".
bool AskClear(std::string_view section) {
  // Just the first button gives true. Any other result means adding, so existing lines are cleared
  // on an explicit answer alone.
  return AskTextOKCancel("Внимание!"_cp,
                         S("\r"_cp) + std::string(section) +
                             S(" ОЧИСТИТЬ перед импортом\rили ДОБАВИТЬ сведения к уже существующим?\r"_cp),
                         "Очистить"_cp, "Добавить"_cp) == kQzAskOK;
}

constexpr std::string_view kTotals = kReportTotals;

void Refused() {
  LogWrite(0, "   ОШИБКА! Импорт некорректен!"_cp);
  AskTextCancel("Внимание!"_cp, "\rИмпорт НЕ выполнен!\r"_cp, "Отменить"_cp);
}

}  // namespace

std::vector<std::string> D060TotalsCandidates(const std::string& folder, const std::string& payrollProgram,
                                              const std::string& program) {
  std::vector<std::string> bases;
  // The folder is joined as it stands, so it must already end with a separator.
  if (!folder.empty()) bases.push_back(folder + "WinOrvel\\");
  bases.push_back(payrollProgram);
  bases.push_back(program + "..\\WinOrvel\\");
  return ReportTotalsCandidates(bases, TTotalsFolders::DllFirst);
}

void TD060Model::BitBtnImportClick() {
  LogWrite(0, "Импорт..."_cp);
  const std::string folder = ChDirFolder();
  if (!folder.empty()) LogWrite(0, S(" БД=\""_cp) + folder + "\"");
  else if (!ChDirItems.empty()) LogWrite(0, " БД текущая"_cp);
  ImportZar(folder);
  LogWrite(0, "Импорт завершен"_cp);
}

void TD060Model::ImportZar(const std::string& folder) {
  // Retreat, LogDisable and the release follow as far as the steps went, however the import ends.
  TLordUse<TDllSoval16a> totals;
  const std::string file = std::string(kTotals) + kQzDllExt;
  // Candidates and the missing-module name are set before Load.
  totals->Candidates = D060TotalsCandidates(folder, Var.PathWinOrvel, Var.PathApplication);
  totals->SetMissingModule(std::string(kTotals));
  if (!totals.Load()) {
    LogWrite(0, S("   Невозможно, нет модуля \""_cp) + file + "\"");
    AskTextCancel("Внимание!"_cp, S("\rНевозможно, нет модуля \""_cp) + file + "\"\r", "Отменить"_cp);
    return;
  }
  // A nonzero LogLevel wins over the check box; with level 0 a checked box gives 1 and an
  // unchecked one 0. Without a chosen database both folders are the parents of the host's program
  // and system folders; with one, both are that database.
  ReportTotalsSetUp(totals, LogFolder,
                    LogLevel != 0         ? LogLevel
                    : CheckBoxLog.Checked ? 1
                                          : 0,
                    AppIcon ? *AppIcon : plat::ui::Bitmap(), folder.empty() ? Var.PathApplication + "..\\" : folder,
                    folder.empty() ? Var.PathSystem + "..\\" : folder, Var.Print, TextToInt(StrTrim(EditYear.Text)),
                    D060PeriodLastMonth(ComboBoxPeriod.Code()));
  totals->PrnAppSet(Var.Print);
  // a module that refuses to rise gets the same word as an empty data set
  if (!totals.Alarm()) return Refused();
  const std::string text = totals->NDFL616Text();
  if (text.empty()) return Refused();
  Ndfl616Data data;
  TDllSoval16a::NDFL616Parse(text, data);
  // The callback hands the module the parsed pair lists together with the current pair, which the
  // module may replace.
  const int group = D060ImportDialogue(*this, data, [&](std::string& oktmo, std::string& kpp) {
    return totals->NDFL616Choice_to_OKTMO_KPP(data.oktmo, data.kpp, oktmo, kpp);
  });
  // A negative group means the user stopped; nothing has been written to the document yet.
  if (group < 0) return;
  D060ImportGroup(*this, data, group);
  if (Notice)
    Notice(S(
        "\rРАЗДЕЛ 1:\r- Не определены строки 080, 090.\r\rРАЗДЕЛ 2:\r- Заполнен информацией за весь период, а нужно только за квартал.\rТак сделано для того, чтобы проконтроллировать все суммы.\rПеред формированием документа (файла) нужно ВЫДЕЛИТЬ\rсоответствующие отчетному периоду записи, которые должны быть\rотражены в декларации.\r- Нет информации о датах выплаты доходов:\rиспользуется последнее число месяца, нужно УКАЗАТЬ правильное.\r- Возможно суммы должны быть разделены на несколько частей.\rсейчас отпускные и больничные выплаты (если таковые были)\rуказаны отдельно от зарплаты, возможно их нужно объединить\r(или разделить дополнительно с учетом дат их выплат).\r\rТРЕБУЕТСЯ ТЩАТЕЛЬНЫЙ КОНТРОЛЬ!\r"_cp));
}

void TD060Model::CheckBoxLogClick(bool checked) {
  CheckBoxLog.Checked = checked;
  // The explanation is asked for only when the box is being switched on and no log level is set
  // already. Its answer then decides the final state of the box.
  if (!checked || LogLevel != 0) return;
  CheckBoxLog.Checked =
      AskTextOKCancel(
          "Внимание!"_cp,
          "\rОтметка устанавливается, если требуется\rдетальный протокол работы режима \"Импорт\"\rдля выявления ошибок и неточностей!\r\rПри обычной работе (когда ошибок нет)\rустанавливать эту отметку не требуется,\rтак как значительно увеличивается размер\rфайла протокола.\r\rЕсли необходима консультация,\rобратитесь к обслуживающему персоналу.\r"_cp,
          "Включить"_cp, "Отключить"_cp) == kQzAskOK;
}

int D060ImportDialogue(TD060Model& m, const Ndfl616Data& data, const TD060PairChoice& choose) {
  for (;;) {
    if (AskTextOKCancel("Внимание!"_cp,
                        "\rCведения из пакета программ \"ОРВЕЛ\" подготовлены.\r\rВыполнить Импорт?\r"_cp,
                        "Выполнить"_cp, "Отменить"_cp) != kQzAskOK)
      return -1;
    // Each round starts again from the sender's own OKTMO and KPP, so a pair chosen in a failed
    // round is not carried over.
    std::string oktmo = m.EditOKTMO.Text, kpp = m.EditKPP.Text;
    // Zero asks the question again. A negative result goes on to the search with the pair as it
    // stands.
    if (choose && choose(oktmo, kpp) == 0) continue;
    // The position in the pair lists is the group number. With duplicate pairs the first one wins.
    for (std::size_t i = 0; i < data.oktmo.size(); ++i)
      if (data.oktmo[i] == oktmo && At(data.kpp, i) == kpp) return int(i);
    if (AskTextOKCancel("Внимание!"_cp,
                        S("\rНЕТ ИНФОРМАЦИИ\rпо указанным ОКТМО=\""_cp) + oktmo + S("\" и КПП=\""_cp) + kpp + "\"!\r",
                        "Вернуться"_cp, "Отменить"_cp) != kQzAskOK)
      return -1;
  }
}

void D060ImportGroup(TD060Model& m, const Ndfl616Data& data, int group) {
  const std::size_t g = std::size_t(group);
  // The rows carry their group as text, so the number is compared in that form: group 2 takes the
  // rows marked "2".
  const std::string number = IntToText(group);
  const bool clear1 = AskClear("Раздел 1"_cp);
  TD060Edit* const totals[] = {&m.Edit060, &m.Edit070, &m.Edit080, &m.Edit090};
  const StrList* const lines[] = {&data.line060, &data.line070, &data.line080, &data.line090};
  // The four totals are replaced whichever answer was given; clearing or adding concerns the list
  // of lines only.
  for (int i = 0; i < 4; ++i) {
    m.SetText(*totals[i], At(*lines[i], g));
    m.Edit060Exit(*totals[i]);
  }
  if (clear1) m.Razd1.Clear();
  bool merged13 = false;
  for (std::size_t r = 0; r < data.s1Group.size(); ++r) {
    if (data.s1Group[r] != number) continue;
    const auto line = [&](std::size_t k) {
      return TD060Line1{Round(At(data.s1Rate, k), 0),    Round(At(data.s1Line020, k), 2),
                        Round(At(data.s1Line025, k), 2), Round(At(data.s1Line030, k), 2),
                        Round(At(data.s1Line040, k), 0), Round(At(data.s1Line045, k), 0),
                        Round(At(data.s1Line050, k), 0)};
    };
    TD060Line1 l = line(r);
    // The rate is compared after rounding to no decimals. For rows with rates 13, 30 and 13, the
    // first pass adds the third row to the first, the second row is added on its own, and the
    // third is skipped because merged13 is set. The list gets two lines.
    if (l.Rate == "13") {
      // every rate-13 row of the group in the first one's line
      if (merged13) continue;
      merged13 = true;
      for (std::size_t k = r + 1; k < data.s1Group.size(); ++k) {
        if (data.s1Group[k] != number || TextToInt(At(data.s1Rate, k)) != 13) continue;
        const TD060Line1 more = line(k);
        // The amounts added here are already rounded by line(), so the total is the sum of the
        // rounded rows rather than a rounding of their sum.
        l.Income = NumStrAdd(l.Income, more.Income);
        l.Dividends = NumStrAdd(l.Dividends, more.Dividends);
        l.Deductions = NumStrAdd(l.Deductions, more.Deductions);
        l.Tax = NumStrAdd(l.Tax, more.Tax);
        l.TaxDividends = NumStrAdd(l.TaxDividends, more.TaxDividends);
        l.Advance = NumStrAdd(l.Advance, more.Advance);
      }
    }
    m.Razd1.Add(l);
  }
  m.Sort(1);
  // Section 2 has its own question, so one section can be cleared while the other is added to.
  if (AskClear("Раздел 2"_cp)) m.Razd2.Clear();
  const TD060Quarter q = m.Quarter();
  for (std::size_t r = 0; r < data.s2Group.size(); ++r) {
    if (data.s2Group[r] != number) continue;
    const std::string d100 = At(data.s2Line100, r), d110 = At(data.s2Line110, r), d120 = At(data.s2Line120, r);
    m.Razd2.Add({d100, d110, d120, Round(At(data.s2Line130, r), 2), Round(At(data.s2Line140, r), 0),
                 At(data.s2Remark, r), Razd2MarkOfDates(q.Start, q.End, d100, d110, d120)});
  }
  m.Sort(2);
  // both sections changed: the document must ask before its changes are lost
  m.SetModified();
}
