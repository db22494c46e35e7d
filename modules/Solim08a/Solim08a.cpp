// Solim08a: the length-of-service tables, two files per working month in the
// year folder: the tables (Solim<MM>.QzB, a key and a name) and their rows
// (TVcl<MM>.QzB: the table's key in КОД, a range of years of service from
// СТР to ФИН and its percent ПРЦ). The list of tables opens a table's rows
// in the accrual lists' window; deleting a table deletes its rows with it.
// FindValueOf_K_Vysl answers the percent of a table for years of service.
// Alarm and Retreat are not counted, and new table keys begin with the
// clone's prefix.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefModule.h"
#include "modules/common/Spis.h"
#include "modules/common/formats/Solim.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {

using namespace solim;

const TRefBook& TablesBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {std::begin(kTableFields), std::end(kTableFields)},
      .Nouns = {"таблица"_cp, "таблицы"_cp, "таблице"_cp, "таблица"_cp, "таблицей"_cp, "таблице"_cp, "таблицы"_cp,
                "таблиц"_cp, "таблицам"_cp, "таблицы"_cp, "таблицами"_cp, "таблицах"_cp},
      .TextFields = {kName},
      .Columns = {{.Caption = "Код"_cp, .Width = 2, .Field = kQzFieldCode, .Align = kColAlignRight},
                  {.Caption = "Название таблицы"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName}},
      .Card =
          {.Edits = {{.Name = "EditK", .Label = "Код таблицы"_cp, .Field = kQzFieldCode, .Width = 80, .ReadOnly = true},
                     {"EditName", "Наименование"_cp, kName, "Код начисления/удержания"_cp}},
           .FocusEdit = "EditName"},
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.PanelHint = "Список"_cp;
            w.EditHints = {"Добавить "_cp, "Исправить"_cp, "Удалить "_cp, "Разрешить доступ"_cp};
            w.BrowseCaption = TRefCaption::Own;  // no caption
            return w;
          }(),
      .KeyPrefix = true,
  };
  return book;
}

const TRefBook& RowsBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Stem = "TVcl",
      .Fields = {std::begin(kRowFields), std::end(kRowFields)},
      .Nouns = {"таблица"_cp, "таблицы"_cp, "таблицы"_cp, "таблица"_cp, "таблицей"_cp, "таблицей"_cp, "таблицы"_cp,
                "таблиц"_cp, "таблицами"_cp, "таблицами"_cp, "таблицами"_cp, "таблицах"_cp},
      .TextFields = {kStart, kEnd, kPercent},
      .TextSeparator = " ",
      // in file order: none of them sorts
      .Columns =
          {{.Caption = "Начало"_cp,
            .WidthKind = kColWidthShare,
            .Width = 33,
            .Field = kStart,
            .Align = kColAlignCenter,
            .Sort = TRefSort::None,
            .Key = QzColLiValue::Integer,
            .Footer = kColFooterCount},
           {.Caption = "Конец"_cp, .WidthKind = kColWidthShare, .Width = 33, .Field = kEnd, .Sort = TRefSort::None},
           {.Caption = "Процент"_cp,
            .WidthKind = kColWidthShare,
            .Width = 33,
            .Field = kPercent,
            .Align = kColAlignCenter,
            .Sort = TRefSort::None,
            .Key = QzColLiValue::Integer,
            .Footer = kColFooterCount}},
      .Card = {.Name = "FormSpisCard",
               .Width = 224,
               .Height = 200,
               .MinWidth = 224,
               .Edits = {{"EditS", "Начало действия"_cp, kStart},
                         {"EditF", "Конец действия"_cp, kEnd},
                         {"EditP", "Процент выслуги"_cp, kPercent}},
               .FocusEdit = "EditS"},
      .Window = RefWindowBatch(),
      .OwnerField = kTable,
  };
  return book;
}

// A clone: the tables' record class (the pattern's) and the rows'.
struct TSolimItem : TRefItem {
  std::unique_ptr<TSpisUse> Rows;
};

// Removes the rows of the table `key` from the rows file.
void RowsDelete(TSpisUse& rows, const std::string& key) {
  RefWalk(rows, [&](TQzBase& r) {
    if (r.FieldGet(kTable, "") == key) r.RecordDelete();
  });
}

class TSolim : public TRefModule {
 public:
  TSolim()
      : TRefModule({.Name = "Solim08a",
                    .Version = "20110511",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Uncounted,
                    .FileStem = "Solim",
                    .FileNameKind = TQzResultKind::TruncFull},
                   TablesBook()) {}

  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TSolimItem>(); }

  bool Open(TQzHeadVarItem& c) override {
    TRefModule::Open(c);
    static_cast<TSolimItem&>(c).Rows = std::make_unique<TSpisUse>(RowsBook(), RefFileName(RowsBook(), c), c.Clone);
    return true;
  }

  void Close(TQzHeadVarItem& c) override {
    TRefModule::Close(c);
    static_cast<TSolimItem&>(c).Rows.reset();
  }

  // The button of the selected table's rows, and the rows going with a
  // deleted table.
  void FormPrepare(TFormMain& form, TRefItem& item) override {
    TSpisUse& rows = *static_cast<TSolimItem&>(item).Rows;
    auto* rowsButton = RefButton(&form, form.PanelResult, "BitBtnFormyla", "&Таблица выслуги"_cp,
                                 "Работа с выслугой лет"_cp, 8, 120);
    RefButtonsFromRight(form.PanelResult, form.BitBtnOK, form.BitBtnCancel);
    rowsButton->OnClick = [&form, &rows](ui::Object*) { RowsShow(form, rows); };
    form.OnCommandsShown = [&form, rowsButton] { rowsButton->SetEnabled(form.Model.Unlock.Enabled); };
    form.OnCommandsShown();
    form.View->Rob->OnRecordDeleting = [&rows](int, TQzBase& record, TQzBCnt*) {
      RowsDelete(rows, record.FieldGet(kQzFieldCode, ""));
      return true;
    };
  }

  // The rows of the selected table in their own window.
  static void RowsShow(TFormMain& form, TSpisUse& rows) {
    int kind;
    std::string key;
    form.View->ItemCodes->ItemGet(form.View->SelectedRow(), kind, key);
    if (key.empty()) {
      MsgTextOK("Ошибка"_cp, "\rНет кода строки!\r\rСообщите обслуживающему персоналу.\r"_cp, "Вернуться"_cp);
      return;
    }
    TFormSpis spis(nullptr, RowsBook(), rows, key);
    spis.SetCaption(StrFirstUpper("таблицы"_cp));
    spis.Execute(true, true, true);
  }
};

}  // namespace

QZ_FRAME(TSolim, REFERENCE)

// ПРЦ of the first row of table K, in file order, whose years СТР to ФИН hold
// the years of service; each of the three read as its leading integer (an
// optional sign, then digits; 0 without any).
QZ_EXPORT QzBool FindValueOf_K_Vysl(std::int32_t clone, const char* key, const char* years, char* buffer,
                                    std::int32_t* length) {
  const std::string k = key ? key : "", vysl = years ? years : "";
  // the answer's text in the log: the buffer's own when nothing matches
  std::string found = buffer && length ? std::string(buffer, strnlen(buffer, std::size_t(std::max(0, *length)))) : "";
  const std::string call = "FindValueOf_K_Vysl(K=" + k + " Vysl=" + vysl + ")";
  RefLogCall(call);
  const QzBool answer = QzThisModule().Answer<TSolimItem>(
      clone, buffer, length, TQzResultKind::TruncMinFound, [&](TSolimItem& c, std::string& out) {
        if (k.empty() || vysl.empty() || !c.Rows) return false;
        const int n = TextToInt(vysl);
        bool match = false;
        RefWalk(*c.Rows, [&](TQzBase& r) {
          if (match || r.FieldGet(kTable, "") != k) return;
          if (TextToInt(r.FieldGet(kStart, "")) <= n && n <= TextToInt(r.FieldGet(kEnd, ""))) {
            out = r.FieldGet(kPercent, "");
            match = true;
          }
        });
        if (match) found = out;
        return match;
      });
  RefLogAnswer(call, AsBool(answer), found);
  return answer;
}
