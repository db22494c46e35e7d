// Zentra16a: small reference books of two or three free-text fields for a
// host that decides what a book means (the sick-leave module's medical
// institutions and doctors). One file per working year,
// <data folder><YYYY>\<stem><extension>; the host names the stem and gives
// the fields' captions, which are read whenever a window or card is made.
// The first Alarm derives the clone's folders and binds QzBs10a quietly,
// only to hand it its settings.
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/records/QzBase.h"
#include "modules/common/Main.h"
#include "modules/common/MainCard.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefModule.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kA = "АПЛ"_cp, kB = "БПЛ"_cp, kV = "ВПЛ"_cp, kCode = "КОД"_cp, kName = "НАЗ"_cp;

struct TZentraItem : TRefItem {
  std::string BuhUch;                     // stored only
  std::string CapA, CapB, CapV;           // the host's captions of the three fields
  std::unique_ptr<TQzSisterSet> Sisters;  // QzBs10a, while the clone is open
};

// The clone whose window is up: its captions for the card's check.
const TZentraItem* gShown = nullptr;

// The message of a blank required field, naming its caption.
bool BlankRefused(TFormMainCard& card, std::string_view edit, const std::string& caption) {
  return card.Refuse(edit, "Внимание!"_cp,
                     std::string("\rПоле \""_cp) + caption + "\"" + std::string(" не заполнено!\r"_cp), "Вернуться"_cp);
}

// Fields A and B are trimmed in place and required; C is not.
bool CheckCard(TFormMainCard& card) {
  for (const char* name : {"EditA", "EditB"}) {
    plat::ui::Edit* e = card.EditOf(name);
    e->SetText(StrTrim(e->Text()));
  }
  const std::string capA = gShown ? gShown->CapA : std::string(), capB = gShown ? gShown->CapB : std::string();
  if (card.EditOf("EditA")->Text().empty()) return BlankRefused(card, "EditA", capA);
  if (card.EditOf("EditB")->Text().empty()) return BlankRefused(card, "EditB", capB);
  return true;
}

const TRefBook& ZentraBook() {
  static const TRefBook book{
      .Fields = {{kA, "Поле А"_cp}, {kB, "Поле Б"_cp}, {kV, "Поле В"_cp}},
      .Nouns = {"карточка"_cp, "карточки"_cp, "карточке"_cp, "карточку"_cp, "карточкой"_cp, "карточке"_cp,
                "карточки"_cp, "карточек"_cp, "карточкам"_cp, "карточки"_cp, "карточками"_cp, "карточках"_cp},
      .TextFields = {kA, kB, kV},
      .TextSeparator = " ",
      .MatchField = kCode,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.QuickSearch = true;
            w.EditTiedToChoose = false;
            w.EditPanel = true;
            w.ResultFromRight = true;
            w.Width = 600;
            w.Height = 480;
            w.MinWidth = 600;
            w.MinHeight = 400;
            w.TintByFirstDigit = true;
            return w;
          }(),
  };
  return book;
}

// The book as this clone shows it: the host's captions on the columns and
// the card, the third field only with a third caption.
TRefBook ShownBook(const TZentraItem& c) {
  TRefBook book = ZentraBook();
  book.Columns = {{.Caption = c.CapA, .WidthKind = kColWidthShare, .Width = 60, .Field = kA},
                  {.Caption = c.CapB, .WidthKind = kColWidthShare, .Width = 40, .Field = kB}};
  const bool third = !c.CapV.empty();
  book.Card = {.Width = 500,
               .Height = third ? 250 : 200,
               .MinWidth = 500,
               .MinHeight = 200,
               .MaxHeight = 300,
               .Edits = {{.Name = "EditA", .Label = c.CapA, .Field = kA},
                         {.Name = "EditB", .Label = c.CapB, .Field = kB}},
               .FocusEdit = "EditA",
               .Check = CheckCard};
  if (third) book.Card.Edits.push_back({.Name = "EditV", .Label = c.CapV, .Field = kV});
  return book;
}

// The buffer's text as the caller handed it in.
std::string Entry(const char* buffer, const std::int32_t* length) {
  if (buffer == nullptr || length == nullptr) return {};
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}

std::string Said(bool ok) { return ok ? "True" : "False"; }

class TZentra : public TRefModule {
 public:
  TZentra()
      : TRefModule({.Name = "Zentra16a",
                    .Version = "20170309",
                    .Table = TQzCloneTable::List,
                    .Alarm = TQzAlarmKind::Newer,
                    .VersionLine = true,
                    .FileStem = "LbOrg",
                    .Year = 2016,
                    .Folders = QzFoldersNewer()},
                   ZentraBook()) {}

  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TZentraItem>(); }

  bool Open(TQzHeadVarItem& item) override {
    auto& c = static_cast<TZentraItem&>(item);
    c.Use = std::make_unique<TMainUse>(Book(), QzYearFolder(c.PathData, c.Year) + c.FileName + c.FileExt, c.Clone);
    using C = TQzHeadVarItem;
    const TQzCloneFolder sysDll{&C::PathSysDll}, baseSysDll{&C::PathQzBase, "SysDll\\"};
    c.Sisters = std::make_unique<TQzSisterSet>(
        std::vector{QzSister<TDllQzBs10a>({{sysDll, "*"}, {sysDll, "*\\*"}, {baseSysDll, "*"}, {baseSysDll, "*\\*"}},
                                          TQzSetUpKind::SysDll, QzSysDllFoldersOfClone())},
        TQzSisterOrder::OneByOne);
    c.Sisters->Open(c, *this);
    return true;
  }

  void Close(TQzHeadVarItem& item) override {
    auto& c = static_cast<TZentraItem&>(item);
    c.Sisters.reset();  // LogDisable, unload and free
    TRefModule::Close(c);
  }

  // The list window over the clone: choosing only when `choose`; delete only
  // while "Разрешить удаление" is ticked, unlock only in clone 0.
  bool Show(TZentraItem& c, bool choose, std::string& key) {
    if (!c.Use) return false;
    const TRefBook book = ShownBook(c);
    const TZentraItem* before = gShown;
    gShown = &c;
    struct Restore {
      const TZentraItem* b;
      ~Restore() { gShown = b; }
    } restore{before};
    bool allowDelete = false;
    const std::int32_t clone = c.Clone;
    TRefShow show{QzListCaption(Book().Nouns[6], Settings().Version), clone, {}, [&](TFormMain& form) {
                    form.Model.Rights = [&allowDelete, clone](int) {
                      TMainRights r;
                      r.Delete = allowDelete;
                      r.Unlock = clone == 0;
                      return r;
                    };
                    auto* service = RefMenuItem(&form, form.MainMenu1->Items(), "MenuService", "Сервис"_cp);
                    auto* item = RefMenuItem(&form, service, "MenuServiceDelete", "Разрешить удаление"_cp);
                    item->OnClick = [&allowDelete, item, &form](plat::ui::Object*) {
                      allowDelete = !allowDelete;
                      item->SetChecked(allowDelete);
                      int kind = -1;
                      std::string code;
                      form.View->ItemCodes->ItemGet(form.View->SelectedRow(), kind, code);
                      form.CommandsUpdate(kind, true);
                    };
                  }};
    if (!choose) return RefBrowse(book, *c.Use, show);
    return RefChoose(book, *c.Use, show, key);
  }

  bool Execute(TQzHeadVarItem& c) override {
    std::string key;
    Show(static_cast<TZentraItem&>(c), false, key);
    return false;
  }
  // `value` holds the key of the row to start on; the chosen row's key.
  bool ExecuteCard(TQzHeadVarItem& c, std::string& value) override {
    std::string key = value;
    if (!Show(static_cast<TZentraItem&>(c), true, key)) return false;
    value = key;
    return true;
  }
  // `value` holds a КОД; the chosen row's КОД (empty when it has none).
  QzBool ExecuteNU(std::int32_t clone, char* buffer, std::int32_t* length) {
    const std::string code = Entry(buffer, length);
    return Guard(0, [&]() -> QzBool {
      auto* c = FindAs<TZentraItem>(clone);
      if (c == nullptr || !c->Use) return 0;
      std::string key;
      if (!code.empty()) c->Use->FieldOfField(0, kCode, code, key);
      if (!Show(*c, true, key)) return 0;
      std::string chosen;
      c->Use->FieldOfCode(0, key, kCode, chosen);
      return QzResultPut(TQzResultKind::Checked, buffer, length, chosen, true) ? 1 : 0;
    });
  }

  // А, Б (and В) of the row with key K, put one after the other by the
  // checked rule: the first that does not fit ends the export.
  QzBool Fields(std::int32_t clone, const char* k, std::vector<TBuf> bufs) {
    const std::string wanted = k ? k : "";
    const char* call = bufs.size() == 3 ? "FindAplBplVpl_K:=" : "FindAplBpl_K:=";
    return Guard(0, [&]() -> QzBool {
      auto* c = FindAs<TZentraItem>(clone);
      if (c == nullptr || !c->Use || wanted.empty()) return 0;
      std::vector<std::string> texts;
      for (const TBuf& b : bufs) texts.push_back(Entry(b.Buffer, b.Length));
      std::string key;
      c->Use->FieldOfField(0, kQzFieldCode, wanted, key);
      bool found = !key.empty();
      if (found) {
        const std::string_view fields[] = {kA, kB, kV};
        for (std::size_t i = 0; i < bufs.size(); ++i) c->Use->FieldOfCode(0, key, fields[i], texts[i]);
      }
      std::string line = call + Said(found) + ": sNU=" + wanted + " sK=" + key + " " + " sApl=" + texts[0] +
                         " sBpl=" + texts[1];
      if (bufs.size() == 3) line += " sVpl=" + texts[2];
      LogWrite(0, line);
      if (!found) return 0;
      for (std::size_t i = 0; i < bufs.size(); ++i)
        if (!QzResultPut(TQzResultKind::Checked, bufs[i].Buffer, bufs[i].Length, texts[i], true)) return 0;
      return 1;
    });
  }

  // НУД, НУС, НУСЪ, НУУ, НДФЛ of the first row whose КОД is the code, by the short rule.
  QzBool Dataset(std::int32_t clone, const char* code, std::vector<TBuf> bufs) {
    const std::string wanted = code ? code : "";
    return Guard(0, [&]() -> QzBool {
      auto* c = FindAs<TZentraItem>(clone);
      if (c == nullptr || !c->Use) return 0;
      std::vector<std::string> texts;
      for (const TBuf& b : bufs) texts.push_back(Entry(b.Buffer, b.Length));
      std::string key;
      const bool found = !wanted.empty() && c->Use->FieldOfField(0, kCode, wanted, key) && !key.empty();
      if (found) {
        const std::string_view fields[] = {"НУД"_cp, "НУС"_cp, "НУСЪ"_cp, "НУУ"_cp, "НДФЛ"_cp};
        for (std::size_t i = 0; i < bufs.size(); ++i) c->Use->FieldOfCode(0, key, fields[i], texts[i]);
      }
      if (LogWanted(1))
        LogWrite(1, "FindDataset1OfNU:=" + Said(found) + ": sNU=" + wanted + " sK=" + key + " " + " sPro=" + texts[0] +
                        " sRed=" + texts[1] + " sJoin=" + texts[2] + " sSum=" + texts[3] + " sTax=" + texts[4]);
      if (!found) return 0;
      for (std::size_t i = 0; i < bufs.size(); ++i)
        QzResultPut(TQzResultKind::TruncMin, bufs[i].Buffer, bufs[i].Length, texts[i], true);
      return 1;
    });
  }

  // Every distinct non-empty НДФЛ of the file, each followed by the separator.
  QzBool Taxrates(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {
    const std::string sep = separator ? separator : "";
    return Answer<TZentraItem>(clone, buffer, length, TQzResultKind::Checked, [&](TZentraItem& c, std::string& out) {
      if (!c.Use) return false;
      return RefWalk(*c.Use, [&](TQzBase& r) {
        const std::string v = r.FieldGet("НДФЛ"_cp, "");
        if (v.empty()) return;
        if (out.rfind(v + sep, 0) == 0 || out.find(sep + v + sep) != std::string::npos) return;
        out += v + sep;
      });
    });
  }
};

TZentra& Z() { return QzThisModuleAs<TZentra>(); }

}  // namespace

QZ_FRAME(TZentra, NEWER)
QZ_FRAME_EXECUTE_CARD()
QZ_EXPORT_SET_TEXT_OF(TZentraItem, BuhUchSet, BuhUch)
QZ_EXPORT_SET_TEXT_OF(TZentraItem, APoleSet, CapA)
QZ_EXPORT_SET_TEXT_OF(TZentraItem, BPoleSet, CapB)
QZ_EXPORT_SET_TEXT_OF(TZentraItem, VPoleSet, CapV)
QZ_EXPORT QzBool ExecuteNU(std::int32_t clone, char* buffer, std::int32_t* length) {
  return Z().ExecuteNU(clone, buffer, length);
}
QZ_EXPORT QzBool FindAplBpl_K(std::int32_t clone, const char* k, char* a, std::int32_t* la, char* b, std::int32_t* lb) {
  return Z().Fields(clone, k, {{a, la}, {b, lb}});
}
QZ_EXPORT QzBool FindAplBplVpl_K(std::int32_t clone, const char* k, char* a, std::int32_t* la, char* b,
                                 std::int32_t* lb, char* v, std::int32_t* lv) {
  return Z().Fields(clone, k, {{a, la}, {b, lb}, {v, lv}});
}
QZ_REF_FIELD_OF_KEY(FindNUOf, "КОД"_cp)
QZ_REF_FIELD_OF_KEY(FindNameOf, "НАЗ"_cp)
QZ_REF_KEY_OF_FIELD(FindKOfNU, "КОД"_cp, TQzResultKind::Checked)
QZ_REF_FIND_NAME(FindNameOfNU)
QZ_EXPORT QzBool FindDataset1OfNU(std::int32_t clone, const char* code, char* b1, std::int32_t* l1, char* b2,
                                  std::int32_t* l2, char* b3, std::int32_t* l3, char* b4, std::int32_t* l4, char* b5,
                                  std::int32_t* l5) {
  return Z().Dataset(clone, code, {{b1, l1}, {b2, l2}, {b3, l3}, {b4, l4}, {b5, l5}});
}
QZ_EXPORT QzBool Taxrates(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {
  return Z().Taxrates(clone, separator, buffer, length);
}
