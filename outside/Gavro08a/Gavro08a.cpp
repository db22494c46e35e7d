// Gavro08a, the stand-in of the organisation directory the report modules
// bind for a run: its cards (GavroCards.h) in the host's record file, which
// it prepares when a run opens it and otherwise never holds open, so the
// modules can move the cards' busy counters in between; the queries of a
// card by any of its selectors, each answered through the checked buffer;
// and the card list in choosing mode, where cards are added, edited and
// deleted on their card form (a busy card is not deleted).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/common/QzFrame.h"
#include "outside/Gavro08a/GavroCards.h"
#include "outside/common/QzBookWindow.h"
#include "outside/common/QzOutside.h"

namespace {

using K = TQzResultKind;

struct TGavroItem : TQzHeadVarItem {
  std::string FileMain;  // the host's record file of the cards
  std::string Param;     // the host's parameter of the run; nothing reads it
  std::unique_ptr<TGavroCards> Cards;
};

class TGavro08a : public TQzModule {
 public:
  TGavro08a()
      : TQzModule({.Name = "Gavro08a",
                   .Version = "20161209",
                   .Table = TQzCloneTable::List,
                   .Alarm = TQzAlarmKind::NewerNoFolders}) {}
  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TGavroItem>(); }
  // Raised only once the host named its file.
  bool Open(TQzHeadVarItem& c) override {
    auto& item = static_cast<TGavroItem&>(c);
    if (item.FileMain.empty()) return false;
    item.Cards = std::make_unique<TGavroCards>(item.FileMain);
    return true;
  }
  void Close(TQzHeadVarItem& c) override { static_cast<TGavroItem&>(c).Cards.reset(); }

  static TGavroCards* Cards(TQzHeadVarItem& c) { return static_cast<TGavroItem&>(c).Cards.get(); }
};

// The card's type must be told: the report modules read it as an integer.
bool CardCheck(const std::vector<std::string>& v) {
  if (v[0] == "0" || v[0] == "1") return true;
  MsgOK("Внимание!"_cp, "Вернуться"_cp, "\rТип: 0 - юридическое лицо,\r1 - индивидуальный предприниматель.\r"_cp);
  return false;
}

// The list of cards positioned on the selector's card; on true the chosen
// card's selector.
bool Choose(TQzHeadVarItem& c, const std::string& caption, std::string& selector) {
  TGavroCards* cards = TGavro08a::Cards(c);
  if (!cards) return false;
  TQzBookUse use(cards->FileName(), kGavroLayout);
  std::vector<TQzBookEdit> edits;
  for (const TQzBookField& f : kGavroLayout) edits.push_back({f.Code, f.Caption});
  TQzBookWindow book{.Name = "FormGavro",
                     .Caption = caption,
                     .Use = &use,
                     .Columns = {{kQzFieldCode, "Код"_cp, 5, true},
                                 {kGavroName, "Наименование"_cp},
                                 {kGavroSurname, "Фамилия"_cp, 14},
                                 {kGavroInn, "ИНН"_cp, 12},
                                 {kGavroKpp, "КПП"_cp, 9}},
                     .Choose = true,
                     .Edits = std::move(edits),
                     .Check = CardCheck};
  std::string key = GavroKeyOf(selector);
  if (!QzBookShow(book, key)) return false;
  selector = std::string(kGavroRoot) + key;
  return true;
}

// A query of one field of the card the selector names.
QzBool FieldQuery(std::int32_t clone, const char* selector, std::string_view field, char* buffer,
                  std::int32_t* length) {
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TGavroCards* cards = TGavro08a::Cards(c);
    return cards && cards->Field(selector ? selector : "", field, out);
  });
}

}  // namespace

QZ_MODULE(TGavro08a)
QZ_EXPORT_CLONES()
QZ_EXPORT_VERSION()
QZ_EXPORT_ALARM()
QZ_EXPORT_LOG(LogPathSet)
QZ_EXPORT_APP_ICON(AppIconDefine)
QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem)
QZ_EXPORT_SET_TEXT(PathKimsaSet, PathKimsa)
QZ_EXPORT_SET_TEXT(PathSysDllSet, PathSysDll)
QZ_EXPORT_SET_TEXT_OF(TGavroItem, FileMainQzBSet, FileMain)
QZ_EXPORT_SET_TEXT_OF(TGavroItem, ParamSet, Param)

QZ_EXPORT QzBool ParamGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer<TGavroItem>(clone, buffer, length, K::Checked, [](TGavroItem& c, std::string& out) {
    out = c.Param;
    return true;
  });
}

// The file made when missing, otherwise checked and its header brought up to date.
QZ_EXPORT void MainQzBCreate(std::int32_t clone) {
  QzThisModule().Call(clone, [](TQzHeadVarItem& c) {
    if (TGavroCards* cards = TGavro08a::Cards(c))
      TQzBookUse(cards->FileName(), kGavroLayout).BasePrepare(true, true, true);
  });
}

// Nothing stays open between calls.
QZ_EXPORT void MainQzBFree(std::int32_t) {}

QZ_EXPORT QzBool ExecuteCard(std::int32_t clone, const char* caption, char* buffer, std::int32_t* length) {
  if (buffer == nullptr || length == nullptr) return 0;
  const std::string start(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    out = start;
    return Choose(c, caption ? caption : "", out);
  });
}

// The card's selector and its line: the name and the taxpayer number.
QZ_EXPORT QzBool FindNamesOfCard(std::int32_t clone, const char* selector, char* buffer1, std::int32_t* length1,
                                 char* buffer2, std::int32_t* length2) {
  return QzThisModule().AnswerN(clone, K::Checked, {{buffer1, length1}, {buffer2, length2}},
                                [&](TQzHeadVarItem& c, std::vector<std::string>& out) {
                                  TGavroCards* cards = TGavro08a::Cards(c);
                                  const std::string s = selector ? selector : "";
                                  std::string inn;
                                  if (!cards || !cards->DisplayName(s, out[1]) || !cards->Field(s, kGavroInn, inn))
                                    return false;
                                  out[0] = std::string(kGavroRoot) + GavroKeyOf(s);
                                  if (!StrTrim(inn).empty()) out[1] += std::string(", ИНН "_cp) + StrTrim(inn);
                                  return true;
                                });
}

#define GAVRO_QUERY(Name, Field) QZ_OUTSIDE_FIELD_QUERY(Name, FieldQuery, Field)
GAVRO_QUERY(FindTypeOfCard, kGavroType)
GAVRO_QUERY(FindUNameOfCard, kGavroName)
GAVRO_QUERY(FindFNameOfCard, kGavroSurname)
GAVRO_QUERY(FindFName1OfCard, kGavroFirstName)
GAVRO_QUERY(FindFName2OfCard, kGavroPatronymic)
GAVRO_QUERY(FindINNOfCard, kGavroInn)
GAVRO_QUERY(FindKPPOfCard, kGavroKpp)
GAVRO_QUERY(FindFNSCodeOfCard, "ИФНС"_cp)
GAVRO_QUERY(FindOKTMOOfCard, "ОКТМО"_cp)
GAVRO_QUERY(FindRNROfCard, "РНР"_cp)
GAVRO_QUERY(FindSenderTelOfCard, "ТЕЛ"_cp)
GAVRO_QUERY(FindBossJobOfCard, "РДЛ"_cp)
GAVRO_QUERY(FindBossNameOfCard, "РФ"_cp)
GAVRO_QUERY(FindBossName1OfCard, "РИ"_cp)
GAVRO_QUERY(FindBossName2OfCard, "РО"_cp)
GAVRO_QUERY(FindSenderJobOfCard, "ПДЛ"_cp)
GAVRO_QUERY(FindSenderNameOfCard, "ПФ"_cp)
GAVRO_QUERY(FindSenderName1OfCard, "ПИ"_cp)
GAVRO_QUERY(FindSenderName2OfCard, "ПО"_cp)
GAVRO_QUERY(FindAgentTypeOfCard, "АТ"_cp)
GAVRO_QUERY(FindAgentFirmOfCard, "АОРГ"_cp)
GAVRO_QUERY(FindAgentNameOfCard, "АФ"_cp)
GAVRO_QUERY(FindAgentName1OfCard, "АИ"_cp)
GAVRO_QUERY(FindAgentName2OfCard, "АО"_cp)
GAVRO_QUERY(FindAgentDocOfCard, "АДОК"_cp)
GAVRO_QUERY(FindAgentINNforFileOfCard, "АИФ"_cp)
GAVRO_QUERY(FindAgentINNOfCard, "АИНН"_cp)
GAVRO_QUERY(FindAgentKPPOfCard, "АКПП"_cp)
