// Nolve08a, the stand-in of the calculation-type module: the rule of a type
// is told in NolveTypes.h. Set up as the older card module sets its sisters
// up (the folders ready-made, year, month, viewer and print folder).
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/common/QzFrame.h"
#include "outside/Nolve08a/NolveTypes.h"
#include "outside/common/QzBookWindow.h"
#include "outside/common/QzOutside.h"

namespace {

// The card's values: name, source, factor.
bool TypeCheck(const std::vector<std::string>& v) {
  // Emptiness is judged first and stops at the first empty value, so the user sees one message per
  // attempt. The values come in the order of Edits in Show, which is why v[1] below is the source;
  // reordering the edits would break this check.
  for (const std::string& value : v)
    if (value.empty()) {
      MsgOK("Ошибка заполнения карточки"_cp, "OK", "Не все поля заполнены !"_cp);
      return false;
    }
  const std::string& source = v[1];
  // A prefix alone is not a code: "ОКЛ" passes, a bare "О" does not. The letters are Cyrillic and
  // upper case, so a Latin "O" or a small letter is refused as well.
  const bool known = (source.starts_with(kNolveCardParam) && source.size() > kNolveCardParam.size()) ||
                     (source.starts_with(kNolveCalcParam) && source.size() > kNolveCalcParam.size());
  if (!known) {
    MsgOK("Внимание!"_cp, "Вернуться"_cp,
          "\rИсточник - код параметра карточки (\"О...\")\rили код параметра расчета (\"П...\").\r"_cp);
    return false;
  }
  return true;
}

// Each clone's calculation is a TNolveTypes built by Make; the window and the exports below reach
// it through Of and answer false when it is null.
class TNolve08a : public TQzOutsideModule<TNolveTypes> {
 public:
  TNolve08a()
      : TQzOutsideModule({.Name = "Nolve08a",
                          .Version = "20161209",
                          .Table = TQzCloneTable::List,
                          .Alarm = TQzAlarmKind::Older,
                          .FileStem = "Nolve"}) {}

  // The folder, year and month are turned into file names here, so a value set later does not
  // reach an object already made.
  std::unique_ptr<TNolveTypes> Make(const TQzHeadVarItem& c) override {
    return std::make_unique<TNolveTypes>(c.PathData, c.Year, c.Month);
  }

  // Shows the book without choosing: it starts on no key, and whatever key comes back is dropped.
  bool Execute(TQzHeadVarItem& c) override {
    std::string key;
    return Show(c, false, key);
  }
  // The key goes in as the row to start on and comes back as the chosen one.
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override { return Show(c, true, key); }

 private:
  // The book of types, editable also while choosing.
  static bool Show(TQzHeadVarItem& c, bool choose, std::string& key) {
    TNolveTypes* types = Of(c);
    if (!types) return false;
    // The book keeps a pointer to this object, so it must live until QzBookShow returns. The code
    // column is shown but is not among the edits, so the user does not type the key.
    TQzBookUse use(types->TypesFile(), kNolveLayout);
    TQzBookWindow book{.Name = "FormNolve",
                       .Caption = std::string("Типы расчета"_cp),
                       .Use = &use,
                       .Columns = {{kQzFieldCode, "Код"_cp, 6, true},
                                   {kNolveName, "Наименование"_cp},
                                   {kNolveSource, "Источник"_cp, 10},
                                   {kNolveFactor, "Множитель"_cp, 10, true}},
                       .Choose = choose,
                       .Edits = {{kNolveName, "Наименование"_cp},
                                 {kNolveSource, "Источник (О... или П...)"_cp},
                                 {kNolveFactor, "Множитель"_cp}},
                       .Check = TypeCheck};
    return QzBookShow(book, key);
  }
};

using K = TQzResultKind;

}  // namespace

QZ_OUTSIDE(TNolve08a)
QZ_EXPORT_EXECUTE()
QZ_FRAME_EXECUTE_CARD()
QZ_FRAME_ROW_KARSEN08()

QZ_EXPORT QzBool Calculate_K_KKarsen(std::int32_t clone, const char* type, const char* card, char* sum,
                                     std::int32_t* length) {
  // Calculate writes the sum only on success; an unknown type or card makes the export answer
  // false.
  return QzThisModule().Answer(clone, sum, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TNolveTypes* types = TNolve08a::Of(c);
    return types && types->Calculate(type, card, out);
  });
}

// The same sum; a length-of-service rate is no source of ours, so the
// message is always empty.
QZ_EXPORT QzBool Calculate_K_KKarsen_QVyslMsg(std::int32_t clone, const char* type, const char* card, char* message,
                                              std::int32_t* messageLength, char* sum, std::int32_t* sumLength) {
  // The outputs are numbered as listed: out[0] is the message, which nothing here fills, and
  // out[1] the sum. Swapping the pairs would put the sum into the message.
  return QzThisModule().AnswerN(clone, K::Checked, {{message, messageLength}, {sum, sumLength}},
                                [&](TQzHeadVarItem& c, std::vector<std::string>& out) {
                                  TNolveTypes* types = TNolve08a::Of(c);
                                  return types && types->Calculate(type, card, out[1]);
                                });
}

// The name does not depend on the source, so a type whose source is of neither kind still has a
// name although it has no amount.
QZ_EXPORT QzBool FindNameOfCard(std::int32_t clone, const char* type, char* name, std::int32_t* length) {
  return QzThisModule().Answer(clone, name, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TNolveTypes* types = TNolve08a::Of(c);
    return types && types->Name(type, out);
  });
}
