/*
 * Turns a filled calculation document into the return's XML lines and builds the identifier they
 * carry. The caller gets the identifier from D060FileId and passes it to D060FileLines, which
 * walks the model from the sender through the signatory to the two sections and sends each element
 * through Writer to the output. Both only read the model and report no errors: apart from the
 * representative's numbers in the identifier, values are written without being checked, so the
 * document has to be checked beforehand.
 */
#include "modules/Gorva617a/D060File.h"

#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "library/efiles/EFFile.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/codepage.h"

namespace {

// Padded on the right with "0" to n characters, or cut to its first n.
std::string Fit(const std::string& t, std::size_t n) {
  return t.size() >= n ? t.substr(0, n) : t + std::string(n - t.size(), '0');
}
std::string Or0000(const std::string& t) { return t.empty() ? "0000" : t; }
// What gets written is the result of NumStrAdd, not the field's own text.
std::string Number(const std::string& t) { return NumStrAdd("0", t); }

// Keeps no stack of open elements. After Open come the attributes, then either Empty, which ends
// the element, or Children, which needs a later Close with the same indent and name; a missed pair
// gives malformed XML.
class Writer {
 public:
  explicit Writer(TEFFileLines& out) : out_(out) {}
  void Open(int indent, std::string_view name) { out_.TagOpen(indent, name); }
  void Attr(std::string_view name, std::string_view value) { out_.TagAttr(0, name, value); }
  // For attributes that may be absent: a value of blanks alone writes nothing, whereas Attr writes
  // the attribute even when its value is empty.
  void Optional(std::string_view name, std::string_view value) {
    const std::string t = StrTrim(value);
    if (!t.empty()) Attr(name, t);
  }
  void Empty() { out_.TagClose(0, "/"); }
  void Children() { out_.TagClose(0, ""); }
  void Close(int indent, std::string_view name) { out_.WriteTag(indent, name, true); }
  void Line(std::string_view text) { out_.WriteLine(text); }

 private:
  TEFFileLines& out_;
};

}  // namespace

// For a legal entity with INN 1234567890, KPP 123456789, no intermediate office, receiving office
// 1234 and date 01.04.2019 this gives "NO_NDFL6_0000_1234_1234567890123456789_20190401_" and then
// the Guid.
std::string D060FileId(const TD060Model& m, std::string_view today) {
  std::string o;
  if (m.ComboBoxType.Code() == "1") o = Fit(m.EditINN.Text, 10) + Fit(m.EditKPP.Text, 9);
  else o = Fit(m.EditINN.Text, 12);
  // The representative's numbers replace the sender's only if it signs, the box is ticked and its
  // numbers pass their checks. For a legal entity both INN and KPP must pass; if either fails, the
  // sender's part stays.
  if (m.ComboBoxPodpisant.Code() == "2" && m.CheckBoxAgentINNKPP.Checked) {
    const std::string agent = m.ComboBoxAgentType.Code();
    if (agent == "1" && InnCheck10(m.EditAgentINN.Text) == 0 && KppCheck(m.EditAgentKPP.Text) == 0)
      o = Fit(m.EditAgentINN.Text, 10) + Fit(m.EditAgentKPP.Text, 9);
    else if (agent == "2" && InnCheck12(m.EditAgentINN.Text) == 0) o = Fit(m.EditAgentINN.Text, 12);
  }
  std::string date = DateDMYToYMD(m.EditDate.Text, "");
  // Today's date steps in only when the document's date does not convert.
  if (date.empty()) date = std::string(today);
  return "NO_NDFL6_" + Or0000(m.EditFNSA.Text) + "_" + Or0000(m.EditFNSK.Text) + "_" + o + "_" + date + "_" + m.Guid;
}

void D060FileLines(const TD060Model& m, const std::string& id, TEFFileLines& out) {
  Writer w(out);
  const std::string type = m.ComboBoxType.Code(), signer = m.ComboBoxPodpisant.Code(), reorg = m.ComboBoxReorg.Code();
  // The declaration promises windows-1251, so all text passed to the writer must already be in
  // that code page.
  w.Line("<?xml version =\"1.0\" encoding =\"windows-1251\"?>");
  w.Open(0, S("Файл"_cp));
  w.Attr(S("ИдФайл"_cp), id);
  w.Attr(S("ВерсПрог"_cp), m.EditApp.Text);
  w.Attr(S("ВерсФорм"_cp), m.EditFormatVer.Text);
  w.Children();
  w.Open(2, S("Документ"_cp));
  w.Attr(S("КНД"_cp), m.EditKND.Text);
  w.Attr(S("ДатаДок"_cp), m.EditDate.Text);
  w.Attr(S("Период"_cp), m.ComboBoxPeriod.Code());
  w.Attr(S("ОтчетГод"_cp), m.EditYear.Text);
  w.Attr(S("КодНО"_cp), m.EditFNSK.Text);
  w.Attr(S("НомКорр"_cp), m.EditNum.Text);
  w.Attr(S("ПоМесту"_cp), m.ComboBoxKodPlace.Code());
  w.Children();
  w.Open(4, S("СвНП"_cp));
  w.Attr(S("ОКТМО"_cp), m.EditOKTMO.Text);
  w.Optional(S("Тлф"_cp), m.EditTel.Text);
  w.Children();
  // A type other than "1" or "2" writes neither sender element.
  if (type == "1") {
    w.Open(6, S("НПЮЛ"_cp));
    w.Attr(S("НаимОрг"_cp), m.EditNameUL.Text);
    w.Attr(S("ИННЮЛ"_cp), m.EditINN.Text);
    w.Attr(S("КПП"_cp), m.EditKPP.Text);
    // Without a reorganisation the element closes itself and must get no closing tag; with one it
    // stays open around the nested element and is closed after it.
    if (reorg.empty()) {
      w.Empty();
    } else {
      w.Children();
      w.Open(8, S("СвРеоргЮЛ"_cp));
      w.Attr(S("ФормРеорг"_cp), reorg);
      // Code "0" stands alone, with no INN or KPP of a reorganised organisation.
      if (reorg != "0") {
        w.Attr(S("ИННЮЛ"_cp), m.EditReorgINN.Text);
        w.Attr(S("КПП"_cp), m.EditReorgKPP.Text);
      }
      w.Empty();
      w.Close(6, S("НПЮЛ"_cp));
    }
  } else if (type == "2") {
    w.Open(6, S("НПФЛ"_cp));
    w.Attr(S("ИННФЛ"_cp), m.EditINN.Text);
    w.Children();
    w.Open(8, S("ФИО"_cp));
    w.Attr(S("Фамилия"_cp), m.EditName0.Text);
    w.Attr(S("Имя"_cp), m.EditName1.Text);
    w.Optional(S("Отчество"_cp), m.EditName2.Text);
    w.Empty();
    w.Close(6, S("НПФЛ"_cp));
  }
  w.Close(4, S("СвНП"_cp));
  w.Open(4, S("Подписант"_cp));
  w.Attr(S("ПрПодп"_cp), signer);
  // An individual signing in person is already named in the sender's element, so the signatory's
  // carries only its attribute. Otherwise the signatory's name follows, and for a representative
  // also its document.
  if (type == "2" && signer == "1") {
    w.Empty();
  } else {
    w.Children();
    if (type == "1" || signer == "2") {
      w.Open(6, S("ФИО"_cp));
      w.Attr(S("Фамилия"_cp), m.EditPodpisantName0.Text);
      w.Attr(S("Имя"_cp), m.EditPodpisantName1.Text);
      w.Optional(S("Отчество"_cp), m.EditPodpisantName2.Text);
      w.Empty();
    }
    if (signer == "2") {
      w.Open(6, S("СвПред"_cp));
      w.Attr(S("НаимДок"_cp), m.EditAgentDoc.Text);
      if (m.ComboBoxAgentType.Code() == "1") w.Optional(S("НаимОрг"_cp), m.EditAgentUL.Text);
      w.Empty();
    }
    w.Close(4, S("Подписант"_cp));
  }
  out.WriteTag(4, S("НДФЛ6"_cp), false);
  w.Open(6, S("ОбобщПоказ"_cp));
  w.Attr(S("КолФЛДоход"_cp), Number(m.Edit060.Text));
  w.Attr(S("УдержНалИт"_cp), Number(m.Edit070.Text));
  w.Attr(S("НеУдержНалИт"_cp), Number(m.Edit080.Text));
  w.Attr(S("ВозврНалИт"_cp), Number(m.Edit090.Text));
  w.Children();
  for (const TD060Line1& l : m.Razd1.Shown()) {
    w.Open(8, S("СумСтавка"_cp));
    w.Attr(S("Ставка"_cp), Number(l.Rate));
    w.Attr(S("НачислДох"_cp), Number(l.Income));
    w.Attr(S("НачислДохДив"_cp), Number(l.Dividends));
    w.Attr(S("ВычетНал"_cp), Number(l.Deductions));
    w.Attr(S("ИсчислНал"_cp), Number(l.Tax));
    w.Attr(S("ИсчислНалДив"_cp), Number(l.TaxDividends));
    w.Attr(S("АвансПлат"_cp), Number(l.Advance));
    w.Empty();
  }
  w.Close(6, S("ОбобщПоказ"_cp));
  const std::vector<TD060Line2> lines = m.Razd2.Shown();
  bool any = false;
  // Looks through the lines first, so that the section's element is left out altogether when none
  // is reflected. Marks "", "-1", "" write two entries; "-1" on every line writes no element.
  for (const TD060Line2& l : lines) any = any || l.Reflected();
  if (any) {
    out.WriteTag(6, S("ДохНал"_cp), false);
    // Stored YYYYMMDD goes out as DD.MM.YYYY, with "00.00.0000" as the fallback.
    const auto date = [](const std::string& ymd) { return DateYMDToDMY(ymd, "00.00.0000"); };
    for (const TD060Line2& l : lines) {
      if (!l.Reflected()) continue;
      w.Open(8, S("СумДата"_cp));
      w.Attr(S("ДатаФактДох"_cp), date(l.Received));
      w.Attr(S("ДатаУдержНал"_cp), date(l.Withheld));
      w.Attr(S("СрокПрчслНал"_cp), date(l.Deadline));
      w.Attr(S("ФактДоход"_cp), Number(l.Income));
      w.Attr(S("УдержНал"_cp), Number(l.Tax));
      w.Empty();
    }
    w.Close(6, S("ДохНал"_cp));
  }
  w.Close(4, S("НДФЛ6"_cp));
  w.Close(2, S("Документ"_cp));
  w.Close(0, S("Файл"_cp));
}
