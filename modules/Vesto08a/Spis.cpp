/*
 * Writes a bank's card list as XML or CSV, one line key at a time, and runs that work in a window.
 * SpisGenerate knows nothing of the window: it reads through source.Read, writes through out and
 * reports through the hooks. Generate passes the window itself as out and handles waiting messages
 * in the Step hook, which is how a Cancel click or a close can set StopRequest in the middle of
 * the loop. A stopped list ends with its lines cleared and the window cancelled.
 */
#include "modules/Vesto08a/Spis.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace vesto {

namespace {

// A value the bank would read as more than one field or line.
bool CsvUnsafe(std::string_view value) { return value.find_first_of(";\r\n") != std::string_view::npos; }

}  // namespace

TSpisEnd SpisGenerate(TSpisFormat format, const TSpisSource& source, TEFFileLines& out, const TSpisHooks& hooks) {
  const TBankHeader& h = source.Header;
  const bool xml = format == TSpisFormat::Xml;
  const auto log = [&](const std::string& line) {
    if (hooks.Log) hooks.Log(line);
  };
  if (xml) {
    out.WriteLine(R"(<?xml version="1.0" encoding="Windows-1251" ?>)");
    out.TagOpen(0, "СчетаПК"_cp);
    const std::string date = StrTrim(h.Date);
    // A date that is not 10 characters long after trimming gives an empty attribute instead of
    // being converted.
    out.TagAttr(0, "ДатаФормирования"_cp, date.size() == 10 ? DateDMYToSep(date, "-", "") : std::string());
    out.TagAttr(0, "НомерДоговора"_cp, h.Of("НД1"_cp));
    out.TagAttr(0, "НаименованиеОрганизации"_cp, h.Of("ПРД"_cp));
    out.TagAttr(0, "ИНН"_cp, h.Of("ИНН"_cp) + h.Of("КПП"_cp));
    out.TagAttr(0, "РасчетныйСчетОрганизации"_cp, h.Of("РСО"_cp));
    out.TagClose(0, "");
    out.WriteTag(1, "ЗачислениеЗарплаты"_cp, false);
  }
  const int rows = static_cast<int>(source.Keys.size());
  int written = 0;
  // The sum is carried as text from row to row; it stays empty when no line could be read.
  std::string total;
  bool stopped = false;
  for (int i = 0; i < rows && !stopped; ++i) {
    TSpisLine line;
    if (source.Read && source.Read(source.Keys[i], line)) {
      const TNameParts n = NameSplit(line.Name);
      if (xml) {
        log(plat::AnsiUpper(line.Name));
        out.TagOpen(1, "Сотрудник"_cp);
        // The number grows only for a line that was read, so a missing line leaves no gap: with
        // the second of three keys gone, the persons get 1 and 2 and the control count is 2.
        out.TagAttr(0, "Нпп"_cp, std::to_string(++written));
        out.TagClose(0, "");
        out.WriteElement(2, "Фамилия"_cp, n.Surname);
        out.WriteElement(2, "Имя"_cp, n.First);
        out.WriteElement(2, "Отчество"_cp, n.Rest);
        out.WriteElement(2, "ОтделениеБанка"_cp, h.Of("НМБК"_cp));
        out.WriteElement(2, "ФилиалОтделенияБанка"_cp, h.Of("НФБ"_cp));
        out.WriteElement(2, "ЛицевойСчет"_cp, line.Account);
        out.WriteElement(2, "Сумма"_cp, line.Amount);
        out.WriteTag(1, "Сотрудник"_cp, true);
        total = NumToText(2, TextToNum(total) + TextToNum(line.Amount));
      } else {
        const std::string fields[] = {line.Account, n.Surname, n.First, n.Rest, line.Amount};
        bool safe = true;
        for (const std::string& f : fields) safe = safe && !CsvUnsafe(f);
        // All five fields are checked before the line is written, so a bad value leaves no partial
        // line. The break also skips the Step hook for this row.
        if (!safe) {
          log("  " + plat::AnsiUpper(line.Name) + std::string(": \";\" или перевод строки в значении"_cp));
          stopped = true;
          break;
        }
        log(plat::AnsiUpper(line.Name));
        std::string csv;
        for (const std::string& f : fields) csv += f + ";";
        out.WriteLine(csv);
      }
    }
    // Called for missing lines too, so the progress still reaches the number of rows. A stop asked
    // for at the last row also ends as Stopped.
    if (hooks.Step && hooks.Step(i + 1, rows)) stopped = true;
  }
  // The closing tags are written after a stop as well, so out holds a complete element tree either
  // way.
  if (xml) {
    out.WriteTag(1, "ЗачислениеЗарплаты"_cp, true);
    out.WriteTag(1, "КонтрольныеСуммы"_cp, false);
    out.WriteElement(2, "КоличествоЗаписей"_cp, std::to_string(written));
    out.WriteElement(2, "СуммаИтого"_cp, total);
    out.WriteTag(1, "КонтрольныеСуммы"_cp, true);
    out.WriteTag(0, "СчетаПК"_cp, true);
  }
  return stopped ? TSpisEnd::Stopped : TSpisEnd::Done;
}

TSpisFile::TSpisFile(TSpisFormat format, TSpisSource source, std::string dataFolder, plat::ui::Component* owner)
    : TFormEFFile(owner), Format(format), source_(std::move(source)), dataFolder_(std::move(dataFolder)) {
  MemoFile->SetReadOnly(true);
}

// The inherited answer is overridden: the window may close even during a run, and StopRequest then
// ends the loop at the next Step.
void TSpisFile::FormCloseQuery(plat::ui::Object* sender, bool& canClose) {
  TFormEFFile::FormCloseQuery(sender, canClose);
  canClose = true;
  StopRequest = true;
}

// During a run the click only leaves a request; the loop ends after the row in hand and Generate
// itself sets the modal result.
void TSpisFile::BitBtnCancelClick(plat::ui::Object*) {
  if (Idle) SetModalResult(plat::ui::mrCancel);
  else StopRequest = true;
}

void TSpisFile::SaveFolderReset() {
  TFormEFFile::SaveFolderReset();
  SaveDialog1->Filter = "(F*.*) выгрузка|F*.*|(*.*) Все файлы|*.*"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir = dataFolder_;
  SaveDialog1->FileName = BankListName(source_.Header, Format == TSpisFormat::Xml ? ".xml" : ".csv");
}

void TSpisFile::ProgressReset() {
  TFormEFFile::ProgressReset();
  // One step more than the rows, for the XML header: 3 keys give a maximum of 4, one step before
  // the loop and three in it.
  GaugeProgress->SetMaxValue(static_cast<int>(source_.Keys.size()) + 1);
}

void TSpisFile::Generate() {
  LogWrite(0, "  Формирование сведений..."_cp);
  Idle = false;
  // Cleared before the messages are handled below, so a Cancel click made there still counts for
  // this run.
  StopRequest = false;
  LabelProgress->SetCaption("Заголовок файла"_cp);
  plat::ui::App().ProcessMessages();
  if (Format == TSpisFormat::Xml) GaugeProgress->AddProgress(1);
  TSpisHooks hooks;
  hooks.Log = [](const std::string& line) { LogWrite(0, line); };
  hooks.Step = [this](int done, int rows) {
    GaugeProgress->AddProgress(1);
    LabelProgress->SetCaption(std::to_string(done) + " / " + std::to_string(rows));
    plat::ui::App().ProcessMessages();
    // A modal result of cancel set by any other way than the two handlers stops the loop too.
    if (ModalResult() == plat::ui::mrCancel) StopRequest = true;
    return StopRequest;
  };
  End = SpisGenerate(Format, source_, *this, hooks);
  if (End == TSpisEnd::Stopped) {
    LogWrite(0, "  Формирование сведений ОТМЕНЕНО"_cp);
    AskTextCancel("Внимание"_cp, "\rФормирование сведений ОТМЕНЕНО!\r"_cp, "Отмена"_cp);
  }
  Idle = true;
  LogWrite(0, "  Формирование сведений завершено"_cp);
  if (End == TSpisEnd::Stopped) {
    // Nothing of a stopped list may be saved.
    Lines.Clear();
    SetModalResult(plat::ui::mrCancel);
  }
}

}  // namespace vesto
