// Hovak10a: the piece-work catalogue of the work-order calculation, one book
// per working month (the hosts name it "1MdOp"): models with a code and a
// name, each with its operations (code, name, rate, time norm) and its
// additional parameters. The main program opens it for editing; the
// work-order module chooses a model and reads a model's operations.
#include <string>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Hovak10a/HovakRecord.h"
#include "modules/Hovak10a/MainCard.h"
#include "modules/common/CardQueries.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefModule.h"
#include "modules/common/budgets/Budgets.h"
#include "platform/codepage.h"

namespace {

using namespace hovak;

// The model code is there and, when it is not the one loaded, no other model
// carries it.
bool CheckCard(TFormMainCard& card) {
  plat::ui::Edit* edit = card.EditOf("EditKod");
  const std::string code = StrTrim(edit->Text());
  edit->SetText(code);
  if (code.empty()) return card.Refuse("EditKod", "Ошибка"_cp, "\rНе указан код модели!\r"_cp, "Вернуться"_cp);
  std::string key;
  if (code != static_cast<THovakCard&>(card).LabelKodOld->Caption() && card.Use->FieldOfField(0, kModel, code, key) &&
      !key.empty()) {
    std::string name;
    card.Use->FieldOfCode(0, key, kName, name);
    return card.Refuse("EditKod", "Ошибка"_cp,
                       std::string("\rКарточка с таким кодом модели ("_cp) + code +
                           std::string(") уже существует!\r\""_cp) + StrTrim(name) + "\"\r",
                       "Вернуться"_cp);
  }
  return true;
}

const TRefBook& HovakBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {std::begin(kFields), std::end(kFields)},
      .Nouns = {"карточка"_cp, "карточки"_cp, "карточке"_cp, "карточку"_cp, "карточкой"_cp, "карточке"_cp,
                "карточки"_cp, "карточек"_cp, "карточкам"_cp, "карточки"_cp, "карточками"_cp, "карточках"_cp},
      .TextFields = {{kModel, "\"", "\":"}, {kName}},
      .TextSeparator = " ",
      .Columns = {{.Caption = "Код модели"_cp,
                   .WidthKind = kColWidthText,
                   .WidthText = " Таб.N "_cp,
                   .Field = kModel,
                   .Align = kColAlignRight,
                   .SortedAtOpen = true,
                   .Key = QzColLiValue::Integer},
                  {.Caption = "Название модели"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName}},
      .Card = {.Width = 660,
               .Height = 440,
               .MinWidth = 600,
               .MinHeight = 400,
               .MaxHeight = 440,
               .Edits = {{.Name = "EditKod", .Label = "Код модели"_cp, .Field = kModel, .Width = 120},
                         {.Name = "EditName", .Label = "Название модели"_cp, .Field = kName}},
               .FocusEdit = "EditKod",
               .Check = CheckCard,
               .Form = [](const TRefCard& card) -> TFormMainCard* { return new THovakCard(nullptr, card); }},
      .MatchField = kQzFieldCode,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.CommandTexts = TRefCommandTexts::Nouns;
            w.BrowseCaption = w.ChooseCaption = TRefCaption::Plural;
            return w;
          }(),
  };
  return book;
}

std::string Entry(const char* buffer, const std::int32_t* length) {
  if (buffer == nullptr || length == nullptr) return {};
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}
std::string Text(const char* t) { return t ? t : ""; }
std::string Said(bool ok) { return ok ? "True" : "False"; }

class THovak : public TRefModule, public TCardQueries {
 public:
  THovak()
      : TRefModule({.Name = "Hovak10a",
                    .Version = "20110511",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::OlderLogged,
                    .FileStem = "1SpMd",
                    .Year = 2011,
                    .FileNameKind = TQzResultKind::TruncFull,
                    .CardKind = TQzResultKind::TruncMin,
                    .QueryKind = TQzResultKind::TruncMin},
                   HovakBook()),
        TCardQueries(static_cast<TQzModule&>(*this)) {}

  // The record class lives from the first Alarm to the last Retreat.
  TQzBUseIt* OpenUse(TQzHeadVarItem& c) override { return static_cast<TRefItem&>(c).Use.get(); }

  // Choosing is offered here too: true when the window closed on a model.
  bool Execute(TQzHeadVarItem& c) override {
    std::string key;
    return ExecuteCard(c, key);
  }

  // The rows of the group of record K (false when there is no such record).
  template <class Each>
  bool RowsOfK(TRefItem& c, const std::string& key, std::initializer_list<std::string_view> codes, Each each) {
    TQzBase record;
    if (!c.Use || key.empty() || !c.Use->RecordOfCode(0, key, record)) return false;
    budgets::RowsOf(record, codes, each);
    return true;
  }

  // Name and rate of the operation `op` of model K; true only when a row
  // matched with a name or a rate, the buffers rewritten by the short rule
  // in every case.
  QzBool FindSpOp(std::int32_t clone, const char* k, const char* op, char* name, std::int32_t* ln, char* rate,
                  std::int32_t* lr) {
    const std::string key = Text(k), code = Text(op), head = "FindSpOp_K_Op(K=" + key + " Op=" + code + ")";
    return Guard(0, [&]() -> QzBool {
      if (LogWanted(10)) LogWrite(10, head + "...");
      auto* c = FindAs<TRefItem>(clone);
      if (c == nullptr || !c->Use) return 0;
      std::string n = Entry(name, ln), r = Entry(rate, lr);
      bool found = false, matched = false;
      if (!key.empty() && !code.empty())
        found = RowsOfK(*c, key, {kOpCode, kOpName, kOpRate}, [&](const std::vector<std::string>& row) {
          if (matched || StrTrim(row[0]) != code) return;
          matched = true;
          n = StrTrim(row[1]);
          r = StrTrim(row[2]);
        });
      QzResultPut(TQzResultKind::TruncMin, name, ln, n, true);
      QzResultPut(TQzResultKind::TruncMin, rate, lr, r, true);
      if (LogWanted(1)) LogWrite(1, head + "=" + Said(found) + " ResNz=" + n + " ResRz=" + r);
      // an operation with neither name nor rate answers nothing
      return matched && !(n.empty() && r.empty()) ? 1 : 0;
    });
  }

  // СДП of the first parameter row of model K whose `match` is the code;
  // the buffer rewritten only when the model was found.
  QzBool Parameter(const char* exportName, const char* argument, std::string_view match, std::int32_t clone,
                   const char* k, const char* code, char* buffer, std::int32_t* length) {
    const std::string key = Text(k), wanted = Text(code);
    const std::string head = std::string(exportName) + "(K=" + key + " " + argument + "=" + wanted + ")";
    return Guard(0, [&]() -> QzBool {
      if (LogWanted(10)) LogWrite(10, head + "...");
      auto* c = FindAs<TRefItem>(clone);
      if (c == nullptr || !c->Use) return 0;
      std::string value = Entry(buffer, length);
      bool found = false, matched = false;
      const bool byKey = match == kParKey;
      if (!key.empty() && !wanted.empty())
        found = RowsOfK(*c, key, {kParKey, kParCode, kParValue}, [&](const std::vector<std::string>& row) {
          if (matched || StrTrim(row[byKey ? 0 : 1]) != wanted) return;
          matched = true;
          value = StrTrim(row[2]);
        });
      if (LogWanted(1)) LogWrite(1, head + "=" + Said(found) + " Result=" + value);
      return QzResultPut(TQzResultKind::TruncMinFound, buffer, length, value, found) ? 1 : 0;
    });
  }

  // The key of the first model with that code (false for an empty code).
  QzBool KeyOfModel(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {
    const std::string wanted = Text(code);
    const std::string before = Entry(buffer, length);
    return Answer<TRefItem>(clone, buffer, length, TQzResultKind::TruncMin, [&](TRefItem& c, std::string& out) {
      out = before;
      std::string key;
      if (!c.Use || wanted.empty() || !c.Use->FieldOfField(0, kModel, wanted, key) || key.empty()) return false;
      out = key;
      return true;
    });
  }
};

THovak& H() { return QzThisModuleAs<THovak>(); }

}  // namespace

QZ_FRAME(THovak, KARSEN08)
QZ_FRAME_EXECUTE_CARD()
QZ_EXPORT QzBool FindKOfTN(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {
  return H().KeyOfModel(clone, code, buffer, length);
}
QZ_REF_FIELD_OF_KEY(FindTNOfK, hovak::kModel)
QZ_REF_FIELD_OF_KEY(FindFIOOfK, hovak::kName)
QZ_EXPORT QzBool FindSpOp_K_Op(std::int32_t clone, const char* k, const char* op, char* name, std::int32_t* ln,
                               char* rate, std::int32_t* lr) {
  return H().FindSpOp(clone, k, op, name, ln, rate, lr);
}
QZ_EXPORT QzBool FindValue_K_KDP(std::int32_t clone, const char* k, const char* code, char* buffer,
                                 std::int32_t* length) {
  return H().Parameter("FindValue_K_KDP", "KKDP", hovak::kParCode, clone, k, code, buffer, length);
}
QZ_EXPORT QzBool FindValue_K_Wislo(std::int32_t clone, const char* k, const char* code, char* buffer,
                                   std::int32_t* length) {
  return H().Parameter("FindValue_K_Wislo", "KWislo", hovak::kParKey, clone, k, code, buffer, length);
}
// The card module's queries: a catalogue's models carry none of these fields.
QZ_REF_KEY_OF_FIELD(FindGBestorOfTN, "ТНОМ"_cp, TQzResultKind::TruncMin)
QZ_REF_FIELD_OF_KEY(FindGBestorOfK, "ФК"_cp)
QZ_REF_FIELD_OF_KEY(FindParvisOfK, "ОТД"_cp)
QZ_REF_FIELD_OF_KEY(FindVyslYMDOfK, "ВЫС"_cp)
QZ_REF_FIELD_OF_KEY(FindUvolDMYOfK, "УВЛ"_cp)
QZ_EXPORT QzBool FindVyslOfK(std::int32_t clone, const char* k, char* buffer, std::int32_t* length) {
  return H().FindVyslOfK(clone, k, buffer, length);
}
QZ_CARD_LIST_EXPORTS(THovak)
QZ_EXPORT QzBool FindDedListOf(std::int32_t clone, const char* k, const char* a, const char* b, char* buffer,
                               std::int32_t* length) {
  return H().FindDedListOf(kCardDeductions, clone, k, a, b, buffer, length);
}
QZ_EXPORT QzBool FindNachDataset1Of(std::int32_t clone, const char* k, const char* a, const char* b, char* buffer,
                                    std::int32_t* length) {
  return H().Dataset(kCardNachDataset1, clone, k, a, b, buffer, length);
}
QZ_EXPORT QzBool FindUderDataset1Of(std::int32_t clone, const char* k, const char* a, const char* b, char* buffer,
                                    std::int32_t* length) {
  return H().Dataset(kCardUderDataset1, clone, k, a, b, buffer, length);
}
