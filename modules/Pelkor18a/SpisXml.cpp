/*
 * Turns the report model into the lines of the XML file and runs the window that builds and saves
 * them. TWriter walks the model once, in the fixed order of the elements, and sends each line to a
 * TEFFileLines sink while reporting labels and steps through optional callbacks. The window is
 * that sink itself: Generate passes it to the writer, and the callbacks move the gauge and let
 * messages through. Two flags tell the cancel button whether generation is running and whether a
 * cancel was asked for. On saving, the collected lines are converted to UTF-8 and the file name is
 * built from the document's fields.
 */
#include "modules/Pelkor18a/SpisXml.h"

#include <cstdio>
#include <cstdlib>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/Periods.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

// The empty prefix marks the default namespace, written as plain xmlns. The other prefixes must
// match those in the element names below, or the document no longer resolves.
const TSzvNamespace kSzvNamespaces[6] = {
    {"", "http://пф.рф/СЗВ-СТАЖ/2018-01-29"_cp},      {"xs", "http://www.w3.org/2001/XMLSchema"},
    {"УТ2"_cp, "http://пф.рф/УТ/2017-08-21"_cp},      {"АФ4"_cp, "http://пф.рф/АФ/2017-08-21"_cp},
    {"ВС2"_cp, "http://пф.рф/ВС/типы/2017-10-23"_cp}, {"ИС2"_cp, "http://пф.рф/ВС/ИС/типы/2017-09-11"_cp},
};

namespace {

// Reads the leading whole number: "007" becomes "7", "12.7" becomes "12", and empty or non-numeric
// text becomes "0".
std::string Integer(const std::string& text) {
  return std::to_string(std::strtoll(StrTrim(text).c_str(), nullptr, 10));
}

// Accepts a comma or a point and writes two decimals, so "0,5" becomes "0.50".
std::string Decimal(const std::string& text) {
  std::string t = StrTrim(text);
  for (char& c : t)
    if (c == ',') c = '.';
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::strtod(t.c_str(), nullptr));
  std::string r = buf;
  // A tiny negative such as -0.001 rounds to "-0.00"; the sign is dropped.
  if (r == "-0.00") r = "0.00";
  return r;
}

// Tries the regular conversion with an empty fallback and, if that yields nothing, uses the raw
// variant, so an unusual date is still passed on in some form.
std::string DateOf(const std::string& ymd) {
  const std::string d = DateYMDToSep(ymd, "-", "");
  return d.empty() ? DateYMDToSepRaw(ymd, "-") : d;
}

// The same two attempts for the document date, which the model keeps in day-month-year order.
std::string DocumentDate(const TPelkorModel& m) {
  const std::string dmy = StrTrim(m.Get("Date"));
  const std::string d = DateDMYToSep(dmy, "-", "");
  return d.empty() ? DateDMYToSepRaw(dmy, "-") : d;
}

// Values of kVys whose amount is written as hours and minutes; other values get months and days.
constexpr std::string_view kHourCodes[] = {"РЕАКТИВН"_cp, "НОРМСП"_cp, "27-ПД"_cp,  "27-ПДРК"_cp, "САМОЛЕТ"_cp,
                                           "СПЕЦАВ"_cp,   "ИТСИСП"_cp, "ЛЕТИСП"_cp, "ИНСПЕКТ"_cp, "ИТСМАВ"_cp};

class TWriter {
 public:
  TWriter(const TPelkorModel& m, TEFFileLines& out, const TSpisXmlProgress& p) : m_(m), out_(out), p_(p) {}

  // Calls Step three times outside the person loop and once per person. ProgressReset relies on
  // this total for the gauge's maximum, so a step added here has to be counted there.
  void Run() {
    Label(S("Заголовок файла"_cp));
    out_.WriteLine("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out_.TagOpen(0, "ЭДПФР"_cp);
    for (const TSzvNamespace& ns : kSzvNamespaces)
      out_.TagAttr(0, ns.Prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(ns.Prefix), ns.Uri);
    out_.TagClose(0, "");
    Open(2, "СлужебнаяИнформация"_cp);
    Text(4, "АФ4:GUID"_cp, m_.Get("GUID"));
    // The time is put in as the model holds it, with a fixed offset of three hours.
    out_.WriteElement(4, "АФ4:ДатаВремя"_cp, DocumentDate(m_) + "T" + m_.Get("Time") + "+03:00");
    out_.WriteElement(4, "АФ4:ПрограммаПодготовки"_cp, "УЛМАР: Pelkor18a (2019.02.01)"_cp);
    Close(2, "СлужебнаяИнформация"_cp);
    Step();
    Label(S("ОДВ-1"_cp));
    Open(2, "ОДВ-1"_cp);
    Text(4, "Тип"_cp, m_.Get("TipForm"));
    Insurer();
    Period();
    // a count the schema requires: an empty field (a new document) is 0
    out_.WriteElement(4, "КоличествоЗЛ"_cp, Integer(m_.Get("СТЖД"_cp)));
    // The grounds block, totals included, is left out entirely when the report has no section 5
    // lines.
    if (!m_.Lines.empty()) Grounds();
    Open(4, "Руководитель"_cp);
    Text(6, "Должность"_cp, m_.EditPodpisant1Job);
    Fio(6, m_.EditPodpisant1Name0, m_.EditPodpisant1Name1, m_.EditPodpisant1Name2);
    Close(4, "Руководитель"_cp);
    out_.WriteElement(4, "ДатаЗаполнения"_cp, DocumentDate(m_));
    Close(2, "ОДВ-1"_cp);
    Step();
    Label(S("СЗВ-СТАЖ"_cp));
    Open(2, "СЗВ-СТАЖ"_cp);
    // The insurer and the period are repeated here, because each of the two forms carries its own
    // copy.
    Insurer();
    Text(4, "Тип"_cp, m_.Get("R2TipForm"));
    Period();
    Step();
    const std::size_t n = m_.Persons.size();
    for (std::size_t i = 0; i < n; ++i) {
      Label(std::to_string(i + 1) + " / " + std::to_string(n));
      Person(m_.Persons[i]);
      Step();
    }
    Close(2, "СЗВ-СТАЖ"_cp);
    Close(0, "ЭДПФР"_cp);
  }

 private:
  void Label(const std::string& t) {
    if (p_.Label) p_.Label(t);
  }
  void Step() {
    if (p_.Step) p_.Step();
  }
  void Open(int indent, std::string_view name) { out_.WriteTag(indent, name, false); }
  void Close(int indent, std::string_view name) { out_.WriteTag(indent, name, true); }
  // Writes the element even for a blank value; TextIfAny is for elements that should disappear
  // when blank.
  void Text(int indent, std::string_view name, const std::string& v) { out_.WriteElement(indent, name, StrTrim(v)); }
  void TextIfAny(int indent, std::string_view name, const std::string& v) {
    if (!StrTrim(v).empty()) Text(indent, name, v);
  }
  void IntIfAny(int indent, std::string_view name, const std::string& v) {
    if (!StrTrim(v).empty()) out_.WriteElement(indent, name, Integer(v));
  }
  // The name block itself is always written, while blank parts inside it are omitted. Names are
  // upper-cased here and stay as typed in the model.
  void Fio(int indent, const std::string& f, const std::string& i, const std::string& o) {
    Open(indent, "ФИО"_cp);
    const std::pair<std::string_view, const std::string*> parts[] = {
        {"УТ2:Фамилия"_cp, &f}, {"УТ2:Имя"_cp, &i}, {"УТ2:Отчество"_cp, &o}};
    for (const auto& [name, v] : parts)
      if (!StrTrim(*v).empty()) out_.WriteElement(indent + 2, name, plat::AnsiUpper(StrTrim(*v)));
    Close(indent, "ФИО"_cp);
  }
  void Insurer() {
    Open(4, "Страхователь"_cp);
    Text(6, "УТ2:РегНомер"_cp, m_.Get("NumPFR"));
    Text(6, "УТ2:ИНН"_cp, m_.Get("INN"));
    // The element appears only for Type "1", and even then only when the field is filled.
    if (m_.Get("Type") == "1") TextIfAny(6, "УТ2:КПП"_cp, m_.Get("KPP"));
    Text(6, "ИС2:Наименование"_cp, m_.Get("NameK"));
    Close(4, "Страхователь"_cp);
  }
  void Period() {
    Open(4, "ОтчетныйПериод"_cp);
    Text(6, "Код"_cp, m_.Get("Period"));
    Text(6, "Год"_cp, m_.Get("Year"));
    Close(4, "ОтчетныйПериод"_cp);
  }
  void Grounds() {
    Open(4, "ОснованияДНП"_cp);
    for (const TPelkorLine& l : m_.Lines) {
      Open(6, "Основание"_cp);
      Text(8, "ИС2:Подразделение"_cp, l[1]);
      Text(8, "ИС2:ПрофессияДолжность"_cp, l[2]);
      Text(8, "ИС2:КоличествоШтат"_cp, l[3]);
      out_.WriteElement(8, "ИС2:КоличествоФакт"_cp, Integer(l[4]));
      Text(8, "ИС2:Описание"_cp, l[5]);
      Text(8, "ИС2:Документы"_cp, l[6]);
      // Column 8 holds its code pairs as one text; each parsed pair becomes a block of its own,
      // and an empty list writes none. The line number l[0] is not written.
      for (const TCodePair& pair : CodesTextParse(l[7])) {
        Open(8, "ОУТ"_cp);
        Text(10, "Код"_cp, pair.Out);
        TextIfAny(10, "ПозицияСписка"_cp, pair.Kps);
        Close(8, "ОУТ"_cp);
      }
      Close(6, "Основание"_cp);
    }
    Text(6, "ИС2:ВсегоШтат"_cp, m_.Get("ODV1R5M"));
    out_.WriteElement(6, "ИС2:ВсегоФакт"_cp, Integer(m_.Get("ODV1R5F")));
    Close(4, "ОснованияДНП"_cp);
  }
  // hours or calendar units of (first, second)
  void Amount(int indent, bool hours, const std::string& first, const std::string& second) {
    // With both values blank not even the enclosing element is written; with one filled, only that
    // one appears inside it.
    if (StrTrim(first).empty() && StrTrim(second).empty()) return;
    const std::string_view el = hours ? "ВС2:ВыработкаВчасах"_cp : "ВС2:ВыработкаКалендарная"_cp;
    Open(indent, el);
    IntIfAny(indent + 2, hours ? "ВС2:Часы"_cp : "ВС2:ВсеМесяцы"_cp, first);
    IntIfAny(indent + 2, hours ? "ВС2:Минуты"_cp : "ВС2:ВсеДни"_cp, second);
    Close(indent, el);
  }
  void Person(const TPelkorPerson& p) {
    Open(4, "ЗЛ"_cp);
    Fio(6, p[0], p[1], p[2]);
    Text(6, "СНИЛС"_cp, p[3]);
    // Passing the year through a number removes stray characters, so "2018 " gives the bounds
    // 20180101 and 20181231.
    const std::string year = std::to_string(std::atoi(m_.Get("Year").c_str()));
    char first[16], last[16];
    std::snprintf(first, sizeof first, "%04d0101", std::atoi(year.c_str()));
    std::snprintf(last, sizeof last, "%04d1231", std::atoi(year.c_str()));
    for (const std::string& row : LedRows(p[4])) {
      TPeriod v;
      // A row that does not parse is skipped, and the person's other periods are still written.
      if (!PeriodRowParse(row, v)) continue;
      // Clips the period to the reporting year. For 2018, a start of 20171215 with no finish is
      // written as 20180101 to 20181231; an empty start also compares as lower and becomes January
      // 1.
      const std::string start = v[kStart] < first ? std::string(first) : v[kStart];
      const std::string end = v[kFinish].empty() || v[kFinish] > last ? std::string(last) : v[kFinish];
      Open(6, "СтажевыйПериод"_cp);
      Open(8, "ИС2:Период"_cp);
      out_.WriteElement(10, "УТ2:С"_cp, DateOf(start));
      out_.WriteElement(10, "УТ2:По"_cp, DateOf(end));
      Close(8, "ИС2:Период"_cp);
      bool any = false;
      // Walks the fields by index, so it depends on those between kTer and kVysKod staying
      // consecutive in the enumeration. One non-empty field is enough to open the block.
      for (int f = kTer; f <= kVysKod; ++f) any = any || !v[std::size_t(f)].empty();
      if (any) {
        Open(8, "ИС2:ЛьготныйСтаж"_cp);
        if (!v[kTer].empty()) {
          Open(10, "ИС2:ТУ"_cp);
          Text(12, "ИС2:Основание"_cp, v[kTer]);
          Close(10, "ИС2:ТУ"_cp);
        }
        // Either field opens the block, and the code element is then written even if only kVysKod
        // is filled.
        if (!v[kWork].empty() || !v[kVysKod].empty()) {
          Open(10, "ИС2:ОУТ"_cp);
          Text(12, "ИС2:Код"_cp, v[kWork]);
          TextIfAny(12, "ИС2:ПозицияСписка"_cp, v[kVysKod]);
          Close(10, "ИС2:ОУТ"_cp);
        }
        if (!v[kStav].empty() || !v[kStM].empty() || !v[kStD].empty()) {
          Open(10, "ИС2:ИС"_cp);
          TextIfAny(12, "ИС2:Основание"_cp, v[kStav]);
          // For this one value the pair kStM and kStD means hours and minutes, otherwise months
          // and days.
          Amount(12, v[kStav] == "ВОДОЛАЗ"_cp, v[kStM], v[kStD]);
          Close(10, "ИС2:ИС"_cp);
        }
        TextIfAny(10, "ИС2:ДопСведенияИС"_cp, v[kStPr]);
        if (!v[kVys].empty() || !v[kVysM].empty() || !v[kVysD].empty() || !v[kVysSt].empty()) {
          Open(10, "ИС2:ВЛ"_cp);
          TextIfAny(12, "ИС2:Основание"_cp, v[kVys]);
          // kVysM and kVysD change their meaning in the same way, here decided by the list of hour
          // codes.
          bool hours = false;
          for (std::string_view c : kHourCodes) hours = hours || v[kVys] == c;
          Amount(12, hours, v[kVysM], v[kVysD]);
          if (!StrTrim(v[kVysSt]).empty()) out_.WriteElement(12, "ИС2:ДоляСтавки"_cp, Decimal(v[kVysSt]));
          Close(10, "ИС2:ВЛ"_cp);
        }
        Close(8, "ИС2:ЛьготныйСтаж"_cp);
      }
      Close(6, "СтажевыйПериод"_cp);
      // Tests the stored finish, not the clipped one: for 2018 only an explicit 20181231 writes
      // the date, while an open or later finish does not.
      if (v[kFinish] == last) out_.WriteElement(6, "ДатаУвольнения"_cp, DateOf(v[kFinish]));
    }
    Close(4, "ЗЛ"_cp);
  }

  // The writer holds references only, so the model, the sink and the callbacks must outlive Run.
  const TPelkorModel& m_;
  TEFFileLines& out_;
  const TSpisXmlProgress& p_;
};

}  // namespace

std::string SpisXmlFileName(const TPelkorModel& m) {
  // Today's date is passed as the fallback for a document date that does not convert.
  const std::string date = DateDMYToYMD(StrTrim(m.Get("Date")), DateTodayYMD());
  return S("ПФР_"_cp) + StrTrim(m.Get("NumPFR")) + "_" + StrTrim(m.Get("PFR")) + S("_СЗВ-СТАЖ"_cp) + "_" + date + "_" +
         StrTrim(m.Get("GUID")) + ".XML";
}

// Accepts a name only if it stays a single path component: not empty, no slash of either kind, and
// neither "." nor "..".
bool SpisXmlNamePlain(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

void SpisXmlWrite(const TPelkorModel& model, TEFFileLines& out, const TSpisXmlProgress& progress) {
  TWriter(model, out, progress).Run();
}

// ---------------------------------------------------------------- the window

TSpisXml::TSpisXml(TPelkorModel& model, plat::ui::Component* owner) : TFormEFFile(owner), Model(model) {
  // while the lines are built the button only asks to cancel
  BitBtnCancel->ModalResult = plat::ui::mrNone;
}

void TSpisXml::Say(const std::string& line) {
  if (Log) Log(0, line);
}

// Closing is always allowed, but it also counts as a cancel request, which Generate sees once the
// writer returns.
void TSpisXml::FormCloseQuery(plat::ui::Object*, bool& canClose) {
  canClose = true;
  cancelRequested_ = true;
}

// Outside generation the button closes the window at once. During generation it only raises the
// flag, because the writer is still adding lines to this window.
void TSpisXml::BitBtnCancelClick(plat::ui::Object*) {
  if (notGenerating_) {
    SetModalResult(plat::ui::mrCancel);
    return;
  }
  cancelRequested_ = true;
}

// The lines are kept in code page 1251, while the XML header declares UTF-8, so they are converted
// before saving.
void TSpisXml::DoSavePrepare(plat::StringList& list) {
  list.Clear();
  for (int i = 0; i < Lines.Count(); ++i) list.Add(plat::Cp1251ToUtf8(Lines[i]));
}

// False here means that nothing was handed to the base class for saving.
bool TSpisXml::LinesSave(const plat::StringList& list, bool reportSuccess) {
  // the name comes from the document's own fields: it must stay one file name
  const std::string name = SpisXmlFileName(Model);
  if (!SpisXmlNamePlain(name)) {
    AskTextOK(
        "Внимание"_cp,
        S("\rИмя файла указано неверно:\r\""_cp) + name +
            S("\"\r\rВ \"Регистрационном номере в ПФР\", \"Коде ПФР\" и GUID\rне должно быть символов \"/\" и \"\\\".\r"_cp),
        "Вернуться"_cp);
    return false;
  }
  return TFormEFFile::LinesSave(list, reportSuccess);
}

// The base class resets its dialog first; the report's filter, folder and file name are then set
// over it.
void TSpisXml::SaveFolderReset() {
  TFormEFFile::SaveFolderReset();
  SaveDialog1->Filter = "(ПФР*.*) ПФР отчеты|ПФР*.*|(PFR*.*) ПФР отчеты|PFR*.*|(*.*) Все файлы|*.*"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir = PathJob;
  SaveDialog1->FileName = SpisXmlFileName(Model);
}

void TSpisXml::ProgressReset() {
  TFormEFFile::ProgressReset();
  // One step for the header, one for the first form, one for the opening of the second, then one
  // per person: 10 persons give 13.
  GaugeProgress->SetMaxValue(int(Model.Persons.size()) + 3);
}

// Both flags are set before the first message is processed, so a click during the run is taken as
// a request and not as an immediate close.
void TSpisXml::Generate() {
  Say(S("  Формирование сведений..."_cp));
  notGenerating_ = false;
  cancelRequested_ = false;
  // Marks generation as ended even when an exception leaves the function; otherwise the cancel
  // button could no longer close the window.
  struct TDone {
    TSpisXml& w;
    ~TDone() { w.notGenerating_ = true; }
  } done{*this};
  TSpisXmlProgress progress;
  progress.Label = [this](const std::string& t) {
    LabelProgress->SetCaption(t);
    // Processing messages here and in Step repaints the window and lets a click on cancel arrive
    // while the writer is busy.
    plat::ui::App().ProcessMessages();
  };
  progress.Step = [this] {
    GaugeProgress->SetProgress(GaugeProgress->Progress() + 1);
    plat::ui::App().ProcessMessages();
  };
  // The writer does not look at the cancel flag, so it runs to its end and the request is handled
  // afterwards.
  SpisXmlWrite(Model, *this, progress);
  LabelProgress->SetCaption("");
  if (cancelRequested_) {
    Say(S("  Формирование сведений ОТМЕНЕНО"_cp));
    AskTextCancel("Внимание"_cp, "\rФормирование сведений ОТМЕНЕНО!\r"_cp, "Отмена"_cp);
  }
  notGenerating_ = true;
  Say(S("  Формирование сведений завершено"_cp));
  // The window is closed only now, when nothing writes to it any more.
  if (cancelRequested_) SetModalResult(plat::ui::mrCancel);
}
