/*
 * Moves a sick-leave sheet between its record and the card's model, driven by tables. kLoad ties a
 * field to the control it fills, and its order is the order of loading, because a text set through
 * Calc runs handlers that change other texts. kWriteOrder lists the fields Store puts back; for a
 * field without a branch of its own Store finds the control in the same kLoad. Texts stored beside
 * item numbers come from the short code lists, by position. Whether the period or the allowance is
 * already written is kept as the enabled state of controls in Calc, which the captions, Load and
 * Store share.
 */
#include "modules/Brenik16a/Sheet.h"

#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Brenik16a/MainUse.h"

namespace brenik16 {

namespace {

using TText = std::string TBenefitModel::*;
using B = TBenefitModel;

// How a field reaches its control.
enum class K {
  Text,     // an edit
  Date,     // an edit with its date picker
  Item,     // a list's item number
  Check,    // checked exactly when "1"
  // Load picks the rule by control name and Store by field code, so a new row of this kind needs a
  // branch in both; without one in Store the field would be written from Text, where Load put
  // nothing.
  Special,  // a rule of its own
};

struct TRow {
  std::string_view Code;
  // Goes to FieldGet with the code. A list loaded from "-1" has nothing chosen, the same number
  // ItemOf gives for a list never set.
  std::string_view Default;
  const char* Control;  // the control's name
  K Kind;
  TText Member = nullptr;  // the calculation page's control, loaded through the model
};

// The card's order of filling its controls: setting an edit runs its change
// handler, so what the average and the minimum-wage comparison need comes
// first.
const TRow kLoad[] = {
    {"ДЕС"_cp, "2", "EditDec", K::Text, &B::EditDec},
    {"ЧТВ"_cp, "1", "EditStav", K::Text, &B::EditStav},
    {"СУМРОТ"_cp, {}, "EditMROT", K::Special, &B::EditMROT},
    {"ОТД"_cp, {}, "LabelKodOtd", K::Special},
    {kQzFieldCode, {}, "LabelCod", K::Special},
    {"КОД"_cp, {}, "Kod", K::Special},
    {"ТНМ"_cp, {}, "EditTn", K::Text, &B::EditTn},
    {"ФИО"_cp, {}, "EditFio", K::Text, &B::EditFio},
    {"ПРЧ"_cp, "-1", "ComboBox1", K::Special},
    {"ДНБ"_cp, {}, "EditSt", K::Date, &B::EditSt},
    {"ДКБ"_cp, {}, "EditFn", K::Date, &B::EditFn},
    {"ФСНБ"_cp, {}, "EditStFss", K::Text, &B::EditStFss},
    {"ФСКБ"_cp, {}, "EditFnFss", K::Text, &B::EditFnFss},
    {"КАД"_cp, {}, "Kad", K::Special},
    {"РРП"_cp, {}, "EditPr", K::Text, &B::EditPr},
    {"ТБ1"_cp, "730", "EditT1", K::Text, &B::EditT1},
    {"СУМ1"_cp, {}, "Edit1", K::Text, &B::Edit1},
    {"СУМ2"_cp, {}, "Edit2", K::Text, &B::Edit2},
    {"СУМ3"_cp, {}, "Edit3", K::Text, &B::Edit3},
    {"СУМ4"_cp, {}, "Edit4", K::Text, &B::Edit4},
    {"НЧ2"_cp, {}, "EditC_Or", K::Text, &B::EditC_Or},
    {"НАЗ2"_cp, {}, "EditNch_Or", K::Text, &B::EditNch_Or},
    {"ДН2"_cp, {}, "EditD_Or", K::Text, &B::EditD_Or},
    {"ДНФ"_cp, {}, "EditD_Fss", K::Text, &B::EditD_Fss},
    {"СМ2"_cp, {}, "EditSym_Or", K::Text, &B::EditSym_Or},
    {"СМФ"_cp, {}, "EditSym_Fss", K::Text, &B::EditSym_Fss},
    {"НЧСВСЕ"_cp, {}, "EditItN", K::Text, &B::EditItN},
    {"БРД1"_cp, {}, "EditK_D1", K::Text, &B::EditK_D1},
    {"БРД2"_cp, {}, "EditK_D2", K::Text, &B::EditK_D2},
    {"ФПН"_cp, {}, "AllowanceWritten", K::Special},
    {"ПС1p"_cp, {}, "RadioButton3", K::Special},
    {"ПС2p"_cp, {}, "RadioButton4", K::Special},
    {"ПСЕж"_cp, {}, "EditPocob", K::Text, &B::EditPocob},
    {"ПСРс"_cp, {}, "EditRasSym", K::Text, &B::EditRasSym},
    {"ПСДр"_cp, {}, "EditDRR", K::Text, &B::EditDRR},
    {"МРОТ"_cp, {}, "RadioButton1", K::Special},
    {"ДСРХ"_cp, {}, "EditDStr", K::Date},
    {"РеНМ"_cp, {}, "EditNReestr", K::Text},
    {"РеДТ"_cp, {}, "EditDateReestr", K::Date},
    {"РеНБЛ"_cp, {}, "EditNomBL", K::Text},
    {"РеДБЕР"_cp, {}, "EditDataBer", K::Text},
    {"РеБЕР"_cp, {}, "EditNomBer", K::Text},
    {"РеСТВК"_cp, "-----", "EditStavka", K::Text},
    {"РеОКЛ"_cp, "-----", "EditOklad", K::Text},
    {"РеИНФ"_cp, {}, "EditInfo", K::Text},
    {"РеБНК"_cp, "-----", "EditBank", K::Text},
    {"РеСЧТ"_cp, "-----", "EditChBank", K::Text},
    {"РеБИК"_cp, "-----", "EditBIK", K::Text},
    {"ДЕТДок"_cp, "-----", "EditChilDoc", K::Text},
    {"БПРВ"_cp, {}, "CheckBoxFst", K::Check},
    {"БДБЛ"_cp, {}, "CheckBoxW", K::Check},
    {"СтБЛН"_cp, {}, "EditProd", K::Text, &B::EditProd},
    {"БЛИ"_cp, {}, "EditBrenik", K::Text},
    {"БЛОГРН"_cp, {}, "EditHspOgrn", K::Text},
    {"АдрБЛ"_cp, {}, "EditAdrBrenik", K::Text},
    {"РеДБЛ"_cp, {}, "EditDataBL", K::Date},
    {"БЛКД"_cp, "-1", "ComboBoxK", K::Item},
    {"БЛДД"_cp, "-1", "ComboBoxDpK", K::Item},
    {"БЛКИ"_cp, "-1", "ComboBoxKIz", K::Item},
    {"БЛОСН"_cp, {}, "RadioButtonOsn", K::Special},
    {"БЛСВМ"_cp, {}, "EditSBl", K::Text},
    {"БЛДТ1"_cp, {}, "LabeledEditDT1", K::Date},
    {"БЛДТ2"_cp, {}, "LabeledEditDT2", K::Date},
    {"БЛПУТ"_cp, {}, "LabeledEditPut", K::Text},
    {"БЛНИИ"_cp, {}, "LabeledEditNII", K::Text},
    {"УЛТ1"_cp, {}, "EditLet1", K::Text},
    {"УМС1"_cp, {}, "EditMec1", K::Text},
    {"УКД1"_cp, "-1", "ComboBoxRSV1", K::Item},
    {"УФИО1"_cp, {}, "EditUH1", K::Text},
    {"УЛТ2"_cp, {}, "EditLet2", K::Text},
    {"УМС2"_cp, {}, "EditMec2", K::Text},
    {"УКД2"_cp, "-1", "ComboBoxRSV2", K::Item},
    {"УФИО2"_cp, {}, "EditUH2", K::Text},
    {"ПНУЧ"_cp, {}, "CheckBox1", K::Check},
    {"КШБ"_cp, "-1", "ComboBoxNrRv", K::Item},
    {"ДТШБ"_cp, {}, "EditDTErr", K::Date},
    {"ХСП1"_cp, {}, "EditHsp1", K::Date, &B::EditHsp1},
    {"ХСП2"_cp, {}, "EditHsp2", K::Date, &B::EditHsp2},
    {"ДМСЭ"_cp, {}, "EditDMSE", K::Date},
    {"ОсМСЭ"_cp, {}, "EditOSV", K::Date},
    {"РеДМСЭ"_cp, {}, "EditDataMCE", K::Date},
    {"НИНВ"_cp, {}, "CheckBoxMCE", K::Check},
    {"ДНГП1"_cp, {}, "EditNch1", K::Date},
    {"ДКГП1"_cp, {}, "EditKon1", K::Date},
    {"ДНГП2"_cp, {}, "EditNch2", K::Date},
    {"ДКГП2"_cp, {}, "EditKon2", K::Date},
    {"ДНГП3"_cp, {}, "EditNch3", K::Date},
    {"ДКГП3"_cp, {}, "EditKon3", K::Date},
    {"ДКТР1"_cp, {}, "EditDoc1", K::Text},
    {"ДКТР1Д"_cp, {}, "EditDoc1W", K::Text},
    {"ДКФИ1"_cp, {}, "EditDocF1", K::Text},
    {"ДКФИ1Д"_cp, {}, "EditDocF1W", K::Text},
    {"ДКТР2"_cp, {}, "EditDoc2", K::Text},
    {"ДКТР2Д"_cp, {}, "EditDoc2W", K::Text},
    {"ДКФИ2"_cp, {}, "EditDocF2", K::Text},
    {"ДКФИ2Д"_cp, {}, "EditDocF2W", K::Text},
    {"ДКТР3"_cp, {}, "EditDoc3", K::Text},
    {"ДКТР3Д"_cp, {}, "EditDoc3W", K::Text},
    {"ДКФИ3"_cp, {}, "EditDocF3", K::Text},
    {"ДКФИ3Д"_cp, {}, "EditDocF3W", K::Text},
    {"ВЫХРБ"_cp, {}, "EditWorkBl", K::Text, &B::EditWorkBl},
    {"ИНОЕ"_cp, "-1", "ComboBoxInoe", K::Item},
    {"ИНДТ"_cp, {}, "EditInoe", K::Text},
    {"НВБЛ"_cp, {}, "EditNewBl", K::Text},
    {"КИСЧ"_cp, "-1", "ComboBoxKod", K::Item},
    {"РеРБТ"_cp, {}, "EditWork", K::Text},
    {"РеСТР"_cp, {}, "EditAllStrYY", K::Text},
    {"РеСММ"_cp, {}, "EditAllStrMM", K::Text},
    {"РеНЕСТР"_cp, {}, "EditNetStrYY", K::Text},
    {"РеНЕСММ"_cp, {}, "EditNetStrMM", K::Text},
    {"ПСДр"_cp, {}, "EditDRRW", K::Text},
    {"ФМЛШ"_cp, {}, "LabeledEditF", K::Text},
    {"ИМЛШ"_cp, {}, "LabeledEditI", K::Text},
    {"ОМЛШ"_cp, {}, "LabeledEditO", K::Text},
    {"ССРЖ"_cp, {}, "LabeledEditSer", K::Text},
    {"НСРЖ"_cp, {}, "LabeledEditNom", K::Text},
    {"ДСРЖ"_cp, {}, "LabeledEditDT", K::Text},
    {"ОЧРД"_cp, {}, "LabeledEditLR", K::Text},
    {"ЛИШМ"_cp, {}, "ComboBoxLIMT", K::Item},
    {"ПРКЗ"_cp, {}, "LabeledEditPrkn", K::Text},
    {"ПРКЗД"_cp, {}, "LabeledEditPrkDT", K::Text},
    {"ПАМА"_cp, {}, "ComboBoxFM", K::Item},
    {"ПАМАНМ"_cp, {}, "LabeledEditFMN", K::Text},
    {"ПАМАДТ"_cp, {}, "LabeledEditFMDT", K::Text},
    {"КТСФ"_cp, {}, "EditKTF", K::Text},
    {"ТПУС"_cp, {}, "EditOtpusk", K::Text},
    {"ФРБН"_cp, {}, "EditNomChild", K::Text},
    {"ЛПРВ"_cp, {}, "EditLiPr", K::Text},
    {"ЗМОТ"_cp, "------", "EditZmOt", K::Text},
    {"РасНДФЛ"_cp, {}, "RadioButton5", K::Special},
    {"ДаВып"_cp, {}, "EditDtV", K::Date},
    {"ДаНал"_cp, {}, "EditDtNal", K::Date},
    {"КодНДФЛ"_cp, {}, "EditKNDFL", K::Text, &B::EditKNDFL},
    {"НазНДФЛ"_cp, {}, "EditNNDFL", K::Text, &B::EditNNDFL},
    {"СумКНДФЛ"_cp, {}, "EditSNDFL", K::Text, &B::EditSNDFL},
};

// The file's order of the fields a card writes.
constexpr std::string_view kWriteOrder[] = {
    "ДЕС"_cp,     "ЧТВ"_cp,    "ОТД"_cp,    "КОД"_cp,     "ТНМ"_cp,     "ФИО"_cp,     "ДНБ"_cp,    "ДКБ"_cp,
    "ФСНБ"_cp,    "ФСКБ"_cp,   "КАД"_cp,    "РРП"_cp,     "ПРЧ"_cp,     "СУМ1"_cp,    "ТБ1"_cp,    "СУМ2"_cp,
    "СУМ3"_cp,    "СУМ4"_cp,   "НЧ2"_cp,    "НАЗ2"_cp,    "ДН2"_cp,     "ДНФ"_cp,     "СМ2"_cp,    "СМФ"_cp,
    "НЧСВСЕ"_cp,  "БРД1"_cp,   "БРД2"_cp,   "ФПН"_cp,     "ПСЕж"_cp,    "ПСРс"_cp,    "ПСДр"_cp,   "ПС1p"_cp,
    "ПС2p"_cp,    "МРОТ"_cp,   "СрДн"_cp,   "СУМРОТ"_cp,  "ДСРХ"_cp,    "РеНМ"_cp,    "РеДТ"_cp,   "РеНБЛ"_cp,
    "РеДБЛ"_cp,   "РеРБТ"_cp,  "РеДМСЭ"_cp, "РеДБЕР"_cp,  "РеБЕР"_cp,   "РеСТР"_cp,   "РеСММ"_cp,  "РеНЕСТР"_cp,
    "РеНЕСММ"_cp, "РеСТВК"_cp, "РеОКЛ"_cp,  "РеИНФ"_cp,   "РеБНК"_cp,   "РеСЧТ"_cp,   "РеБИК"_cp,  "ДЕТДок"_cp,
    "КТСФ"_cp,    "ТПУС"_cp,   "ФРБН"_cp,   "ЛПРВ"_cp,    "ЗМОТ"_cp,    "БЛИ"_cp,     "БЛОГРН"_cp, "БПРВ"_cp,
    "БДБЛ"_cp,    "СтБЛН"_cp,  "АдрБЛ"_cp,  "БЛКД"_cp,    "БЛКДнз"_cp,  "БЛДД"_cp,    "БЛДДнз"_cp, "БЛКИ"_cp,
    "БЛКИнз"_cp,  "БЛОСН"_cp,  "БЛСВМ"_cp,  "БЛДТ1"_cp,   "БЛДТ2"_cp,   "БЛПУТ"_cp,   "БЛНИИ"_cp,  "УЛТ1"_cp,
    "УМС1"_cp,    "УКД1"_cp,   "УКД1нз"_cp, "УФИО1"_cp,   "УЛТ2"_cp,    "УМС2"_cp,    "УКД2"_cp,   "УКД2нз"_cp,
    "УФИО2"_cp,   "ПНУЧ"_cp,   "КШБ"_cp,    "НЗШБ"_cp,    "ДТШБ"_cp,    "ХСП1"_cp,    "ХСП2"_cp,   "ДМСЭ"_cp,
    "ОсМСЭ"_cp,   "НИНВ"_cp,   "ДНГП1"_cp,  "ДКГП1"_cp,   "ДКТР1"_cp,   "ДКТР1Д"_cp,  "ДКФИ1"_cp,  "ДКФИ1Д"_cp,
    "ДНГП2"_cp,   "ДКГП2"_cp,  "ДКТР2"_cp,  "ДКТР2Д"_cp,  "ДКФИ2"_cp,   "ДКФИ2Д"_cp,  "ДНГП3"_cp,  "ДКГП3"_cp,
    "ДКТР3"_cp,   "ДКТР3Д"_cp, "ДКФИ3"_cp,  "ДКФИ3Д"_cp,  "ВЫХРБ"_cp,   "ИНОЕ"_cp,    "ИНОЕнз"_cp, "ИНДТ"_cp,
    "НВБЛ"_cp,    "КИСЧ"_cp,   "КИСЧнз"_cp, "ФМЛШ"_cp,    "ИМЛШ"_cp,    "ОМЛШ"_cp,    "ССРЖ"_cp,   "НСРЖ"_cp,
    "ДСРЖ"_cp,    "ОЧРД"_cp,   "ЛИШМ"_cp,   "ПРКЗ"_cp,    "ПРКЗД"_cp,   "ПАМА"_cp,    "ПАМАНМ"_cp, "ПАМАДТ"_cp,
    "РасНДФЛ"_cp, "ДаВып"_cp,  "ДаНал"_cp,  "КодНДФЛ"_cp, "НазНДФЛ"_cp, "СумКНДФЛ"_cp};

// The texts stored beside an item number: the list whose chosen item they are.
struct TNamed {
  std::string_view Code;
  const char* List;
};
// Used by Store alone; Load does not read these texts back, since they follow from the number.
// With item 2 in ComboBoxNrRv, КШБ is written as "2" and НЗШБ as "25".
constexpr TNamed kNamed[] = {{"БЛКДнз"_cp, "ComboBoxK"},    {"БЛДДнз"_cp, "ComboBoxDpK"},  {"БЛКИнз"_cp, "ComboBoxKIz"},
                             {"УКД1нз"_cp, "ComboBoxRSV1"}, {"УКД2нз"_cp, "ComboBoxRSV2"}, {"НЗШБ"_cp, "ComboBoxNrRv"},
                             {"ИНОЕнз"_cp, "ComboBoxInoe"}, {"КИСЧнз"_cp, "ComboBoxKod"}};

// The record stores the position in such a list, so an entry inserted or moved here would give
// another code to the sheets already saved. Item 9 is "10".
constexpr std::string_view kCodes01To15[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                             "09", "10", "11", "12", "13", "14", "15"};
constexpr std::string_view kAdditional[] = {"017", "018", "019", "020", "021"};
constexpr std::string_view kRelation[] = {"38", "39", "40", "41", "42"};
constexpr std::string_view kBreach[] = {"23", "24", "25", "26", "27", "28"};
constexpr std::string_view kOther[] = {"31", "32", "33", "34", "35", "36", "37"};
// There is no 46: item 3 is "47", so a code cannot be reckoned by adding the item number to the
// first one.
constexpr std::string_view kConditions[] = {"43", "44", "45", "47"};

// Stops at the first row, so for ПСДр, which stands twice, it would give EditDRR; Store settles
// that field before it gets here. Null for a code without a row, such as СрДн or БЛКДнз.
const TRow* RowOf(std::string_view code) {
  for (const TRow& r : kLoad)
    if (r.Code == code) return &r;
  return nullptr;
}

std::string Bit(bool b) { return b ? "1" : "0"; }

}  // namespace

// The span looks into the constant tables above, so it stays valid for the whole run. ComboBoxLIMT
// and ComboBoxFM are item lists too, but have no codes here and get the empty span.
std::span<const std::string_view> ListItems(std::string_view list) {
  if (list == "ComboBoxK" || list == "ComboBoxKIz") return kCodes01To15;
  if (list == "ComboBoxDpK") return kAdditional;
  if (list == "ComboBoxRSV1" || list == "ComboBoxRSV2") return kRelation;
  if (list == "ComboBoxNrRv") return kBreach;
  if (list == "ComboBoxInoe") return kOther;
  if (list == "ComboBoxKod") return kConditions;
  return {};
}

// PeriodWritten reads EditSt alone, so the three controls have to change together; enabling EditSt
// by itself would unlock the sheet's state but not the other two.
void TSheetModel::PeriodWrittenSet(bool written) {
  for (const char* c : {"EditSt", "EditFn", "ComboBox1"}) Calc.State(c).Enabled = !written;
}

void TSheetModel::AllowanceWrittenSet(bool written) {
  for (const char* c : {"EditPocob", "EditDRR"}) Calc.State(c).Enabled = !written;
}

// Names what the next press will do, not the present state: a period already written offers its
// removal.
std::string TSheetModel::BestorCaption() const {
  return std::string(PeriodWritten() ? "Удалить из Драмина"_cp : "Запись в Драмин"_cp);
}

std::string TSheetModel::CardCaption() const {
  return std::string(AllowanceWritten() ? "Удалить из Карточки сотрудника"_cp : "Добавить в Карточку сотрудника"_cp);
}

std::string TSheetModel::TextOf(const std::string& control) const {
  auto it = Text.find(control);
  return it == Text.end() ? std::string() : it->second;
}

// A list never loaded and a list with nothing chosen both give -1, which Store writes as "-1" and
// finds no code for.
int TSheetModel::ItemOf(const std::string& list) const {
  auto it = Item.find(list);
  return it == Item.end() ? -1 : it->second;
}

bool TSheetModel::Checked(const std::string& control) const {
  auto it = Check.find(control);
  return it != Check.end() && it->second;
}

void TSheetModel::Load(TQzBase& record) {
  // The order of the rows carries the result. A changed average or minimum-wage share empties the
  // sums already present, so ЧТВ, СУМРОТ, the divisor ТБ1 and СУМ1 to СУМ4 come before СМ2, СМФ,
  // НЧСВСЕ and ПСЕж; the other way round the stored sums would be wiped while loading.
  for (const TRow& r : kLoad) {
    const std::string v = StrTrim(record.FieldGet(r.Code, r.Default));
    const std::string control = r.Control;
    switch (r.Kind) {
      case K::Text:
      case K::Date:
        // Assigning the member directly would leave its handlers unrun, and the average, which has
        // no row of its own, would not be worked out.
        if (r.Member) Calc.Set(Calc.*r.Member, v);
        else Text[control] = v;
        // A picker does not get an empty date: with an empty or unreadable text it shows today,
        // while the edit keeps the text as read. An empty ДСРХ thus loads as an empty edit beside
        // today's date.
        if (r.Kind == K::Date) Picker[control] = DateDMYToYMD(v, "").empty() ? DateTodayDMY() : v;
        break;
      case K::Item: Item[control] = TextToInt(v); break;
      case K::Check: Check[control] = v == "1"; break;
      case K::Special:
        if (r.Member) {
          // the minimum wage: the rate handler recalculates its share
          Calc.Set(Calc.*r.Member, v);
          // ЧТВ has been loaded before this row, so the handler has both numbers: 246.58 at the
          // rate 0.5 gives 123.29.
          Calc.EditStavChange();
        } else if (control == "LabelKodOtd") {
          LabelKodOtd = v;
        } else if (control == "LabelCod") {
          // The record's key is shown and passed on, but not stored again: kWriteOrder leaves it
          // out, and SovalUpdate builds the mark of the sheet's lines from it.
          LabelCod = v;
        } else if (control == "Kod") {
          Calc.Kod = KodOpened = v;
        } else if (control == "ComboBox1") {
          // the pages fit the reason before its sums come, so the employer's
          // row of a reason 0 is shown when its fields are set
          Calc.ComboBox1 = TextToInt(v);
          // Picking reason 4 sets the percent to 40, so РРП has its row further down and the
          // stored percent is put back over it.
          Calc.ComboBox1Click();
        } else if (control == "Kad") {
          Kad = v;
          // A mode kept in the record is the sign that the period was written; an empty one
          // unlocks the dates and the reason.
          PeriodWrittenSet(!v.empty());
        } else if (control == "AllowanceWritten") {
          AllowanceWrittenSet(v == "1");
        } else if (control == "RadioButton3") {
          Calc.RadioButton3 = v == "1";
        } else if (control == "RadioButton4") {
          Calc.RadioButton4 = v == "1";
        } else if (control == "RadioButton1") {
          Calc.RadioButton1 = v == "1";
        } else if (control == "RadioButtonOsn") {
          Check["RadioButtonOsn"] = v == "1";
          // The two buttons are a pair stored as one flag, so an empty БЛОСН opens the sheet with
          // RadioButtonSvm chosen.
          Check["RadioButtonSvm"] = v != "1";
        } else if (control == "RadioButton5") {
          Calc.RadioButton5 = v == "1";
          Calc.RadioButton6 = v != "1";
        }
        break;
    }
  }
  // Settled again after the last row, because the handlers ran while just a part of the sheet was
  // loaded. With GroupBoxDo1_5 shown, the page of reason 4, the minimum-wage question is not asked
  // and Panel2 is left alone.
  if (!Calc.Shown("GroupBoxDo1_5"))
    Calc.State("Panel2").Shown = brenik::MinWagePanelShown(Calc.EditSped, Calc.EditMROT);
}

// Fields outside kWriteOrder, the key among them, are not touched, so the record keeps whatever
// they held.
void TSheetModel::Store(TQzBase& record) const {
  // A "Да" left from before the panel was hidden does not count. With an average of 200.00, a
  // minimum of 246.58 and the rate 0.5, the answer gives МРОТ "1" and СрДн "123.29"; without it
  // they are "0" and "200.00".
  const bool minWage = Calc.RadioButton1 && Calc.Shown("Panel2");
  for (std::string_view code : kWriteOrder) {
    // Starts empty for each code: when no branch finds a value the field is still written, which
    // clears what the record held.
    std::string v;
    if (code == "ОТД"_cp) {
      record.FieldSet(code, LabelKodOtd);  // the department as it stands
      continue;
    }
    if (code == "ПСДр"_cp) {
      // the birth date of either page, the child page's winning; none: kept
      const std::string first = StrTrim(Calc.EditDRR), second = StrTrim(TextOf("EditDRRW"));
      v = second.empty() ? first : second;
      // The continue after this passes by the common write at the end, which would put an empty
      // text over the stored date.
      if (!v.empty()) record.FieldSet(code, v);
      continue;
    }
    // Values that need more than a look into their own control come first. КАД and ФПН are
    // emptied, not set to "0", when nothing is written, since Load takes a non-empty КАД for a
    // written period. СУМРОТ is the amount before the rate, because Load works out the share
    // again.
    if (code == "КОД"_cp) v = Calc.Kod;
    else if (code == "КАД"_cp) v = PeriodWritten() ? Kad : std::string();
    else if (code == "ФПН"_cp) v = AllowanceWritten() ? std::string("1") : std::string();
    else if (code == "ПРЧ"_cp) v = std::to_string(Calc.ComboBox1);
    else if (code == "ПС1p"_cp) v = Bit(Calc.RadioButton3);
    else if (code == "ПС2p"_cp) v = Bit(Calc.RadioButton4);
    else if (code == "РасНДФЛ"_cp) v = Bit(Calc.RadioButton5);
    else if (code == "БЛОСН"_cp) v = Bit(Checked("RadioButtonOsn"));
    else if (code == "МРОТ"_cp) v = Bit(minWage);
    else if (code == "СрДн"_cp) v = minWage ? Calc.EditMpot_It : Calc.EditSped;
    else if (code == "СУМРОТ"_cp) v = Calc.EditMROT;
    else {
      const TNamed* named = nullptr;
      for (const TNamed& n : kNamed)
        if (n.Code == code) named = &n;
      if (named) {
        const auto items = ListItems(named->List);
        const int i = ItemOf(named->List);
        // The range check covers -1 and numbers past the list's end alike: the text is then empty,
        // while the number goes out as it is. The sign is tested before the cast, as -1 turned
        // into size_t would be huge.
        if (i >= 0 && std::size_t(i) < items.size()) v = std::string(items[i]);
      } else if (const TRow* r = RowOf(code)) {
        if (r->Kind == K::Item) v = std::to_string(ItemOf(r->Control));
        else if (r->Kind == K::Check) v = Bit(Checked(r->Control));
        else if (r->Member) v = Calc.*r->Member;
        else v = TextOf(r->Control);
      }
    }
    record.FieldSet(code, StrTrim(v));
  }
}

}  // namespace brenik16
