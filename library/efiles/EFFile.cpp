#include "library/efiles/EFFile.h"

#include <unistd.h>

#include <climits>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"
#include "platform/system.h"

using namespace plat::ui;

std::string XmlEscape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// ---- Lines ----

TEFFileLines::TEFFileLines() { Lines.SetCaseSensitive(true); }

// A copy: callers build the line from LineBuffer, which this clears.
void TEFFileLines::Finish(std::string line) {  // NOLINT(performance-unnecessary-value-param)
  LineBuffer.clear();
  Lines.Add(line);
  LineFinished(line);
}

void TEFFileLines::WriteLine(std::string_view text) { Finish(LineBuffer + std::string(text)); }

void TEFFileLines::WriteTag(int indent, std::string_view name, bool closing) {
  Finish(LineBuffer + std::string(indent > 0 ? indent : 0, ' ') + (closing ? "</" : "<") + std::string(name) + ">");
}

void TEFFileLines::TagOpen(int indent, std::string_view name) {
  LineBuffer += std::string(indent > 0 ? indent : 0, ' ') + "<" + std::string(name);
}

void TEFFileLines::TagAttr(int, std::string_view name, std::string_view value) {
  LineBuffer.append(" ").append(name).append("=\"").append(XmlEscape(value)).append("\"");
}

void TEFFileLines::TagClose(int, std::string_view tail) { Finish(LineBuffer + std::string(tail) + ">"); }

void TEFFileLines::WriteElement(int indent, std::string_view name, std::string_view value) {
  std::string n(name);
  Finish(LineBuffer + std::string(indent > 0 ? indent : 0, ' ') + "<" + n + ">" + XmlEscape(value) + "</" + n + ">");
}

// ---- Names ----

namespace {
std::size_t NameStart(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}
}  // namespace

std::string EFFileNamePart(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string EFFolderPart(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

bool EFPrescribedNameRestore(std::string& fileName, std::string_view prescribed) {
  if (prescribed.empty() || EFFileNamePart(fileName) == prescribed) return false;
  fileName = EFFolderPart(fileName) + std::string(prescribed);
  return true;
}

std::string EFNameShown(std::string_view fileName) { return TextWrap(fileName, 40, "\\/_", "\r"); }

// ---- Drive menu ----

std::vector<TEFDriveItem> EFDriveItems(const std::vector<plat::SavePlace>& places) {
  std::vector<TEFDriveItem> items;
  for (const auto& place : places) {
    TEFDriveItem item;
    item.Caption = place.folder;
    item.Name = "PopupMenuDisk" + std::to_string(items.size());
    item.Hint = std::string("Сохранение на диск "_cp) + place.folder;
    item.Folder = place.folder;
    items.push_back(std::move(item));
  }
  return items;
}

// ---- The form ----

namespace {
std::string MsgText(std::string_view head, std::string_view name, std::string_view tail) {
  return std::string(head) + std::string(name) + std::string(tail);
}
}  // namespace

TFormEFFile::TFormEFFile(Component* owner) : TQzFormMain(owner), alive_(std::make_shared<TFormEFFile*>(this)) {
  SetName("FormEFFile");
  SetCaption("Сформированный файл"_cp);
  Position = FormPosition::ScreenCenter;
  SetConstraints({440, 300, 0, 0});
  SetBounds(0, 0, 480, 360);

  // Bottom to top: status bar, buttons, progress.
  PanelDown = new Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetHeight(33);
  PanelDown->SetAlign(Align::Bottom);

  PanelProgress = new Panel(this);
  PanelProgress->SetName("PanelProgress");
  PanelProgress->SetParent(this);
  PanelProgress->SetHeight(25);
  PanelProgress->SetAlign(Align::Bottom);
  PanelProgress->SetTop(0);  // above PanelDown
  PanelProgress->Hide();
  PanelProgress->SetEnabled(false);
  StatusBar->SetAlign(Align::None);  // keep the status bar the lowest
  StatusBar->SetAlign(Align::Bottom);

  GaugeProgress = new Gauge(this);
  GaugeProgress->SetName("GaugeProgress");
  GaugeProgress->SetParent(PanelProgress);
  GaugeProgress->SetBounds(4, 4, 250, 17);
  GaugeProgress->ForeColor = clr::Blue;

  LabelProgress = new Label(this);
  LabelProgress->SetName("LabelProgress");
  LabelProgress->SetParent(PanelProgress);
  LabelProgress->SetBounds(262, 6, 0, 13);

  auto button = [&](const char* name, std::string_view caption, std::string_view hint, int left) {
    auto* b = new BitBtn(this);
    b->SetName(name);
    b->SetParent(PanelDown);
    b->SetBounds(left, 4, 120, 25);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  BitBtnSaveA = button("BitBtnSaveA", "&На диск"_cp, "Записать сформированный файл на диск"_cp, 8);
  BitBtnSaveA->SetDefault(true);
  BitBtnSave = button("BitBtnSave", "&Сохранить"_cp, "Записать сформированный файл в папку (сохранить файл)"_cp, 132);
  BitBtnFNTaxDoc = button("BitBtnFNTaxDoc", "Штрих-код"_cp, "Просмотр и печать документа со штрих-кодом PDF417"_cp,
                          256);
  BitBtnFNTaxDoc->Hide();
  BitBtnFNTaxDoc->SetEnabled(false);
  BitBtnCancel = button("BitBtnCancel", "&Закрыть"_cp, "Отказаться от записи файла на диск"_cp,
                        PanelDown->ClientWidth() - 128);
  BitBtnCancel->SetAnchors(akTop | akRight);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;

  MemoFile = new Memo(this);
  MemoFile->SetName("MemoFile");
  MemoFile->SetParent(this);
  MemoFile->SetAlign(Align::Client);
  MemoFile->Bars = ScrollBars::Both;
  MemoFile->WordWrap = false;
  MemoFile->WantReturns = false;
  MemoFile->SetHint("Содержимое сформированного файла"_cp);

  SaveDialog1 = new SaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->Filter = "(*.*) Все файлы|*.*"_cp;

  TimerActivate = new Timer(this);
  TimerActivate->SetName("TimerActivate");
  TimerActivate->SetEnabled(false);
  TimerActivate->SetInterval(100);
  TimerActivate->OnTimer = [this](Object* s) { TimerActivateTimer(s); };

  PopupMenu1 = new PopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  ActionList1 = new ActionList(this);
  ActionList1->SetName("ActionList1");
  ActionDisk = new Action(ActionList1);
  ActionDisk->SetName("ActionDisk");
  ActionDisk->OnExecute = [this](Object* s) { ActionDiskExecute(s); };

  OnShow = [this](Object* s) { FormShow(s); };
  OnCloseQuery = [this](Object* s, bool& canClose) { FormCloseQuery(s, canClose); };
  BitBtnCancel->OnClick = [this](Object* s) { BitBtnCancelClick(s); };
  BitBtnSaveA->OnClick = [this](Object* s) { BitBtnSaveAClick(s); };
  BitBtnSave->OnClick = [this](Object* s) { BitBtnSaveClick(s); };
  BitBtnFNTaxDoc->OnClick = [this](Object* s) { BitBtnFNTaxDocClick(s); };
}

TFormEFFile::~TFormEFFile() {
  alive_.reset();
  TimerActivate->SetEnabled(false);
  LineBuffer.clear();
  Lines.Clear();
}

void TFormEFFile::LineFinished(const std::string& line) {
  if (memoPendingCount_++ > 0) memoPending_ += "\r\n";
  memoPending_ += line;
  if (memoFlushPosted_) return;
  memoFlushPosted_ = true;
  App().Post([alive = std::weak_ptr<TFormEFFile*>(alive_)] {
    if (auto f = alive.lock()) (*f)->MemoFlushPosted();
  });
}

void TFormEFFile::MemoFlushPosted() {
  memoFlushPosted_ = false;
  // The next finished line posts again.
  if (generating_ && App().Now() - memoFlushedAt_ < kMemoFlushMs) return;
  MemoFlush();
}

void TFormEFFile::MemoFlush() {
  memoFlushedAt_ = App().Now();
  if (memoPendingCount_ == 0) return;
  std::string text = MemoFile->Text();
  if (!text.empty()) text += "\r\n";
  text += memoPending_;
  memoPending_.clear();
  memoPendingCount_ = 0;
  MemoFile->SetText(text);
}

void TFormEFFile::FormShow(Object*) { TimerActivate->SetEnabled(true); }

void TFormEFFile::FormCloseQuery(Object*, bool&) {}

void TFormEFFile::BitBtnCancelClick(Object*) {}

void TFormEFFile::BitBtnSaveAClick(Object*) {
  Point p = BitBtnSaveA->ScreenOrigin();
  PopupMenu1->Popup(p.x, p.y + BitBtnSaveA->Height());
}

void TFormEFFile::BitBtnSaveClick(Object*) {
  SaveFolderReset();
  SaveAsAsk();
}

void TFormEFFile::BitBtnFNTaxDocClick(Object*) {}

void TFormEFFile::DoSavePrepare(plat::StringList& list) {
  list.Clear();
  list.AddStrings(Lines);
}

bool TFormEFFile::LinesSave(const plat::StringList& list, bool reportSuccess) {
  const std::string name = SaveDialog1->FileName;
  const std::string shown = EFNameShown(name);
  const std::string bytes = list.Text();
  auto written = plat::WriteFileWhole(name, bytes, false);
  if (written == plat::WriteWholeResult::Exists) {
    // The old file stays unless the user says otherwise.
    int answer = MsgOKCancel("Внимание!"_cp, "Заменить"_cp, "Отмена"_cp,
                             MsgText("\rФайл:\r\""_cp, shown, "\"\rуже существует!\r\rЗаменить его?\r"_cp));
    if (answer != mrOk) return false;
    written = plat::WriteFileWhole(name, bytes, true);
  }
  if (written != plat::WriteWholeResult::Written) {
    MsgCancel("Внимание!"_cp, "Закрыть"_cp,
              MsgText("\rПроизошла ошибка записи файла:\r\""_cp, shown,
                      "\"!\r\rПовторите попытку после устранения причин.\r"_cp));
    return false;
  }
  if (reportSuccess) MsgOK("Сообщение"_cp, "OK", MsgText("\rФайл:\r\""_cp, shown, "\"\rсохранен успешно.\r"_cp));
  return true;
}

namespace {

// The process's current folder for the scope; the dialog may change it.
class KeepCurrentFolder {
 public:
  KeepCurrentFolder() {
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf)) folder_ = buf;
  }
  ~KeepCurrentFolder() {
    if (!folder_.empty() && chdir(folder_.c_str()) != 0) {
      // Nothing better to do: the folder went away meanwhile.
    }
  }
  KeepCurrentFolder(const KeepCurrentFolder&) = delete;
  KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

 private:
  std::string folder_;
};

}  // namespace

void TFormEFFile::SaveAsAsk() {
  plat::StringList list;
  DoSavePrepare(list);
  KeepCurrentFolder keep;
  const std::string prescribed = EFFileNamePart(SaveDialog1->FileName);
  if (!SaveDialog1->Execute()) return;
  std::string name = SaveDialog1->FileName;
  if (EFPrescribedNameRestore(name, prescribed)) {
    SaveDialog1->FileName = name;
    MsgOK("Внимание!"_cp, "Да"_cp,
          MsgText("\rИмя файла не должно изменяться!\rБудет восстановлено предписанное имя:\r\""_cp, EFNameShown(name),
                  "\"\r"));
  }
  LinesSave(list, true);
}

void TFormEFFile::SaveFolderReset() {
  SaveDialog1->InitialDir = plat::ProgramFolder();
  SaveDialog1->FileName.clear();
}

void TFormEFFile::ProgressReset() {
  GaugeProgress->SetMinValue(0);
  GaugeProgress->SetMaxValue(0);
  GaugeProgress->SetProgress(0);
  LabelProgress->SetCaption("");
}

void TFormEFFile::Generate() {}

void TFormEFFile::Run() {
  DrivesBuild(plat::SavePlaces());
  ShowModal();
}

bool TFormEFFile::SaveToFolder() {
  plat::StringList list;
  DoSavePrepare(list);
  const std::string& folder = SaveDialog1->InitialDir;
  bool hasSeparator = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
  SaveDialog1->FileName = (hasSeparator ? folder : PathAddSlash(folder)) + SaveDialog1->FileName;
  return LinesSave(list, false);
}

void TFormEFFile::DrivesBuild(const std::vector<plat::SavePlace>& places) {
  PopupMenu1->Items()->Clear();
  drives_ = EFDriveItems(places);
  for (std::size_t i = 0; i < drives_.size(); ++i) {
    auto* item = new MenuItem(PopupMenu1);
    item->SetName(drives_[i].Name);
    item->SetCaption(drives_[i].Caption);
    item->SetHint(drives_[i].Hint);
    item->Tag = static_cast<std::intptr_t>(i);
    item->OnClick = ActionDisk->OnExecute;
    PopupMenu1->Items()->Add(item);
  }
}

void TFormEFFile::ActionDiskExecute(Object* sender) {
  auto* item = dynamic_cast<MenuItem*>(sender);
  if (!item || item->Tag < 0 || static_cast<std::size_t>(item->Tag) >= drives_.size()) return;
  const std::string folder = drives_[static_cast<std::size_t>(item->Tag)].Folder;
  SaveFolderReset();
  SaveDialog1->InitialDir = folder;
  SaveAsAsk();
}

void TFormEFFile::TimerActivateTimer(Object*) {
  if (!Visible()) return;
  TimerActivate->SetEnabled(false);
  ProgressReset();
  PanelProgress->SetEnabled(true);
  PanelProgress->Show();
  generating_ = true;
  memoFlushedAt_ = App().Now();
  // The panel goes and the memo gets the focus also when Generate throws.
  plat::Finally done([this] {
    generating_ = false;
    MemoFlush();
    PanelProgress->Hide();
    PanelProgress->SetEnabled(false);
    ProgressReset();
    MemoFile->SetSelStart(0);
    MemoFile->SetFocus();
  });
  Generate();
}
