/*
 * Generates the return's file in a window and lets the user save it. Generate hooks the form into
 * the walk through callbacks for progress, log, stop and go-on questions, then passes the form
 * itself to the walk. Closable and StopRequest link the cancel button to the running walk: while
 * Closable is false a click just records the request, and StopAsked picks it up at the walk's next
 * stop query. Saving uses the file name Generate has copied, so generation comes first.
 */
#include "modules/Gorva218a/P050FileForm.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/dialogs/QzInfo.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/common/reports/ReportModule.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {
plat::StringList Listed(const std::vector<std::string>& lines) {
  plat::StringList list;
  for (const std::string& l : lines) list.Add(l);
  return list;
}
}  // namespace

// var, params and walk are kept as references and must outlive the form; the row keys are moved in
// and owned.
TFormP050File::TFormP050File(const THeadVar& var, const TI050Use& params, TP050FileWalk& walk,
                             std::vector<std::string> rowKeys, ui::Component* owner)
    : TFormEFFile(owner), var_(var), params_(params), walk_(walk), rows_(std::move(rowKeys)) {
  SetName("FormP050File");
  SetBounds(Left(), Top(), 520, Height());
  MemoFile->SetReadOnly(true);
  BitBtnFNTaxDoc->SetHint("Просмотр и печать документа со штрих-кодом PDF417"_cp);
  BitBtnFNTaxDoc->SetVisible(true);
  BitBtnFNTaxDoc->SetEnabled(true);
  BitBtnCancel->SetCaption("&Отменить"_cp);
  BitBtnCancel->SetHint("Отменить формирование файла"_cp);
  // With mrNone the button does not close the window by itself; BitBtnCancelClick chooses between
  // closing and requesting a stop.
  BitBtnCancel->ModalResult = ui::mrNone;
}

bool TFormP050File::StopAsked() {
  // Handling the pending messages here lets a click on the cancel button set StopRequest while the
  // walk keeps the thread busy.
  ui::App().ProcessMessages();
  if (!StopRequest) return false;
  if (AskTextOKCancel("Внимание!"_cp, "\rПродолжить формирование или отменить?\r"_cp, "Продолжить"_cp, "Отменить"_cp) ==
      kQzAskOK)
    StopRequest = false;
  return StopRequest;
}

void TFormP050File::Generate() {
  FileId = var_.FileId;
  FileNameXml = var_.FileNameXml;
  Closable = false;
  StopRequest = false;
  LabelProgress->SetCaption("Служебная часть"_cp);
  walk_.Progress = [this](const std::string& text) {
    LabelProgress->SetCaption(text);
    GaugeProgress->AddProgress(1);
  };
  walk_.Log = [](const std::string& text) { LogWrite(0, text); };
  walk_.Stop = [this] { return StopAsked(); };
  walk_.GoOn = [](const std::vector<std::string>& lines) {
    return InfoAskListEx("Промежуточные сообщения"_cp, "Продолжить"_cp, "Прервать"_cp, 640, 400, "", Listed(lines)) ==
           1;
  };
  // The destructor reopens the window on every way out of Generate, an exception included;
  // otherwise FormCloseQuery would go on refusing to close.
  struct Reopen {
    TFormP050File* form;
    ~Reopen() { form->Closable = true; }
  } reopen{this};
  if (!walk_.Run(params_, FileId, var_.DateYMD, DateTodayYMD(), rows_, *this)) {
    // no certificate left: nothing that could be saved as a return
    Lines.Clear();
    BitBtnSave->SetEnabled(false);
    BitBtnSaveA->SetEnabled(false);
    BitBtnFNTaxDoc->SetEnabled(false);
  }
  // Errors outrank warnings: with 2 errors and 3 warnings just the error text is shown.
  if (walk_.Errors > 0)
    AskTextOK(
        "Внимание!"_cp,
        "\rВ процессе формирования обнаружены\rОШИБКИ!\r\rОшибки требуется исправить,\rиначе отчет НЕ будет принят!\r"_cp,
        "Продолжить"_cp);
  else if (walk_.Warnings > 0)
    AskTextOK("Внимание!"_cp,
              "\rВ процессе формирования получены\rПРЕДУПРЕЖДЕНИЯ.\r\rНедочеты, обозначенные словом \"Исправить\",\r"_cp
              "должны быть устранены,\rиначе отчет НЕ будет принят.\r\rПредупреждения, обозначенные словом\r"_cp
              "\"Сообщение\", указаны для сведения,\rих можно пропустить, но ТОЛЬКО при абсолютной\r"_cp
              "уверенности в правильности таких действий.\r"_cp,
              "Продолжить"_cp);
  if (!walk_.Messages.empty())
    InfoShowListEx("Итоговые сообщения"_cp, "Закрыть"_cp, 640, 400, "", Listed(walk_.Messages));
  if (walk_.Stopped) {
    LogWrite(0, "  Формирование сведений ОТМЕНЕНО"_cp);
    AskTextCancel("Внимание"_cp, "\rФормирование сведений ОТМЕНЕНО!\r"_cp, "Отмена"_cp);
    // The guard sets Closable only on leaving the method, so it is set by hand before the modal
    // result asks the window to close.
    Closable = true;
    SetModalResult(ui::mrCancel);
  }
}

void TFormP050File::ProgressReset() {
  TFormEFFile::ProgressReset();
  // One step more than the rows: 25 rows give 26, and an empty list still has a maximum of 1.
  GaugeProgress->SetMaxValue(int(rows_.size()) + 1);
}

void TFormP050File::SaveFolderReset() {
  TFormEFFile::SaveFolderReset();
  SaveDialog1->Filter = "(*.xml) Файлы отчетности|*.xml|(*.*) Все файлы|*.*"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir = var_.PathJob;
  SaveDialog1->DefaultExt = "xml";
  SaveDialog1->FileName = FileNameXml;
}

void TFormP050File::FormCloseQuery(ui::Object*, bool& canClose) { canClose = Closable; }

void TFormP050File::BitBtnCancelClick(ui::Object*) {
  if (Closable) SetModalResult(ui::mrCancel);
  else StopRequest = true;
}

void TFormP050File::BitBtnFNTaxDocClick(ui::Object*) {
  BitBtnFNTaxDoc->SetEnabled(false);
  struct Again {
    ui::BitBtn* button;
    // Enabled first, since a disabled button cannot take the focus.
    ~Again() {
      button->SetEnabled(true);
      if (button->CanFocus()) button->SetFocus();
    }
  } again{BitBtnFNTaxDoc};
  // Puts the dialog back to the job folder and the prescribed name, whatever was chosen in an
  // earlier save.
  SaveFolderReset();
  if (SaveToFolder()) ReportBarcodeShow(var_, SaveDialog1->FileName);
}
