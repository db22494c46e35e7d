/*
 * Writes two printed documents, the certificate and the 1-НДФЛ register card, for the card in the
 * editor or for the rows of a list. Each print command works inside CardPrintModules, which holds
 * the personnel and totals modules, and writes its file through QzDocumentWrite. The writing
 * lambdas set flags by reference, and these together with the write result decide afterwards
 * between a message and showing the document. Register cards also need an order of calls on the
 * totals module: NDFL1CalculateOfQKBestor, then NDFL116Select, then the card bodies, then
 * NDFL1Free.
 */
#include "modules/Karsen/CardPrint.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/system/QzExec.h"
#include "modules/Karsen/CardEditor.h"
#include "modules/Karsen/Karsen.h"
#include "modules/Karsen/print/KarSpMonths.h"
#include "modules/Karsen/print/KarSpWrite.h"
#include "modules/Karsen/print/Ndfl1Write.h"
#include "modules/Karsen/print/PrintName.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "modules/common/QzPrint.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace karsen {

namespace {

// the clone was opened by the card module (TKarsenModule::Open)
const TKarsenBuild* BuildOf(const TKarsenItem& c) {
  // Null for a clone that was not opened; callers test for it or run under CardPrintModules, which
  // has tested it already.
  return c.Module ? &static_cast<const TKarsenModule*>(c.Module)->Build() : nullptr;
}

// Null when the clone has no sister set or the build names no such module. A dynamic_cast of null
// is null again, so one test after the cast covers a missing sister and one of another type.
TQzDll* SisterOf(const TKarsenItem& c, std::string_view module) {
  return c.Sisters && !module.empty() ? c.Sisters->Find(module) : nullptr;
}

// One certificate body from the editor's model and department name.
void CertificateBody(TQzFile& f, TKarsenItem& c, TKarSpMonths& months, const TCardEditor& e) {
  // DepartmentName is taken as it stands, so an editor filled by CardLoad needs DepartmentShow
  // before it comes here.
  const TKarSpCard card{e.Model.Key, e.Model.TabNumber, e.Model.Name, e.DepartmentName};
  // The code book is raised separately for each name asked, nested inside the hold on the other
  // two modules.
  KarSpWrite(f, card, months.Collect(card.Key), [&](const std::string& code) { return CardCodeName(c, code); });
}

// After a written document: the files that could not be read are logged
// and keep it from being shown.
void ShowUnlessIncomplete(const TKarsenItem& c, const TKarSpMonths& months, const std::string& name) {
  // In the list print one TKarSpMonths serves all rows, so a single unread file withholds the
  // whole document. The written file is not deleted here.
  if (!months.Unread().empty()) {
    for (const std::string& file : months.Unread()) LogWrite(0, std::string(" Файл не прочитан: \""_cp) + file + "\"");
    LogWrite(0, std::string(" Документ неполон и не открыт: \""_cp) + name + "\"");
    return;
  }
  DocumentShow(name, c.PrnApp);
}

// The register card's body of one card model; the personnel values from the
// build's personnel module, the register data from the totals module.
void Ndfl1Body(TQzFile& f, TKarsenItem& c, const TCardModel& m, TSovalTotals& totals) {
  // Both modules are asked by the last field of the selector, not by the card's own key.
  const std::string key = StrLastField(m.Selector);
  const TKarsenBuild* build = BuildOf(c);
  // The build needs no test here: both callers run inside CardPrintModules, which does not run its
  // body without one.
  TQzDll* sister = SisterOf(c, build->Personnel);
  TNdfl1Person person;
  // If the sister is of neither type, person keeps its default values and the card is still
  // written.
  if (auto* newer = dynamic_cast<TDllDramin16a*>(sister)) person = NDFL1PersonOf(*newer, key);
  else if (auto* older = dynamic_cast<TDllDramin08a*>(sister)) person = NDFL1PersonOf(*older, key);
  const TNdfl1Card card{IntToText(c.Year), m.TabNumber, m.Name, m.Rows[kIncome].Lines};
  // The tax rules follow the field set the model was made with, not the type of personnel module
  // found above.
  NDFL1Write(f, card, person, NDFL1RegisterOf(totals, key),
             m.Fields == TCardFields::Older ? TNdflRules::Older : TNdflRules::Newer);
}

TSovalTotals* TotalsOf(const TKarsenItem& c) {
  const TKarsenBuild* build = BuildOf(c);
  return dynamic_cast<TSovalTotals*>(SisterOf(c, build ? build->Totals : std::string_view()));
}

// The head brings the opening bracket and this line closes it: number 12 and key 7 after "1-НДФЛ
// (" give 1-НДФЛ (12)="7", then the quoted name and a colon.
std::string CardLogLine(std::string_view head, const TCardModel& m) {
  return std::string(head) + StrTrim(m.TabNumber) + ")=\"" + StrTrim(m.Key) + "\" \"" + StrTrim(m.Name) + "\":";
}

// A preparation the totals module refused (a person it does not know, a
// month it could not read) writes no card: its figures would be partial.
void Ndfl1Interrupted() { AskCancel("Внимание!"_cp, "Отмена"_cp, "\rФормирование документа 1-НДФЛ ПРЕРВАНО!\r"_cp); }

// ",k1,k2…": the person keys of the rows that have a record, in list order
// (the last field of each card's selector), for the totals module's one
// preparation; logged without its leading separator.
std::string PersonKeyList(TKarsenItem& c, const std::vector<std::string>& rows) {
  // Keys 15 and 16 build ",15,16," and the last comma is then dropped, leaving ",15,16".
  std::string list = ",";
  for (const std::string& code : rows) {
    if (code.empty()) continue;
    std::string selector;
    c.Use->FieldOfCodeDef(0, code, kSelector, "", selector);
    list += StrLastField(selector) + ",";
  }
  list.pop_back();
  // With no usable row the list is empty by now, and substr(1) on an empty string would throw,
  // hence the test.
  LogWrite(0, std::string(" Список: \""_cp) + list.substr(list.empty() ? 0 : 1) + "\"");
  return list;
}

// Each row's record in list order under the progress window ("<what>: i / N"
// and its gauge); body gets the row's place and its record, rows without one
// are passed over. False when "Стоп" ended the loop.
bool EachCard(TKarsenItem& c, const std::vector<std::string>& rows, TFormWait* wait, std::string_view what,
              const std::function<void(int, TQzBase&)>& body) {
  // With no rows the result is true. A null wait runs the loop without a window and without a way
  // to stop it.
  const int n = int(rows.size());
  if (wait) {
    wait->Show();
    wait->RemarkSet(std::string(what) + "...");
    wait->GaugeSet(0, n, 0);
    wait->StopShow();
  }
  TQzBase record;
  bool stopped = false;
  for (int i = 0; i < n; ++i) {
    if (wait) {
      wait->RemarkSet(std::string(what) + ": " + IntToText(i + 1) + " / " + IntToText(n));
      wait->GaugeStep(1);
    }
    // Lets the window handle a click on "Стоп" before Stopped is read. The test stands ahead of
    // loading the row, so a stop takes effect between cards.
    plat::ui::App().ProcessMessages();
    if (wait && wait->Stopped) {
      stopped = true;
      break;
    }
    const std::string& code = rows[std::size_t(i)];
    // Skipped rows have already moved the gauge and still count in i: for rows {"", "A"} body is
    // first called with i = 1.
    if (code.empty() || !c.Use->RecordOfCode(0, code, record)) continue;
    body(i, record);
  }
  return !stopped;
}

}  // namespace

bool CardPrintModules(TKarsenItem& c, const std::function<void()>& body) {
  const TKarsenBuild* build = BuildOf(c);
  if (!build) return false;
  TQzDll* personnel = SisterOf(c, build->Personnel);
  TQzDll* totals = SisterOf(c, build->Totals);
  return QzGuardedCalls(
      {personnel, totals},
      [&] {
        body();
        // True tells that body ran, not that a document came out: a body that returns early, as on
        // a null TotalsOf, counts as well.
        return true;
      },
      false);
}

std::string CardCodeName(TKarsenItem& c, const std::string& code) {
  const TKarsenBuild* build = BuildOf(c);
  auto* book = dynamic_cast<TTessarBook*>(SisterOf(c, build ? build->CodeBook : std::string_view()));
  // A book that is absent or not a TTessarBook gives an empty name without a guarded call.
  if (!book) return {};
  return QzGuardedCalls(
      {book}, [&] { return book->FindNameOfNU(code, ""); }, std::string());
}

void CertificatePrint(TCardEditor& editor) {
  if (!editor.CardCheck()) return;
  TKarsenItem* c = editor.Context.Item;
  if (!c) return;
  CardPrintModules(*c, [&] {
    const std::string name = CardDocumentName(c->PrnPath, kKarSpStem, editor.Model.TabNumber);
    TKarSpMonths months(c->PathData, c->Year, c->Month);
    const bool written = QzDocumentWrite(name, [&](TQzFile& f) {
      RtfLandscapeHeader(f);
      // Prints the model held by the editor; the record is not read again from the card file.
      CertificateBody(f, *c, months, editor);
      RtfLandscapeFooter(f);
    });
    if (!written) QzDocumentFailure(name);
    else ShowUnlessIncomplete(*c, months, name);
  });
}

void CertificatesPrintAll(const TCardContext& context, const std::vector<std::string>& rows,
                          plat::ui::Component* owner) {
  LogWrite(0, "Печать Карточка-справка..."_cp);
  TKarsenItem* c = context.Item;
  // Use is needed as well as the item, since PersonKeyList and EachCard read the records through
  // it.
  if (c && c->Use) {
    CardPrintModules(*c, [&] {
      std::unique_ptr<TFormWait> wait(FormWaitCreate<TFormWait>(owner));
      const std::string name = c->PrnPath + "KarSp.rtf";
      TKarSpMonths months(c->PathData, c->Year, c->Month);
      bool stopped = false;
      const bool written = QzDocumentWrite(name, [&](TQzFile& f) {
        // Called for its log line; the returned list is not needed for certificates.
        PersonKeyList(*c, rows);
        RtfLandscapeHeader(f);
        // The footer below is written after a stop too, so a partial file still gets its closing
        // part.
        stopped = !EachCard(*c, rows, wait.get(), "Формирование \"Карточки-справки\""_cp, [&](int i, TQzBase& record) {
          // An editor rather than a bare model, because the certificate prints the department
          // name, which CardLoad does not fill. A new one for each row carries nothing over from
          // the card before.
          TCardEditor card(c->Use->Fields, context);
          card.Clone = c->Clone;
          CardLoad(record, card.Model);
          card.DepartmentShow();
          // the break goes by the row's place, not by the certificates written
          if (i != 0) RtfLandscapePageBreak(f);
          CertificateBody(f, *c, months, card);
        });
        RtfLandscapeFooter(f);
        if (wait) wait->Hide();
      });
      // Tested before the write result, because a stopped run can still be written successfully
      // with just part of the list.
      if (stopped) {
        LogWrite(0, " ПРЕРВАНО пользователем!"_cp);
        AskCancel("Внимание!"_cp, "Отмена"_cp, "\rФормирование \"Карточки-справки\" ПРЕРВАНО!\r"_cp);
      } else if (!written) {
        LogWrite(0, std::string(" Ошибка создания файла: \""_cp) + name + "\"");
        QzDocumentFailure(name);
      } else {
        ShowUnlessIncomplete(*c, months, name);
      }
    });
  }
  LogWrite(0, "Печать \"Карточки-справки\" завершена"_cp);
}

void Ndfl1Print(TCardEditor& editor) {
  if (!editor.CardCheck()) return;
  TKarsenItem* c = editor.Context.Item;
  if (!c) return;
  LogWrite(0, CardLogLine("1-НДФЛ ("_cp, editor.Model));
  CardPrintModules(*c, [&] {
    TSovalTotals* totals = TotalsOf(*c);
    if (!totals) return;
    const std::string name = CardDocumentName(c->PrnPath, "NDFL", editor.Model.TabNumber);
    bool prepared = false, shown = false;
    const bool written = QzDocumentWrite(name, [&](TQzFile& f) {
      // A selector ending in 15 gives "\r15" here, while the list print passes a comma list such
      // as ",15,16".
      prepared = totals->NDFL1CalculateOfQKBestor("\r" + StrLastField(editor.Model.Selector)) != 0;
      if (prepared && totals->NDFL116Select()) {
        RtfPortraitHeader(f);
        Ndfl1Body(f, *c, editor.Model, *totals);
        RtfPortraitFooter(f);
        shown = true;
      }
      // Reached after a refused preparation and a refused choice as well, so the prepared data is
      // released on those paths too.
      totals->NDFL1Free();
    });
    // The write result comes first because prepared is also false when the lambda did not run. A
    // refused choice leaves shown false, and the command ends without message or document.
    if (!written) QzDocumentFailure(name);
    else if (!prepared) Ndfl1Interrupted();
    else if (shown) DocumentShow(name, c->PrnApp);
  });
  LogWrite(0, ".");
}

void Ndfl1PrintAll(const TCardContext& context, const std::vector<std::string>& rows, plat::ui::Component* owner) {
  LogWrite(0, "Печать НДФЛ-1..."_cp);
  TKarsenItem* c = context.Item;
  if (c && c->Use) {
    CardPrintModules(*c, [&] {
      TSovalTotals* totals = TotalsOf(*c);
      if (!totals) return;
      std::unique_ptr<TFormWait> wait(FormWaitCreate<TFormWait>(owner));
      const std::string name = c->PrnPath + "NDFL.rtf";
      // prepared starts true, unlike in Ndfl1Print: it is tested before written here, and a lambda
      // that did not run must be reported as a file failure, not as an interruption.
      bool stopped = false, prepared = true;
      const bool written = QzDocumentWrite(name, [&](TQzFile& f) {
        // One preparation covers the whole list, and Ndfl1Body then picks out each person by key,
        // so this has to precede the loop.
        prepared = totals->NDFL1CalculateOfQKBestor(PersonKeyList(*c, rows)) != 0;
        // a refused choice counts as a stop: the file stays empty
        if (prepared && !totals->NDFL116Select()) stopped = true;
        if (prepared && !stopped) {
          RtfPortraitHeader(f);
          stopped = !EachCard(*c, rows, wait.get(), "Формирование 1-НДФЛ"_cp, [&](int i, TQzBase& record) {
            // A bare model is enough, since the register card prints no department name.
            TCardModel card(c->Use->Fields);
            CardLoad(record, card);
            // The break goes by the row's place, as in the certificates.
            if (i > 0) RtfPortraitPageBreak(f);
            LogWrite(0, CardLogLine(" 1-НДФЛ ("_cp, card));
            Ndfl1Body(f, *c, card, *totals);
            LogWrite(0, " .");
          });
          RtfPortraitFooter(f);
          if (wait) wait->Hide();
        }
        totals->NDFL1Free();
      });
      if (stopped || !prepared) {
        // A refused preparation shows the same message as a stop but is not logged as the user's
        // doing.
        if (stopped) LogWrite(0, " ПРЕРВАНО пользователем!"_cp);
        Ndfl1Interrupted();
      } else if (!written) {
        LogWrite(0, std::string(" Ошибка создания файла: \""_cp) + name + "\"");
        QzDocumentFailure(name);
      } else {
        DocumentShow(name, c->PrnApp);
      }
    });
  }
  LogWrite(0, "Печать НДФЛ-1 завершена"_cp);
}

}  // namespace karsen
