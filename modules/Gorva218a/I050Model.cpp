/*
 * Keeps the report's parameters as editable values, applies the rules that enable fields and judge
 * numbers, and turns the result into a saved record and a file name. Run drives it: the record is
 * loaded and copied into the values, the organisation directory fills them on a first run, the
 * caller's window works on them, and after acceptance they are copied back and saved. During
 * editing, Rule first recomputes which fields are enabled and then the verdicts, because verdicts
 * read those states. Check trims and clears values in place, so ToRecord afterwards copies what
 * Check left behind.
 */
#include "modules/Gorva218a/I050Model.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "modules/common/QzCombo.h"
#include "modules/common/reports/ReportCard.h"
#include "platform/codepage.h"
#include "platform/scope.h"

// Position matters here: FromRecord selects item Sign - 1 and ToRecord stores the index plus 1, so
// reordering the list would change the meaning of saved records. Check, however, compares the
// leading digit as a code, so digit and position have to agree.
const std::array<std::string_view, 4> kI050PriznakItems = {
    "1 - представляется в соответствии с п.2 ст.230 НК РФ"_cp,
    "2 - представляется в соответствии с п.5 ст.226, п.14 ст.226.1 НК РФ"_cp,
    "3 - правопреемником в соотв. с п.2 ст.230 НК РФ"_cp,
    "4 - правопреемником в соотв. с п.5 ст.226, п.14 ст.226.1 НК РФ"_cp};
const std::array<std::string_view, 3> kI050ScanFontItems = {"0 - не печатать штрих-код"_cp, "1 - Code EAN13",
                                                            "2 - EanGnivc"};
// The index itself is stored as PayerType: 0 is an organisation, 1 a person. The rules, Check and
// I050FileIdBuild all test these numbers directly.
const std::array<std::string_view, 2> kI050FaceItems = {"Юриди&ческое лицо"_cp, "Физическое ли&цо"_cp};
// Codes differ from positions, since the first item means no reorganisation and code 4 is absent:
// code "1" sits at index 2 and code "6" at index 6. Go through ComboIndexOfCode and Code to
// convert, never through the index.
const std::array<std::string_view, 7> kI050ReorgItems = {" - - - Нет реорганизации (ликвидации) - - -"_cp,
                                                         "0 - Ликвидация"_cp,
                                                         "1 - Преобразование"_cp,
                                                         "2 - Слияние"_cp,
                                                         "3 - Разделение"_cp,
                                                         "5 - Присоединение"_cp,
                                                         "6 - Разделение с одновременным присоединением"_cp};
const std::array<std::string_view, 2> kI050PodpisantItems = {
    "1 - Налоговый агент (правопреемник налогового агента)"_cp,
    "2 - Представитель налогового агента (правопреемника налогового агента)"_cp};
// The record keeps the code "1" or "2", while the directory card counts the same kinds from 0,
// which equals the index in this list.
const std::array<std::string_view, 2> kI050AgentTypeItems = {"1 - Юридическое лицо"_cp, "2 - Физическое лицо"_cp};

namespace {

using K = TI050Kind;

// Rows are reached by using TI050Field as the index, so their order must follow the enum and a new
// field needs its row at the matching place. The number is the page that Fail and Stays hand to
// FocusPage; the last two names are the caption and the info label.
const TI050Control kControls[kI050FieldCount] = {
    {"EditYear", 1},
    {"EditFNSA", 1},
    {"EditFNSK", 1},
    {"EditSprav", 1},
    {"EditGUID", 1},
    {"ComboBoxPriznak", 1, K::Combo, kI050PriznakItems},
    {"EditReestr", 1},
    {"ComboBoxScanFont", 1, K::Combo, kI050ScanFontItems},
    {"RadioGroupFace", 2, K::Radio, kI050FaceItems},
    {"EditFirmName", 2, K::Edit, {}, "LabelFirmName"},
    {"EditBusymanName", 2, K::Edit, {}, "LabelBusymanName"},
    {"EditBusymanName1", 2, K::Edit, {}, "LabelBusymanName"},
    {"EditBusymanName2", 2, K::Edit, {}, "LabelBusymanName"},
    {"EditINN", 2, K::Edit, {}, "LabelINN", "LabelINNInfo"},
    {"EditKPP", 2, K::Edit, {}, "LabelKPP", "LabelKPPInfo"},
    {"EditTel", 2},
    {"EditOKTMO", 2, K::Edit, {}, "LabelOKTMO", "LabelOKTMOinfo"},
    {"ComboBoxReorg", 2, K::Combo, kI050ReorgItems, "LabelReorg"},
    {"EditReorgINN", 2, K::Edit, {}, "LabelReorgINN", "LabelReorgINNInfo"},
    {"EditReorgKPP", 2, K::Edit, {}, "LabelReorgKPP", "LabelReorgKPPInfo"},
    {"ComboBoxPodpisant", 2, K::Combo, kI050PodpisantItems, "LabelPodpisant"},
    {"EditPodpisant1Name0", 2, K::Edit, {}, "LabelPodpisant1Name0"},
    {"EditPodpisant1Name1", 2, K::Edit, {}, "LabelPodpisant1Name1"},
    {"EditPodpisant1Name2", 2, K::Edit, {}, "LabelPodpisant1Name2"},
    {"EditPodpisant2Name0", 2, K::Edit, {}, "LabelPodpisant2Name0"},
    {"EditPodpisant2Name1", 2, K::Edit, {}, "LabelPodpisant2Name1"},
    {"EditPodpisant2Name2", 2, K::Edit, {}, "LabelPodpisant2Name2"},
    {"EditAgentDoc", 2, K::Edit, {}, "LabelAgentDoc"},
    {"ComboBoxAgentType", 2, K::Combo, kI050AgentTypeItems, "LabelAgentType"},
    {"EditAgentUL", 2, K::Edit, {}, "LabelAgentUL"},
    {"CheckBoxAgentINNKPP", 2, K::Check},
    {"EditAgentINN", 2, K::Edit, {}, "LabelAgentINN", "LabelAgentINNInfo"},
    {"EditAgentKPP", 2, K::Edit, {}, "LabelAgentKPP", "LabelAgentKPPInfo"},
};

constexpr std::string_view kTitle = "Внимание!"_cp;

// Steps to a neighbouring field. It relies on the enum keeping the three parts of each name side
// by side, and the reorganisation INN directly before its KPP; no bounds are checked.
TI050Field Next(TI050Field f, int n) { return TI050Field(int(f) + n); }

// 1251 literals joined with texts.
std::string T(std::string_view s) { return std::string(s); }

std::string Lacking(std::string_view name) {
  return T("\rНе указано поле \""_cp) + T(name) + T("\"\rлица, подписавшего документ!\r"_cp);
}

}  // namespace

const TI050Control& I050Control(TI050Field field) { return kControls[field]; }

TI050Field I050FieldOf(std::string_view name) {
  // A linear search by control name; an unknown name yields kI050FieldCount, which is not a valid
  // index and must be tested before it is used with I050Control.
  for (int i = 0; i < kI050FieldCount; ++i)
    if (kControls[i].Name == name) return TI050Field(i);
  return kI050FieldCount;
}

// Pads on the left, so 17 becomes "0017" while 2017 stays as it is.
std::string I050YearText(int year) { return StrPadLeft(IntToText(year), '0', 4); }

TI050FileId I050FileIdBuild(const TI050Use& p, std::string_view dateYMD) {
  // Zeros go on the right, so an incomplete number still fills its place in the name: the INN
  // "123" of an organisation becomes "1230000000".
  auto pad = [](std::string_view s, int n) { return StrPadRight(s, '0', n); };
  // A person is identified by 12 characters of INN, an organisation by 10 of INN followed by 9 of
  // KPP, 19 in all.
  std::string sender = p.PayerType != 0 ? pad(p.Inn, 12) : pad(p.Inn, 10) + pad(p.Kpp, 9);
  // A representative replaces the payer as sender only when he signs, is marked for the file and
  // his numbers pass their checks (0 means passed). Otherwise the payer's numbers built above
  // stay, so a bad representative number does not get into the name.
  if (p.Signatory == "2" && p.AgentInFile == "1") {
    if (p.AgentType == "1" && InnCheck10(p.AgentInn) == 0 && KppCheck(p.AgentKpp) == 0)
      sender = pad(p.AgentInn, 10) + pad(p.AgentKpp, 9);
    else if (p.AgentType == "2" && InnCheck12(p.AgentInn) == 0) sender = pad(p.AgentInn, 12);
  }
  TI050FileId id;
  // An empty inspection becomes "0000" to keep the number of parts constant. With FnsA "7700" and
  // FnsK empty the name starts "NO_NDFL2_7700_0000_", followed by sender, date and GUID.
  id.Id = "NO_NDFL2_" + (p.FnsA.empty() ? std::string("0000") : p.FnsA) + "_" +
          (p.FnsK.empty() ? std::string("0000") : p.FnsK) + "_" + sender + "_" + std::string(dateYMD) + "_" +
          p.FileGuid;
  id.FileName = id.Id + ".xml";
  return id;
}

// The busy mark is tied to the file named in Var but is not raised here; Run raises it once the
// organisation key is in use.
TI050Model::TI050Model(TI050Use& params, THeadVar& var) : Params(params), Var(var), busy_(var.FileFirmQzB) {}

std::string TI050Model::Code(TI050Field f) const { return ComboItemCode(kControls[f].Items, (*this)[f].Index, ""); }

TReportCheck TI050Model::CheckOf(TI050Field f) const {
  // This is only the default choice. Verdict replaces it for the payer's and the representative's
  // INN, whose length depends on other fields, so in practice Inn10 stands for the reorganised
  // organisation.
  return f == kI050Kpp || f == kI050ReorgKpp || f == kI050AgentKpp ? TReportCheck::Kpp : TReportCheck::Inn10;
}

// ---- Run ----

bool TI050Model::Run(bool firstRun, const std::function<bool()>& show) {
  Params.Load();
  // The year comes from the report's variables and overrides the one just loaded; ToRecord later
  // writes the edited year back to both places.
  Params.Year = TextToInt(Var.Year);
  FromRecord();
  // On later runs the saved values win: with false, only the organisation's name is read from the
  // directory. The call has to follow FromRecord, which would otherwise overwrite the directory's
  // values.
  FillFromDirectory(firstRun);
  busy_.Raise(Var.OrgKey);
  bool ok;
  {
    // whatever the window did, the mark it held goes
    plat::Finally lower([this] { busy_.Release(); });
    ok = show();
  }
  // A cancelled window ends here, before ToRecord, so the edited values reach neither the record
  // nor the file.
  if (!ok) return false;
  ToRecord();
  const bool saved = Params.Save();
  // Built after ToRecord so that it sees the edited numbers. Var receives the names even when Save
  // failed; the return value alone tells the caller about the failure.
  const TI050FileId id = I050FileIdBuild(Params, Var.DateYMD);
  Var.FileId = id.Id;
  Var.FileNameXml = id.FileName;
  return saved;
}

void TI050Model::FromRecord() {
  const TI050Use& p = Params;
  // Turns a number outside the list into -1, no selection. A Sign of 0 gives 0 - 1 = -1, and
  // ToRecord turns that back into 0.
  auto index = [](int i, std::size_t n) { return i >= 0 && i < int(n) ? i : -1; };
  (*this)[kI050Year].Text = I050YearText(p.Year);
  (*this)[kI050FnsA].Text = p.FnsA;
  (*this)[kI050FnsK].Text = p.FnsK;
  (*this)[kI050Sprav].Text = IntToText(p.StartNumber);
  (*this)[kI050Guid].Text = p.FileGuid;
  (*this)[kI050Priznak].Index = index(p.Sign - 1, kI050PriznakItems.size());
  (*this)[kI050Reestr].Text = p.Reestr;
  (*this)[kI050ScanFont].Index = ComboIndexOfCode(kI050ScanFontItems, IntToText(p.ScanFont));
  (*this)[kI050Face].Index = index(p.PayerType, kI050FaceItems.size());
  (*this)[kI050FirmName].Text = p.FirmName;
  // Payer, head and representative each have three name parts, copied together by stepping from
  // the first field of each group.
  for (int i = 0; i < 3; ++i) {
    (*this)[Next(kI050Busyman0, i)].Text = p.Person[std::size_t(i)];
    (*this)[Next(kI050Head0, i)].Text = p.Head[std::size_t(i)];
    (*this)[Next(kI050Agent0, i)].Text = p.Agent[std::size_t(i)];
  }
  (*this)[kI050Inn].Text = p.Inn;
  (*this)[kI050Kpp].Text = p.Kpp;
  (*this)[kI050Tel].Text = p.Tel;
  (*this)[kI050Oktmo].Text = p.Oktmo;
  (*this)[kI050Reorg].Index = ComboIndexOfCode(kI050ReorgItems, p.Reorg);
  (*this)[kI050ReorgInn].Text = p.ReorgInn;
  (*this)[kI050ReorgKpp].Text = p.ReorgKpp;
  (*this)[kI050Podpisant].Index = ComboIndexOfCode(kI050PodpisantItems, p.Signatory);
  (*this)[kI050AgentDoc].Text = p.AgentDoc;
  (*this)[kI050AgentType].Index = ComboIndexOfCode(kI050AgentTypeItems, p.AgentType);
  (*this)[kI050AgentUL].Text = p.AgentFirm;
  (*this)[kI050AgentInFile].Checked = p.AgentInFile == "1";
  (*this)[kI050AgentInn].Text = p.AgentInn;
  (*this)[kI050AgentKpp].Text = p.AgentKpp;
  // The rules run only after all values are in, because they combine several fields; run earlier,
  // they would judge a half-filled model.
  Rule(kI050Priznak);
  RulesAll();
}

void TI050Model::ToRecord() {
  TI050Use& p = Params;
  // Trims on the way out, so the record gets clean edges even for fields that Check skipped
  // because they were disabled.
  auto text = [this](TI050Field f) { return StrTrim((*this)[f].Text); };
  // FileGuid is not among the fields copied back: the record keeps the loaded one, and the file
  // name is built from that, whatever the GUID field holds.
  p.Year = TextToInt((*this)[kI050Year].Text);
  Var.Year = I050YearText(p.Year);
  p.FnsA = text(kI050FnsA);
  p.FnsK = text(kI050FnsK);
  p.StartNumber = TextToInt((*this)[kI050Sprav].Text);
  p.Sign = (*this)[kI050Priznak].Index + 1;
  p.Reestr = text(kI050Reestr);
  // ScanFont is a number in the record but a code in the list, hence the conversion through text,
  // the reverse of the one in FromRecord.
  p.ScanFont = TextToInt(Code(kI050ScanFont));
  p.PayerType = (*this)[kI050Face].Index;
  p.FirmName = text(kI050FirmName);
  for (int i = 0; i < 3; ++i) {
    p.Person[std::size_t(i)] = text(Next(kI050Busyman0, i));
    p.Head[std::size_t(i)] = text(Next(kI050Head0, i));
    p.Agent[std::size_t(i)] = text(Next(kI050Agent0, i));
  }
  p.Inn = text(kI050Inn);
  p.Kpp = text(kI050Kpp);
  p.Tel = text(kI050Tel);
  p.Oktmo = text(kI050Oktmo);
  p.Reorg = Code(kI050Reorg);
  p.ReorgInn = text(kI050ReorgInn);
  p.ReorgKpp = text(kI050ReorgKpp);
  p.Signatory = Code(kI050Podpisant);
  p.AgentDoc = text(kI050AgentDoc);
  p.AgentType = Code(kI050AgentType);
  p.AgentFirm = text(kI050AgentUL);
  p.AgentInFile = (*this)[kI050AgentInFile].Checked ? "1" : "0";
  p.AgentInn = text(kI050AgentInn);
  p.AgentKpp = text(kI050AgentKpp);
}

// ---- The organisation ----

void TI050Model::Set(TI050Field f, const std::string& text, bool onlyEmpty) {
  // With onlyEmpty a text already present stays. An empty new text then changes nothing, while
  // without onlyEmpty it clears the field.
  TI050Value& v = (*this)[f];
  if (!onlyEmpty || v.Text.empty()) v.Text = text;
}

void TI050Model::FillFromDirectory(bool all, bool onlyEmpty) {
  // The name is refreshed in every case; all decides whether the rest of the card is used as well.
  const TReportCard card = ReportCardRead(Var.Gavro08aDll.Get(), Var.OrgCode, Var.OrgKey, all);
  Firm = card.Name;
  if (!all) return;
  auto index = [&](TI050Field f, int i) {
    // The list counterpart of Set: -1 plays the part of the empty text, so an existing choice
    // survives onlyEmpty.
    if (!onlyEmpty || (*this)[f].Index == -1) (*this)[f].Index = i;
  };
  // One directory code serves both inspections. When the card has none, both fields keep their
  // values instead of being cleared.
  if (!card.FNSCode.empty()) {
    Set(kI050FnsK, card.FNSCode, onlyEmpty);
    Set(kI050FnsA, card.FNSCode, onlyEmpty);
  }
  Set(kI050Inn, card.INN, onlyEmpty);
  InnRule();
  const bool person = card.TypeNumber() == 1;
  const std::array<std::string, 3> names = {card.FName, card.FName1, card.FName2};
  const std::array<std::string, 3> boss = {card.BossName, card.BossName1, card.BossName2};
  const std::array<std::string, 3> agentNames = {card.AgentName, card.AgentName1, card.AgentName2};
  // Name and KPP belong to an organisation, the three name parts to a person. The side that does
  // not apply gets empty texts, so a full refill removes leftovers of the previous organisation.
  Set(kI050FirmName, person ? std::string() : card.UName, onlyEmpty);
  for (int i = 0; i < 3; ++i) Set(Next(kI050Busyman0, i), person ? names[std::size_t(i)] : std::string(), onlyEmpty);
  Set(kI050Kpp, person ? std::string() : card.KPP, onlyEmpty);
  index(kI050Face, person ? 1 : 0);
  // Follows the change of payer type, since the enabled fields and the expected INN length depend
  // on it.
  RulesAll();
  Set(kI050Tel, card.Tel, onlyEmpty);
  Set(kI050Oktmo, card.OKTMO, onlyEmpty);
  Rule(kI050Oktmo);
  // A full refill drops the old representative's mark and numbers first; they come back below only
  // if the card asks for them in the file.
  if (!onlyEmpty) (*this)[kI050AgentInFile].Checked = false;
  Set(kI050AgentInn, "", onlyEmpty);
  Set(kI050AgentKpp, "", onlyEmpty);
  // A person signs in his own name, an organisation through its head.
  const std::array<std::string, 3>& head = person ? names : boss;
  const bool agent = !card.AgentType.empty();
  // A representative kind on the card is what selects "representative" as signatory; index 0 is
  // the payer himself.
  index(kI050Podpisant, agent ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    Set(Next(kI050Head0, i), head[std::size_t(i)], onlyEmpty);
    Set(Next(kI050Agent0, i), agent ? agentNames[std::size_t(i)] : std::string(), onlyEmpty);
  }
  Set(kI050AgentDoc, agent ? card.AgentDoc : std::string(), onlyEmpty);
  if (agent) {
    const int kind = TextToInt(card.AgentType);
    // The card's kind is already the list index: 0 selects the organisation, 1 the person, and
    // anything else leaves no selection.
    index(kI050AgentType, kind >= 0 && kind < int(kI050AgentTypeItems.size()) ? kind : -1);
    if (!card.AgentINNforFile.empty()) {
      (*this)[kI050AgentInFile].Checked = true;
      Set(kI050AgentInn, card.AgentINN, onlyEmpty);
      Set(kI050AgentKpp, card.AgentKPP, onlyEmpty);
    }
  }
  // The representative's firm name is filled only for kind 0, an organisation; otherwise an empty
  // text is passed.
  Set(kI050AgentUL, agent && TextToInt(card.AgentType) == 0 ? card.AgentFirm : std::string(), onlyEmpty);
  // Signatory and representative were set after RulesAll, so their enabled states and verdicts
  // have to be worked out again.
  Rule(kI050Podpisant);
}

void TI050Model::FirmChoose() {
  TDllGavro08a* d = Var.Gavro08aDll.Get();
  if (!d) return;
  // Works on a copy, so leaving the card chooser without a choice keeps Var's organisation
  // unchanged.
  std::string code = Var.OrgCode;
  if (!d->ExecuteCard(code)) return;
  // Taken before OrgCodeSet, because the new key is compared with it below to tell a new
  // organisation from a repeated choice.
  const std::string oldKey = Var.OrgKey;
  Var.OrgCodeSet(code);
  // The mark follows the organisation; Var must already hold the new key at this point.
  busy_.Move(Var.OrgKey);
  bool all = true;
  // A different organisation replaces everything without asking. For the same one the user
  // decides, and any answer but "yes" still fills the empty fields.
  if (Var.OrgKey == oldKey)
    all = AskTextYesNo(
              "Внимание"_cp,
              "\rОбновить информацию об организации в документе?\r(Отсутствующая информация будет обновлена\r"_cp
              "независимо от ответа на данный вопрос!)\r"_cp,
              "Обновить"_cp, "Не обновлять"_cp) == kQzAskYes;
  FillFromDirectory(true, !all);
}

void TI050Model::FirmClear() {
  // Gives up the mark while Var still names the organisation. The final call, with false,
  // refreshes only the name shown, so the parameters already entered remain.
  busy_.Release();
  Var.OrgCodeSet("");
  FillFromDirectory(false);
}

// ---- Rules ----

TReportSenderChoice TI050Model::Choice() const {
  // Gathers the inputs of the shared sender rules. Reorg is passed as the number of its code, the
  // other lists as plain indexes, so "5 - Присоединение" arrives as 5 and a representative person
  // as 1.
  return {.Type = (*this)[kI050Face].Index,
          .Reorg = TextToInt(Code(kI050Reorg)),
          .Signatory = (*this)[kI050Podpisant].Index,
          .AgentKind = (*this)[kI050AgentType].Index,
          .AgentInFile = (*this)[kI050AgentInFile].Checked};
}

TReportSenderEnabled TI050Model::Enabled() const {
  // A group is represented by its first field: Busyman0 speaks for all three name parts, ReorgInn
  // for both reorganisation numbers. That holds as long as EnabledShow switches each group as a
  // whole.
  auto on = [this](TI050Field f) { return (*this)[f].Enabled; };
  return {.Name = on(kI050FirmName),
          .Person = on(kI050Busyman0),
          .Kpp = on(kI050Kpp),
          .Reorg = on(kI050Reorg),
          .ReorgNumbers = on(kI050ReorgInn),
          .Head = on(kI050Head0),
          .AgentNames = on(kI050Agent0),
          .AgentDoc = on(kI050AgentDoc),
          .AgentType = on(kI050AgentType),
          .AgentInFile = on(kI050AgentInFile),
          .AgentFirm = on(kI050AgentUL),
          .AgentInn = on(kI050AgentInn),
          .AgentKpp = on(kI050AgentKpp)};
}

void TI050Model::EnabledShow(const TReportSenderEnabled& e) {
  // The counterpart of Enabled: one flag is spread over n consecutive fields, 3 for names and 2
  // for the reorganisation numbers. Grouping must be changed in both methods together.
  auto set = [this](TI050Field f, bool on, int n = 1) {
    for (int i = 0; i < n; ++i) (*this)[Next(f, i)].Enabled = on;
  };
  set(kI050FirmName, e.Name);
  set(kI050Busyman0, e.Person, 3);
  set(kI050Kpp, e.Kpp);
  set(kI050Reorg, e.Reorg);
  set(kI050ReorgInn, e.ReorgNumbers, 2);
  set(kI050Head0, e.Head, 3);
  set(kI050Agent0, e.AgentNames, 3);
  set(kI050AgentDoc, e.AgentDoc);
  set(kI050AgentType, e.AgentType);
  set(kI050AgentInFile, e.AgentInFile);
  set(kI050AgentUL, e.AgentFirm);
  set(kI050AgentInn, e.AgentInn);
  set(kI050AgentKpp, e.AgentKpp);
}

void TI050Model::Verdict(TI050Field f) {
  // Starts from the general case, where a number is asked for if its field is enabled, and then
  // handles the exceptions. The payer's INN is always asked for, with 12 digits for a person and
  // 10 otherwise; his KPP depends on the payer type and not on the enabled state.
  TReportCheck check = CheckOf(f);
  bool asked = (*this)[f].Enabled;
  if (f == kI050Inn) {
    check = (*this)[kI050Face].Index == 1 ? TReportCheck::Inn12 : TReportCheck::Inn10;
    asked = true;
  } else if (f == kI050Kpp) {
    asked = (*this)[kI050Face].Index != 1;
  } else if (f == kI050AgentInn) {
    check = ReportAgentKind(Choice(), Enabled()) == 0 ? TReportCheck::Inn10 : TReportCheck::Inn12;
  }
  TReportVerdict& v = Verdicts[std::size_t(f)];
  v = ReportVerdictOf(check, (*this)[f].Text, asked);
  // The status bar has a single text, so the latest shown verdict wins; a verdict that is not
  // shown leaves the previous text standing.
  if (v.Shown) Status = v.Text;
}

void TI050Model::InnRule() { Verdict(kI050Inn); }
void TI050Model::KppRule() { Verdict(kI050Kpp); }

void TI050Model::ReorgChecks() {
  Verdict(kI050ReorgInn);
  Verdict(kI050ReorgKpp);
}

void TI050Model::AgentChecks() {
  Verdict(kI050AgentInn);
  Verdict(kI050AgentKpp);
}

void TI050Model::Rule(TI050Field f) {
  // Begins with the current states, so flags that a rule does not touch are written back
  // unchanged.
  TReportSenderEnabled e = Enabled();
  const TReportSenderChoice c = Choice();
  switch (f) {
    case kI050Face:
      // The payer type affects the most fields, so all verdicts are renewed here. EnabledShow has
      // to come before them, because Verdict reads the enabled states from the model.
      ReportSenderRules(c, e);
      EnabledShow(e);
      InnRule();
      KppRule();
      OktmoInfo = IntToText(std::int64_t((*this)[kI050Oktmo].Text.size()));
      ReorgChecks();
      AgentChecks();
      break;
    case kI050Inn: InnRule(); break;
    case kI050Kpp: KppRule(); break;
    // Shows only the length of the text, so that the user can count towards the 8 or 11 digits
    // that Check accepts.
    case kI050Oktmo: OktmoInfo = IntToText(std::int64_t((*this)[kI050Oktmo].Text.size())); break;
    case kI050Reorg:
      ReportReorgRule(c, e);
      EnabledShow(e);
      ReorgChecks();
      break;
    case kI050ReorgInn:
    case kI050ReorgKpp:
    case kI050AgentInn:
    case kI050AgentKpp: Verdict(f); break;
    case kI050Podpisant:
      ReportSignatoryRule(c, e);
      EnabledShow(e);
      AgentChecks();
      break;
    case kI050AgentType:
      ReportAgentKindRule(c, e);
      EnabledShow(e);
      AgentChecks();
      break;
    case kI050AgentInFile:
      ReportAgentInFileRule(c, e);
      EnabledShow(e);
      AgentChecks();
      break;
    case kI050Priznak: {
      const int i = (*this)[kI050Priznak].Index;
      // The hint repeats the chosen item in full; with no selection it is empty, and so is the
      // status.
      PriznakHint = i >= 0 && i < int(kI050PriznakItems.size()) ? std::string(kI050PriznakItems[std::size_t(i)])
                                                                : std::string();
      Status = PriznakHint;
      break;
    }
    default: break;
  }
}

void TI050Model::YearExit() {
  TI050Value& v = (*this)[kI050Year];
  // Normalises by going through a number: "02017" becomes "2017".
  v.Text = I050YearText(TextToInt(v.Text));
}

void TI050Model::SpravExit() {
  TI050Value& v = (*this)[kI050Sprav];
  v.Text = IntToText(TextToInt(v.Text));
  // Numbering starts at 1, so a zero is replaced; "007" simply becomes "7".
  if (v.Text == "0") v.Text = "1";
}

// Names the jumps that cross from one page to the other and form a loop: the registry number leads
// to page 2, the representative's KPP back to page 1. No value means that no special jump applies.
std::optional<std::pair<int, TI050Field>> TI050Model::PlusTarget(TI050Field from) const {
  if (from == kI050Reestr) return std::pair{2, kI050Face};
  if (from == kI050AgentKpp) return std::pair{1, kI050FnsA};
  return std::nullopt;
}

// ---- Checks ----

bool TI050Model::Fail(TI050Field f, std::string_view text) {
  // Shows the message, notes where the window should put the focus and returns false, so that
  // Check can leave with a single return statement.
  AskOK(kTitle, "Вернуться"_cp, text);
  FocusPage = kControls[f].Page;
  Focus = f;
  return false;
}

bool TI050Model::Stays(TI050Field f, std::string_view text) {
  // For doubtful values the user may keep. Only the "leave as is" answer returns true; any other
  // result counts as going back and sets the focus target.
  if (AskTextYesNo(kTitle, text, "Вернуться"_cp, "Оставить так"_cp) == kQzAskNo) return true;
  FocusPage = kControls[f].Page;
  Focus = f;
  return false;
}

bool TI050Model::Check() {
  // Clears the target of an earlier attempt: page 0 and kI050FieldCount mean no field to go to.
  FocusPage = 0;
  Focus = kI050FieldCount;
  // Writes the trimmed text back into the model and returns a reference to it, so even a check
  // that fails later leaves the earlier fields trimmed.
  auto trimmed = [this](TI050Field f) -> const std::string& {
    TI050Value& v = (*this)[f];
    v.Text = StrTrim(v.Text);
    return v.Text;
  };
  // A disabled field never counts as missing, which lets the checks below follow the rules without
  // repeating their conditions.
  auto missing = [&](TI050Field f) { return (*this)[f].Enabled && trimmed(f).empty(); };

  // Normalised before the test, so the comparison sees the same year the user will see; 2016 is
  // refused and 2017 passes.
  YearExit();
  if (TextToInt((*this)[kI050Year].Text) <= 2016)
    return Fail(kI050Year,
                "\r\"Отчетный год\" не может быть меньше \"2017\"!\r\rФорма применяется, начиная с отчетности\r"_cp
                "за налоговый период 2017 года!\r"_cp);
  if (const std::string& t = trimmed(kI050FnsA); t.empty() || t.size() != 4)
    return Fail(kI050FnsA,
                "\rНе указан или указан неверно\rномер инспекции ФНС (промежуточной),\rв которую направляется "_cp
                "файл!\r\rНомер (четырехзначное число)\rдолжен быть указан обязательно.\r"_cp);
  if (const std::string& t = trimmed(kI050FnsK); t.empty() || t.size() != 4)
    return Fail(kI050FnsK,
                "\rНе указан или указан неверно\rномер инспекции ФНС, в которой\rагент состоит на учете!\r\r"_cp
                "Номер (четырехзначное число)\rдолжен быть указан обязательно.\r"_cp);
  SpravExit();
  if (trimmed(kI050Reestr).empty())
    return Fail(kI050Reestr,
                "\r\"Номер реестра\" не указан или указан неверно!\r\rНомер должен быть указан обязательно.\r"_cp);
  const int face = (*this)[kI050Face].Index;
  if (face != 0 && face != 1)
    return Fail(kI050Face,
                "\rНе указан или указан неверно\rтип плательщика!\r\rТип плательщика\r(физическое или юридическое "_cp
                "лицо)\rдолжен быть указан обязательно.\r"_cp);
  auto innText = [](std::string_view reason) {
    return T("\rРеквизит \"ИНН\" указан неверно!\r\r"_cp) + T(reason) + "\r";
  };
  if (face == 0) {
    if (trimmed(kI050FirmName).empty())
      return Fail(kI050FirmName,
                  "\rНе указано наименование организации!\r\rНаименование организации\rдолжно быть указано "_cp
                  "обязательно.\r"_cp);
    // A failed INN check is a question, not a refusal: the user may keep the number, and Stays is
    // called only when the check failed.
    if (const std::string& t = trimmed(kI050Inn);
        InnCheck10(t) != 0 && !Stays(kI050Inn, innText(ReportInnReason(t, 10))))
      return false;
    if (const std::string& t = trimmed(kI050Kpp);
        KppCheck(t) != 0 &&
        !Stays(kI050Kpp, T("\rРеквизит \"КПП\" указан неверно!\r\r"_cp) + ReportKppReason(t) + "\r"))
      return false;
  } else {
    if (trimmed(kI050Busyman0).empty() || trimmed(kI050Busyman1).empty())
      return Fail(kI050Busyman0, "\rНе указаны фамилия, имя, отчество предпринимателя!\r\rФамилия, имя, отчество "_cp
                                 "предпринимателя\rдолжны быть указано обязательно.\r"_cp);
    if (const std::string& t = trimmed(kI050Inn);
        InnCheck12(t) != 0 && !Stays(kI050Inn, innText(ReportInnReason(t, 12))))
      return false;
  }
  // The reference stays valid because it points at the model's own text, which is not changed
  // again before both tests.
  const std::string& oktmo = trimmed(kI050Oktmo);
  if (oktmo.empty())
    return Fail(kI050Oktmo,
                "\rНе указан код \"ОКТМО\"!\r\rКод \"ОКТМО\" (8 или 11 цифр)\rдолжен быть указан обязательно.\r"_cp);
  if (oktmo.size() != 8 && oktmo.size() != 11)
    return Fail(kI050Oktmo, "\rКод \"ОКТМО\" указан неверно,\rдолжно быть 8 или 11 цифр!\r"_cp);
  // Sign and reorganisation must match: "3" and "4" need a reorganisation code, "1" and "2"
  // exclude one. Liquidation has the code "0", which is not empty, so it counts as a code here.
  const std::string sign = Code(kI050Priznak), reorg = Code(kI050Reorg);
  if ((sign == "3" || sign == "4") && reorg.empty())
    return Fail(kI050Reorg,
                T("\rЕсли \"Признак справок\" = \""_cp) + sign +
                    T("\",\rто должен быть указан реквизит\r\"Форма реорганизации (ликвидация) (код)\"!\r"_cp));
  if ((sign == "1" || sign == "2") && !reorg.empty())
    return Fail(kI050Reorg,
                "\rЕсли указан реквизит\r\"Форма реорганизации (ликвидация) (код)\",\rто реквизит \"Признак "_cp
                "справок\"\rне может иметь значение \"1\" или \"2\".\r"_cp);
  if (missing(kI050ReorgInn))
    return Fail(kI050ReorgInn,
                "\rЕсли указан реквизит\r\"Форма реорганизации (ликвидация) (код)\",\rто реквизит \"ИНН\" должен "_cp
                "быть заполнен.\r"_cp);
  if (missing(kI050ReorgKpp))
    return Fail(kI050ReorgKpp,
                "\rЕсли указан реквизит\r\"Форма реорганизации (ликвидация) (код)\",\rто реквизит \"КПП\" должен "_cp
                "быть заполнен.\r"_cp);
  // Both an empty code and "0", liquidation, skip these checks; the remaining codes involve
  // another organisation, whose INN always has 10 digits.
  if (TextToInt(reorg) != 0) {
    if (const std::string& t = trimmed(kI050ReorgInn);
        InnCheck10(t) != 0 &&
        !Stays(kI050ReorgInn,
               T("\rНе указан или указан неверно реквизит\r\"ИНН реорганизованной организации\"!\r\r"_cp) +
                   ReportInnReason(t, 10) + "\r"))
      return false;
    if (const std::string& t = trimmed(kI050ReorgKpp);
        KppCheck(t) != 0 &&
        !Stays(kI050ReorgKpp,
               T("\rНе указан или указан неверно реквизит\r\"КПП реорганизованной организации\"!\r\r"_cp) +
                   ReportKppReason(t) + "\r"))
      return false;
  }
  if (Code(kI050Podpisant).empty())
    return Fail(kI050Podpisant, "\rНе указан \"Признак лица, подписавшего документ\"!\r"_cp);
  if (missing(kI050Head0)) return Fail(kI050Head0, Lacking("Фамилия руководителя"_cp));
  if (missing(kI050Head1)) return Fail(kI050Head1, Lacking("Имя руководителя"_cp));
  // Unlike surname and first name, a missing patronymic may be confirmed and left empty.
  if (missing(kI050Head2) && !Stays(kI050Head2, Lacking("Отчество руководителя"_cp))) return false;
  if (missing(kI050Agent0)) return Fail(kI050Agent0, Lacking("Фамилия представителя"_cp));
  if (missing(kI050Agent1)) return Fail(kI050Agent1, Lacking("Имя представителя"_cp));
  if (missing(kI050Agent2) && !Stays(kI050Agent2, Lacking("Отчество представителя"_cp))) return false;
  if (missing(kI050AgentDoc))
    return Fail(kI050AgentDoc, "\rНе указано поле \"Документ полномочий представителя\"!\r"_cp);
  // Comes before the INN check, which takes the expected length from this choice.
  if ((*this)[kI050AgentType].Enabled && Code(kI050AgentType).empty())
    return Fail(kI050AgentType, "\rНе указан \"Представитель\"!\r"_cp);
  if (missing(kI050AgentUL))
    return Fail(kI050AgentUL, "\rНе указано поле \"Наименование организации-представителя\"!\r"_cp);
  if (missing(kI050AgentInn)) return Fail(kI050AgentInn, "\rНе указано поле \"ИНН представителя\"!\r"_cp);
  if ((*this)[kI050AgentInn].Enabled) {
    // Kind "1", an organisation, has 10 digits, otherwise 12; the same figure selects the check
    // and the explanation, so the two cannot disagree.
    const int digits = Code(kI050AgentType) == "1" ? 10 : 12;
    const std::string& t = trimmed(kI050AgentInn);
    if ((digits == 10 ? InnCheck10(t) : InnCheck12(t)) != 0 &&
        !Stays(kI050AgentInn, T("\rОшибка в поле \"ИНН представителя\"!\r\r"_cp) + ReportInnReason(t, digits) + "\r"))
      return false;
  }
  if (missing(kI050AgentKpp)) return Fail(kI050AgentKpp, "\rНе указано поле \"КПП представителя\"!\r"_cp);
  if ((*this)[kI050AgentKpp].Enabled) {
    const std::string& t = trimmed(kI050AgentKpp);
    if (KppCheck(t) != 0 &&
        !Stays(kI050AgentKpp, T("\rОшибка в поле \"КПП представителя\"!\r\r"_cp) + ReportKppReasonFull(t) + "\r"))
      return false;
  }
  // what the payer type does not use goes
  if (face == 0) {
    // Done only once every check has passed. After a refused attempt the user can still switch the
    // payer type and find the other side's texts in place.
    for (int i = 0; i < 3; ++i) (*this)[Next(kI050Busyman0, i)].Text.clear();
  } else {
    (*this)[kI050FirmName].Text.clear();
    (*this)[kI050Kpp].Text.clear();
  }
  return true;
}
