// The monthly calculation run: the check of the totals file against the
// cards, the list of people, the preparation with its reserve copy, and the
// stages behind the progress window. The income tax and the budget split
// are models of their own (Stages.h), answered here from the sisters.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/records/QzBase.h"
#include "library/system/QzDir.h"
#include "modules/Soval/BackYolan.h"
#include "modules/Soval/CalcRun.h"
#include "modules/Soval16a/Soval.h"
#include "modules/Soval16a/Stages.h"
#include "modules/common/QzRanges.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

// Runs the monthly calculation: the totals file is checked against the people's cards, the people
// to calculate are chosen, and the income tax and budget split stages run behind a progress
// window. CheckAgainstCards() also gathers the codes found in the file, which PeopleOf() needs, so
// it has to come first. Each stage function builds its own TSisterServices and TStageRun over the
// shared TCalcRun, and reports lines it could not write through run.AppendFailed. A user who stops
// the check ends the run before the people are listed.
const std::string kAttention(S("Внимание!"_cp));
const std::string kRun = "CalculateOfKarsen: ";

// Shows the fields that are filled, each on a row of its own, and ends with a full stop; a line
// with none gives empty text. The fields must have been read into the record beforehand.
std::string Details(TQzBase& b) {
  static const std::pair<std::string_view, std::string_view> kShown[] = {
      {kTnm, "\rТаб.номер=\""_cp}, {kFio, "\rФИО=\""_cp},           {kNach, "\rНач./Удерж.=\""_cp},
      {kSum, "\rСумма=\""_cp},     {kKskd, "\rСкидка=\""_cp},       {kSskd, "\rСумма скидки=\""_cp},
      {kKvych, "\rВычет=\""_cp},   {kSvych, "\rСумма вычета=\""_cp}};
  std::string out;
  for (const auto& [code, head] : kShown) {
    const std::string v = StrTrim(b.FieldGet(code, ""));
    if (!v.empty()) out += std::string(head) + v + "\"";
  }
  return out.empty() ? out : out + ".";
}

// The second question of an unknown line: delete it or leave it.
void OfferDeletion(TQzBase& b, const std::string& what) {
  const std::string warning = S("\rУдаление НЕОБРАТИМО, поэтому убедитесь"_cp
                                "\rв правильности выполняемых действий,"_cp
                                "\rза консультацией обратитесь к обслуживающему"_cp
                                "\rперсоналу или поставщику программы!\r"_cp);
  const std::string text =
      S("\rНа данном этапе имеется возможность\rудалить ошибочную запись из БД \"Итоги\".\r\r"_cp) + what + "\r" +
      warning;
  // Only the answer 1 deletes; closing the window in another way leaves the line. The record
  // deleted is the one b stands on, so b must not be moved between reading the line and asking.
  if (MsgTextOKCancel(kAttention, text, "Удалить"_cp, "Оставить так"_cp) == 1) {
    SovalLog(0, S("- \"Удалить ошибочную запись\""_cp));
    // A failed deletion is logged and does not stop the check.
    SovalLog(0, b.RecordDelete() ? S("  Удалено!"_cp) : S("  НЕ УДАЛЕНО!"_cp));
  } else {
    SovalLog(0, S("- \"Продолжить\""_cp));
  }
}

// Asks about a line the cards do not know; false when the user stops the run.
bool AskUnknown(TQzBase& b, const std::string& question, const std::string& what) {
  // The first question decides about the whole run, the second, in OfferDeletion(), about this
  // line alone.
  if (MsgTextOKCancel(kAttention, question, "Продолжить"_cp, "Отменить"_cp) != 1) {
    SovalLog(0, S("- \"Отменить\""_cp));
    return false;
  }
  OfferDeletion(b, what);
  return true;
}

// The check of the totals file against the cards; `withLines` gets every
// person that has a line. False when the user stopped the run.
bool CheckAgainstCards(TCalcRun& run, std::set<std::string>& withLines) {
  std::string keys = run.Karsen.FindKList("");
  std::string numbers = run.Karsen.FindNumberList("");
  // The list starts with its separator, which is added at the end as well so that the last code is
  // enclosed too. "|7|12" becomes "|7|12|", where "|12|" is found and "|2|" is not.
  if (!keys.empty()) keys += keys[0];
  TQzBase b;
  b.Assign(run.Use.FileName);
  // With no file to read the check passes and withLines stays empty.
  if (!b.Exists() || !b.BaseOpen()) return true;  // the preparation reports it
  // Each name ends with a zero character, added as a char because a zero inside a C string would
  // end it. The list has to cover all that Details() shows, besides the person's code.
  const std::string fields = std::string(kKod) + '\0' + std::string(kTnm) + '\0' + std::string(kFio) + '\0' +
                             std::string(kNach) + '\0' + std::string(kSum) + '\0' + std::string(kKskd) + '\0' +
                             std::string(kSskd) + '\0' + std::string(kKvych) + '\0' + std::string(kSvych) + '\0';
  bool go = true;
  if (b.RecordGo(run.Use.HeaderCount))
    while (go && b.RecordNext() && b.RecordReadSome(fields, true)) {
      const std::string kod = StrTrim(b.FieldGet(kKod, ""));
      const std::string tnm = StrTrim(b.FieldGet(kTnm, ""));
      const std::string details = Details(b);
      if (!kod.empty()) {
        // The code is noted before the cards are searched, so a person missing from the cards is
        // in withLines too, even if the line is then deleted.
        withLines.insert(kod);
        // An empty card list matches nothing, and then each line with a code leads to the
        // question.
        if (!keys.empty() && keys.find(keys.substr(0, 1) + kod + keys.substr(0, 1)) != std::string::npos) continue;
        SovalLog(0, kRun + S("ОШИБКА! Нет К-кода в БД \"Карточки людей\":\rК-код = \""_cp) + kod + "\"" + details);
        const std::string what = S("Код = \""_cp) + kod + "\"" + details;
        go = AskUnknown(b,
                        std::string("\rВ БД \"Итоги\" есть запись о сотруднике, кода\rкоторого нет в справочнике "_cp
                                    "\"Карточки людей\"!\r\r"_cp) +
                            what + "\r",
                        what);
      } else if (TotalsLineWithoutPerson(kod, tnm)) {
        // A line with neither code nor number cannot be tied to anyone, so it ends the run without
        // offering a choice.
        SovalLog(0, kRun + S("ОШИБКА! В записи БД \"Итоги\" нет К-кода и Табельного номера сотрудника"_cp));
        TotalsNoPersonMessage();
        go = false;
      } else {
        // A line known just by its number is accepted when the number is on a card, but it adds
        // nothing to withLines.
        SovalLog(0, kRun + S("СООБЩЕНИЕ! В записи БД \"Итоги\" нет К-кода сотрудника:"_cp) + details);
        // the card module lists the numbers as ranges
        if (NumberInRanges(tnm, numbers)) continue;
        SovalLog(0, kRun + S("ОШИБКА! Нет Табельного номера в БД \"Карточки людей\":"_cp) + details);
        go = AskUnknown(b,
                        std::string("\rВ итоговом файле есть запись о сотруднике,\rтабельного номера которого нет\r"_cp
                                    "в справочнике \"Карточки людей\"!\r"_cp) +
                            details + "\r",
                        details);
      }
    }
  // Reached after a stop as well, so the file is closed either way.
  b.BaseClose();
  return go;
}

// The stages' questions to the sisters, with this build's own.
class TSisterServices : public TFamilyServices<TCalcServices16a> {
 public:
  // parvis and yolan may be null. karsen and tessar are kept as references and have to outlive
  // this object.
  TSisterServices(TCalcRun& run, TDllKarsen16a& karsen, TDllTessar16a& tessar, TDllParvis08a* parvis,
                  TDllYolan08a* yolan)
      : TFamilyServices(run, yolan), karsen_(karsen), tessar_(tessar), parvis_(parvis) {}
  std::string DedTypeOf(const std::string& k) override { return karsen_.FindDedTypeOfK(k, ""); }
  std::string DatasetSoval16() override { return tessar_.QDatasetSoval16(); }
  std::string DepartmentName(const std::string& d) override {
    std::string name;
    // Without the module, or for an empty department, the name stays empty.
    if (parvis_ && !d.empty()) parvis_->FindkItOfCardDef(d, "", name);
    return name;
  }

 private:
  TDllKarsen16a& karsen_;
  TDllTessar16a& tessar_;
  TDllParvis08a* parvis_;
};

// The build's own sisters of a run.
TDllKarsen16a& Karsen16(TCalcRun& run) { return static_cast<TDllKarsen16a&>(run.Karsen); }
// The cast is not checked at run time; it holds because CalculateOfKarsen() fills the run with
// this build's modules. Karsen16() and ItemOf() rest on the same condition.
TDllTessar16a& Tessar16(TCalcRun& run) { return static_cast<TDllTessar16a&>(run.Tessar); }
TSovalItem& ItemOf(TCalcRun& run) { return static_cast<TSovalItem&>(run.C); }

TStageRun StageRunOf(TCalcRun& run, TCalcServices16a& services) {
  // An item without a file name of its own works on the standard totals stem.
  TStageRun s{services,   run.Use,     run.C.PathData, run.C.FileName.empty() ? S(soval::kTotalsStem) : run.C.FileName,
              run.C.Year, run.C.Month, run.People};
  // the switches of the clone's own month; a missing settings file is never made here
  TDatabaseIni ini;
  // The switches come from the item's own data folder, for its year and month.
  ini.SetFileName(run.C.PathData + "Init.QzB");
  ini.DefaultsPeriodSet(run.C.Year, run.C.Month);
  if (ini.LoadExisting()) {
    s.TaxSplit = ini.TaxSplit;
    s.DeductionsSplit = ini.DeductionsSplit;
    s.BudgetSplit = ini.BudgetSplit;
  } else {
    // without the file the record's own defaults of the month
    s.TaxSplit = s.BudgetSplit = SplitByDefault(run.C.Year, run.C.Month) ? 1 : 0;
  }
  return s;
}

bool IncomeTax(TCalcRun& run) {
  // This stage gets no budgets module, hence the null at the end.
  TSisterServices services(run, Karsen16(run), Tessar16(run), ItemOf(run).Sisters->As<TDllParvis08a>(), nullptr);
  TStageRun s = StageRunOf(run, services);
  const bool ok = IncomeTaxStage(s);
  // Joined with the earlier value, so that a later stage without losses cannot clear a loss
  // already noted.
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

bool BudgetSplit(TCalcRun& run) {
  // If the budgets cannot be opened the stage fails before anything is calculated.
  TDllYolan08a* yolan = BudgetsOpened(ItemOf(run).Sisters->As<TDllYolan08a>());
  if (!yolan) return false;
  TSisterServices services(run, Karsen16(run), Tessar16(run), ItemOf(run).Sisters->As<TDllParvis08a>(), yolan);
  TStageRun s = StageRunOf(run, services);
  s.BackSplit = BackSplitBy(services, run.C.Clone);
  const bool ok = BudgetSplitStage(s);
  // Called whether the stage succeeded or not, and only after it, since services goes on using
  // yolan until then.
  yolan->Retreat();
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

}  // namespace

bool TSovalModule::CalculateOfKarsen(TSovalItem& c, const std::string& separator, const std::string& keys) {
  return CalcRunFramed(c.Opened(), c.Sisters.get(), {"Tessar16a", "Karsen16a", "Nolve08a", "Parvis08a"}, separator,
                       keys, [&](TCalcWait& wait) {
                         // Tessar16a, Karsen16a and Nolve08a are dereferenced here, so they must
                         // be present by the time the lambda runs. Parvis08a is looked up later as
                         // a pointer that may be null.
                         TCalcRun run{c, *c.Use, *c.Sisters->As<TDllTessar16a>(), *c.Sisters->As<TDllKarsen16a>(),
                                      *c.Sisters->As<TDllNolve08a>()};
                         std::set<std::string> withLines;
                         if (!CheckAgainstCards(run, withLines)) return false;
                         run.People = PeopleOf(run, separator, keys, withLines);
                         // The stages are passed in the order tax, then budget split.
                         return CalcStagesRun(run, wait, " НЕ удалена"_cp, IncomeTax, BudgetSplit);
                       });
}

}  // namespace soval
