// A module library for the tests of the binding and of the module kit: the
// common protocol through the kit's macros, and one probe export per call
// shape of the host. Built twice: the newer generation (QzTestMod: list table,
// checked results, folders derived at Alarm) and, with QZ_TEST_OLDER, the older
// one (QzTestOld: array table, the older export names, truncating results).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "library/base/QzLog.h"
#include "library/modules/QzModule.h"
#include "modules/common/QzFrame.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

using std::int32_t;

namespace {

struct TTestItem : TQzHeadVarItem {
  std::string APole;
  bool Opened = false;
};

std::string g_journal;  // what the probes were given, for the tests to read back

void Note(const std::string& s) { g_journal += s + ";"; }

class TTestModule : public TQzModule {
 public:
  TTestModule()
#ifdef QZ_TEST_OLDER
      : TQzModule({.Name = "QzTestOld",
                   .Version = "20110511",
                   .Table = TQzCloneTable::Array,
                   .Alarm = TQzAlarmKind::OlderLogged,
                   .VersionLine = false,
                   .FileStem = "Testo",
                   .Year = 2008}){}
#else
      : TQzModule({.Name = "QzTestMod",
                   .Version = "20180220",
                   .Table = TQzCloneTable::List,
                   .Alarm = TQzAlarmKind::Newer,
                   .VersionLine = true,
                   .FileStem = "Testa",
                   .Year = 2016,
                   .Folders = QzFoldersNewer()}) {
  }
#endif

        std::unique_ptr<TQzHeadVarItem> NewItem() override {
    return std::make_unique<TTestItem>();
  }

  bool Open(TQzHeadVarItem& c) override {
    Note("Open(" + std::to_string(c.Clone) + ")");
    if (c.FileName == "fail") return false;
    if (c.FileName == "throw") throw std::runtime_error("open failed");
    static_cast<TTestItem&>(c).Opened = true;
    return true;
  }
  void Close(TQzHeadVarItem& c) override {
    Note("Close(" + std::to_string(c.Clone) + ")");
    static_cast<TTestItem&>(c).Opened = false;
  }
  // The module's main window, modal, with a timer of its own that counts in
  // the caption; true when closed with OK on an opened clone.
  bool Execute(TQzHeadVarItem& c) override {
    Note("Execute(" + std::to_string(c.Clone) + ")");
    plat::ui::Form form;
    form.SetName(Settings().Name + "Form");
    form.SetCaption(Settings().Name);
    auto* timer = new plat::ui::Timer(&form);
    timer->SetInterval(100);
    int ticks = 0;
    timer->OnTimer = [&](plat::ui::Object*) { form.SetCaption(Settings().Name + " " + std::to_string(++ticks)); };
    return form.ShowModal() == 1 && static_cast<TTestItem&>(c).Opened;
  }
  // Positions on the key; "cancel" stands for the user cancelling.
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override {
    Note("ExecuteCard(" + key + ")");
    if (key == "cancel") return false;
    key = key.empty() ? std::string("first") : "K" + key;
    return true;
  }
};

std::string Str(const char* s) { return s ? std::string(s) : std::string(); }

// The probes' answer: the inputs joined by "|"; a first input "none" is a
// lookup that finds nothing.
template <class... T>
std::string Join(const T&... parts) {
  std::string out;
  ((out += (out.empty() ? "" : "|") + std::string(parts)), ...);
  return out;
}

TQzModule& M() { return QzThisModule(); }

}  // namespace

QZ_MODULE(TTestModule)
QZ_EXPORT_PROTOCOL()
#ifdef QZ_TEST_OLDER
QZ_EXPORT_LOG(PathLogSet)
QZ_EXPORT_APP_ICON(ApplicationDefineIcon)
QZ_EXPORT_OLDER_SETUP()
QZ_EXPORT_FILE_NAME(TQzResultKind::TruncFull)
QZ_EXPORT_EXECUTE_CARD(TQzResultKind::TruncMin)
#else
QZ_EXPORT_LOG(LogPathSet)
QZ_EXPORT_APP_ICON(AppIconDefine)
QZ_EXPORT_NEWER_SETUP()
QZ_EXPORT_FILE_NAME(TQzResultKind::Checked)
QZ_EXPORT_EXECUTE_CARD(TQzResultKind::Checked)
#endif
QZ_EXPORT_SET_TEXT(PrefixSet, Prefix)
QZ_EXPORT_SET_TEXT_OF(TTestItem, APoleSet, APole)

// ---- What the tests read back ----

// The journal of the probes (emptied by reading).
QZ_EXPORT QzBool JournalGet(int32_t clone, char* buffer, int32_t* length) {
  std::string text;
  text.swap(g_journal);
  return QzResultPut(TQzResultKind::Checked, buffer, length, text, true);
}

// The clone record, one "name=value" a line.
QZ_EXPORT QzBool CloneInfo(int32_t clone, char* buffer, int32_t* length) {
  return M().Answer<TTestItem>(clone, buffer, length, TQzResultKind::Checked, [](TTestItem& c, std::string& out) {
    out = "Clone=" + std::to_string(c.Clone) + "\nAlarmCount=" + std::to_string(c.AlarmCount) +
          "\nPathQzBase=" + c.PathQzBase + "\nPathBD=" + c.PathBD + "\nPathSys=" + c.PathSys +
          "\nPathExp=" + c.PathExp + "\nPathApp=" + c.PathApp + "\nPathData=" + c.PathData +
          "\nPathLocal=" + c.PathLocal + "\nPathModule=" + c.PathModule + "\nPathSystem=" + c.PathSystem +
          "\nPathKimsa=" + c.PathKimsa + "\nPathSysDll=" + c.PathSysDll + "\nPathLocalData=" + c.PathLocalData +
          "\nPathIniData=" + c.PathIniData + "\nFileIniM=" + c.FileIniM + "\nFileIniD=" + c.FileIniD +
          "\nPrnApp=" + c.PrnApp + "\nPrnPath=" + c.PrnPath + "\nYear=" + std::to_string(c.Year) +
          "\nMonth=" + std::to_string(c.Month) + "\nFileName=" + c.FileName + "\nFileExt=" + c.FileExt +
          "\nPrefix=" + c.Prefix + "\nAPole=" + c.APole + "\nRecordFile=" + c.RecordFile() +
          "\nLogFolder=" + M().LogFolder + "\nLogLevel=" + std::to_string(M().LogLevel) + "\n";
    return true;
  });
}

// The module's application icon: "<width>x<height>" and the colour of each
// pixel in hex, row by row (clone-less, into a buffer of the caller's size).
QZ_EXPORT void IconInfo(char* buffer) {
  const plat::ui::Bitmap& icon = M().AppIcon;
  std::string out = std::to_string(icon.Width()) + "x" + std::to_string(icon.Height());
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.Width(); ++x) {
      char hex[16];
      std::snprintf(hex, sizeof hex, " %06X", unsigned(icon.Pixel(x, y)));
      out += hex;
    }
  std::memcpy(buffer, out.c_str(), out.size() + 1);
}

// Writes a line into the module's log at the given level.
QZ_EXPORT void LogLine(int32_t level, const char* text) { LogWrite(level, Str(text)); }

// ---- One probe per call shape ----

QZ_EXPORT void VoidCall() { Note("VoidCall"); }
QZ_EXPORT void CloneCall(int32_t clone) { Note(Join("CloneCall", std::to_string(clone))); }
QZ_EXPORT void TextCall(const char* t) { Note(Join("TextCall", Str(t))); }
QZ_EXPORT void CloneTextCall(int32_t clone, const char* t) {
  Note(Join("CloneTextCall", std::to_string(clone), Str(t)));
}
QZ_EXPORT void CloneText3Call(int32_t clone, const char* a, const char* b, const char* c) {
  Note(Join("CloneText3Call", std::to_string(clone), Str(a), Str(b), Str(c)));
}
QZ_EXPORT void CloneIntCall(int32_t clone, int32_t v) {
  Note(Join("CloneIntCall", std::to_string(clone), std::to_string(v)));
}
QZ_EXPORT void IntCall(int32_t v) { Note(Join("IntCall", std::to_string(v))); }
QZ_EXPORT void PointerCall(int32_t* p) {
  Note("PointerCall");
  *p = 42;
}
// Shows what came in, answers "ok".
QZ_EXPORT void BufferCall(char* buffer) {
  Note(Join("BufferCall", Str(buffer)));
  std::memcpy(buffer, "ok", 3);
}
QZ_EXPORT void CloneBufferCall(int32_t clone, char* buffer, int32_t* length) {
  Note(Join("CloneBufferCall", std::to_string(clone), Str(buffer), std::to_string(*length)));
  QzResultPut(TQzResultKind::TruncMin, buffer, length, "answer", true);
}

// Lets the host's messages through in the middle of the call, as a module
// does over a long list, and goes on with its own state afterwards.
QZ_EXPORT int32_t PumpFunc(int32_t clone) {
  Note("PumpFunc begins");
  plat::ui::App().ProcessMessages();
  Note("PumpFunc ends");
  return 200 + clone;
}

QZ_EXPORT int32_t CloneFunc(int32_t clone) { return 100 + clone; }
QZ_EXPORT int32_t CloneTextFunc(int32_t clone, const char* t) {
  Note(Join("CloneTextFunc", std::to_string(clone), Str(t)));
  return int32_t(std::strlen(t)) + 1000;
}
QZ_EXPORT int32_t CloneText2Func(int32_t clone, const char* a, const char* b) {
  Note(Join("CloneText2Func", std::to_string(clone), Str(a), Str(b)));
  return 2;
}
QZ_EXPORT int32_t CloneText3Func(int32_t clone, const char* a, const char* b, const char* c) {
  Note(Join("CloneText3Func", std::to_string(clone), Str(a), Str(b), Str(c)));
  return 3;
}
QZ_EXPORT int32_t CloneText2IntFunc(int32_t clone, const char* a, const char* b, int32_t v) {
  Note(Join("CloneText2IntFunc", std::to_string(clone), Str(a), Str(b), std::to_string(v)));
  return v * 2;
}
QZ_EXPORT int32_t CloneTextIntFunc(int32_t clone, const char* a, int32_t v) {
  Note(Join("CloneTextIntFunc", std::to_string(clone), Str(a), std::to_string(v)));
  return v + 1;
}
// Writes 7 through the pointer; a Boolean whose upper bytes are not zero, so
// a host that reads more than the lowest byte would see garbage.
QZ_EXPORT int32_t ClonePointerFunc(int32_t clone, int32_t* p) {
  *p = 7;
  return 0x5A00 | 1;
}
QZ_EXPORT int32_t ClonePointerFalse(int32_t clone, int32_t* p) { return 0x5A00; }
QZ_EXPORT QzBool CloneBufferFunc(int32_t clone, char* buffer, int32_t* length) {
  return M().Answer(clone, buffer, length, TQzResultKind::Checked, [&](TQzHeadVarItem&, std::string& out) {
    out = Join("was", Str(buffer));
    return true;
  });
}

#define QZ_TEST_FIND(Name, ...)                                                                             \
  return M().Answer(clone, buffer, length, TQzResultKind::Checked, [&](TQzHeadVarItem&, std::string& out) { \
    out = Join(Name, __VA_ARGS__);                                                                          \
    return std::string(first) != "none";                                                                    \
  })

QZ_EXPORT QzBool Find1(int32_t clone, char* first, char* buffer, int32_t* length) { QZ_TEST_FIND("Find1", Str(first)); }
QZ_EXPORT QzBool Find2(int32_t clone, char* first, char* b, char* buffer, int32_t* length) {
  QZ_TEST_FIND("Find2", Str(first), Str(b));
}
QZ_EXPORT QzBool Find3(int32_t clone, char* first, char* b, char* c, char* buffer, int32_t* length) {
  QZ_TEST_FIND("Find3", Str(first), Str(b), Str(c));
}
QZ_EXPORT QzBool Find4(int32_t clone, char* first, char* b, char* c, char* d, char* buffer, int32_t* length) {
  QZ_TEST_FIND("Find4", Str(first), Str(b), Str(c), Str(d));
}
QZ_EXPORT QzBool Find5(int32_t clone, char* first, char* b, char* c, char* d, char* e, char* buffer, int32_t* length) {
  QZ_TEST_FIND("Find5", Str(first), Str(b), Str(c), Str(d), Str(e));
}
QZ_EXPORT QzBool Find2Int(int32_t clone, char* first, char* b, int32_t v, char* buffer, int32_t* length) {
  QZ_TEST_FIND("Find2Int", Str(first), Str(b), std::to_string(v));
}
// The export may scribble on its input texts.
QZ_EXPORT QzBool FindScribble(int32_t clone, char* first, char* buffer, int32_t* length) {
  for (char* p = first; *p; ++p) *p = 'x';
  QZ_TEST_FIND("FindScribble", Str(first));
}

// Several results: result i is the source followed by "#i".
#define QZ_TEST_OUT(...)                                                                                             \
  return M().AnswerN(clone, TQzResultKind::Checked, {__VA_ARGS__},                                                   \
                     [&](TQzHeadVarItem&, std::vector<std::string>& out) {                                           \
                       for (std::size_t i = 0; i < out.size(); ++i) out[i] = Str(src) + "#" + std::to_string(i + 1); \
                       return Str(src) != "none";                                                                    \
                     })

QZ_EXPORT QzBool Out2(int32_t clone, char* src, char* b1, int32_t* l1, char* b2, int32_t* l2) {
  QZ_TEST_OUT({b1, l1}, {b2, l2});
}
QZ_EXPORT QzBool Out3(int32_t clone, char* src, char* b1, int32_t* l1, char* b2, int32_t* l2, char* b3, int32_t* l3) {
  QZ_TEST_OUT({b1, l1}, {b2, l2}, {b3, l3});
}
QZ_EXPORT QzBool Out4(int32_t clone, char* src, char* b1, int32_t* l1, char* b2, int32_t* l2, char* b3, int32_t* l3,
                      char* b4, int32_t* l4) {
  QZ_TEST_OUT({b1, l1}, {b2, l2}, {b3, l3}, {b4, l4});
}
QZ_EXPORT QzBool Out5(int32_t clone, char* src, char* b1, int32_t* l1, char* b2, int32_t* l2, char* b3, int32_t* l3,
                      char* b4, int32_t* l4, char* b5, int32_t* l5) {
  QZ_TEST_OUT({b1, l1}, {b2, l2}, {b3, l3}, {b4, l4}, {b5, l5});
}
QZ_EXPORT QzBool Find2Out2(int32_t clone, char* a, char* b, char* b1, int32_t* l1, char* b2, int32_t* l2) {
  return M().AnswerN(clone, TQzResultKind::Checked, {{b1, l1}, {b2, l2}},
                     [&](TQzHeadVarItem&, std::vector<std::string>& out) {
                       out[0] = Str(a);
                       out[1] = Str(b);
                       return Str(a) != "none";
                     });
}
// An integer answer: 2 when found, 0 otherwise.
QZ_EXPORT int32_t FuncOut2(int32_t clone, char* src, char* b1, int32_t* l1, char* b2, int32_t* l2) {
  bool found = Str(src) != "none";
  QzResultPut(TQzResultKind::TruncMin, b1, l1, Str(src) + "#1", found);
  QzResultPut(TQzResultKind::TruncMin, b2, l2, Str(src) + "#2", found);
  return found ? 2 : 0;
}

QZ_EXPORT int32_t TextFunc(const char* t) {
  Note(Join("TextFunc", Str(t)));
  return int32_t(std::strlen(t));
}
QZ_EXPORT int32_t Text2Func(const char* a, const char* b) {
  Note(Join("Text2Func", Str(a), Str(b)));
  return 22;
}
QZ_EXPORT QzBool FindText1(const char* t, char* buffer) {
  std::string out = Join("FindText1", Str(t));
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return Str(t) != "none";
}
QZ_EXPORT QzBool FindText2(const char* a, const char* b, char* buffer) {
  std::string out = Join("FindText2", Str(a), Str(b));
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return Str(a) != "none";
}
QZ_EXPORT int32_t Text3Func(const char* a, const char* b, const char* c) {
  Note(Join("Text3Func", Str(a), Str(b), Str(c)));
  return 33;
}
QZ_EXPORT QzBool FindTextInt(const char* t, int32_t value, char* buffer) {
  std::string out = Join("FindTextInt", Str(t), std::to_string(value));
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return Str(t) != "none";
}

// ---- The three result kinds: the result is the source itself; an empty
// source finds nothing ----

QZ_EXPORT QzBool LongChecked(int32_t clone, char* src, char* buffer, int32_t* length) {
  return M().Answer(clone, buffer, length, TQzResultKind::Checked, [&](TQzHeadVarItem&, std::string& out) {
    out = Str(src);
    return !out.empty();
  });
}
QZ_EXPORT QzBool LongTruncMin(int32_t clone, char* src, char* buffer, int32_t* length) {
  return M().Answer(clone, buffer, length, TQzResultKind::TruncMin, [&](TQzHeadVarItem&, std::string& out) {
    out = Str(src);
    return !out.empty();
  });
}
QZ_EXPORT QzBool LongTruncFull(int32_t clone, char* src, char* buffer, int32_t* length) {
  return M().Answer(clone, buffer, length, TQzResultKind::TruncFull, [&](TQzHeadVarItem&, std::string& out) {
    out = Str(src);
    return !out.empty();
  });
}

// ---- What the binding classes name ----

QZ_EXPORT QzBool FindNameOfCard(int32_t clone, char* code, char* buffer, int32_t* length) {
  return M().Answer(clone, buffer, length, TQzResultKind::TruncMin, [&](TQzHeadVarItem&, std::string& out) {
    if (Str(code) != "1") return false;
    out = "Один"_cp;
    return true;
  });
}

// An export whose work throws: the kit answers 0 and logs it.
QZ_EXPORT int32_t Throw(int32_t clone) {
  return M().Func(clone, [](TQzHeadVarItem&) -> int32_t { throw std::runtime_error("boom"); });
}
