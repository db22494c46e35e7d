#include "orvel/PrnKor.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/records/QzBase.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzRanges.h"
#include "modules/common/QzRtfFrame.h"
#include "modules/common/totals/Incomplete.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/HeadVar.h"
#include "orvel/Rasorvel.h"

using namespace plat::ui;

namespace {

// ---- the document's pieces ----

// Times New Roman in Cyrillic and its script variants, the colours, the styles.
std::string PrologueFonts() {
  std::string s = "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\\deflangfe1049{\\fonttbl" +
                  RtfFontEntry(0, "roman", 204, 2, "Times New Roman");
  for (std::size_t i = 0; i < kRtfScripts.size(); ++i)
    s += RtfFontEntry(int(i) + 1, "roman", kRtfScripts[i].Charset, 2,
                      "Times New Roman" + std::string(kRtfScripts[i].Suffix));
  return s + "}\r\n{\\colortbl;" + RtfColours() + "}\r\n{\\stylesheet" + RtfStyles(20) + "}\r\n";
}

constexpr std::string_view kPrologueRest =
    "{\\*\\generator Microsoft Word 11.0.0000;}\r\n"
    "{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}\r\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb1418 \\deftab708\\widowctrl\\ftnbjn"
    "\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\formshade\\horzdoc\\dgmargin"
    "\\dghspace180\\dgvspace180\\dghorigin1134\\dgvorigin567\\dghshow1\\dgvshow1\\jexpand\\viewkind1"
    "\\viewscale100\\fet0\\sectd \\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectdefaultcl\r\n"
    "\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
    "\\fs20\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 \r\n";

enum TAlign { kLeft, kRight, kCentre };

struct TCell {
  std::string Text;  // RTF already (data escaped)
  TAlign Align = kLeft;
  bool Bold = false;
};

std::string B(std::string_view text) { return "{\\b " + RtfEscape(text) + "}"; }

// Rows of one or two copies side by side.
class TSlipRtf {
 public:
  explicit TSlipRtf(bool single, std::string& out) : single_(single), out_(out) {}

  // edges: the cells' right edges of both copies, the first copy's first.
  void Row(std::span<const int> edges, std::span<const TCell> cells, bool thickTop = false) {
    const std::size_t perCopy = edges.size() / 2;
    const int copies = single_ ? 1 : 2;
    out_ +=
        "\\trowd \\trgaph56\\trleft-56\\trkeep\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrdb\\brdrw10 "
        "\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 \r\n";
    // the borders and the edge only, each cell on a line of its own
    static constexpr TRtfCellSpelling kCells{"bx", true, true, true, true, "", "", "\r\n"};
    std::vector<TRtfCell> defs;
    for (int copy = 0; copy < copies; ++copy)
      for (std::size_t i = 0; i < perCopy; ++i) {
        const bool first = i == 0, last = i + 1 == perCopy;
        TRtfCell& c = defs.emplace_back(TRtfCell{.Edge = edges[copy * perCopy + i]});
        c.Lines[0] = thickTop ? "\\brdrthtnsg" : "\\brdrs";
        if (first) c.Lines[1] = copy == 0 ? "\\brdrdb" : "\\brdrtriple";
        if (last && copy == 0 && copies == 2) c.Lines[3] = "\\brdrtriple";
      }
    out_ += RtfCellDefs(defs, kCells);
    for (int copy = 0; copy < copies; ++copy)
      for (const TCell& c : cells) {
        out_ += "\\pard\\plain \\intbl";
        out_ += c.Align == kRight ? "\\qr" : c.Align == kCentre ? "\\qc" : "\\ql";
        out_ += " \\fs16\\lang1049 ";
        out_ += c.Bold ? "{\\b " + c.Text + "}" : c.Text;
        out_ += "\\cell \r\n";
      }
    out_ += "\\pard\\plain \\intbl \\row \r\n";
  }

 private:
  bool single_;
  std::string& out_;
};

// The cells' right edges in twips from the margin, first copy then second.
constexpr int kHeaderEdges[] = {4536, 9072};
constexpr int kTableEdges[] = {1985, 2552, 4536, 6521, 7088, 9072};
constexpr int kLineEdges[] = {3171, 4536, 7745, 9072};
constexpr int kPayEdges[] = {2037, 4536, 6611, 9072};

std::string Money(long double x) { return NumToText2(x); }
std::string Money(std::string_view text) { return NumToText2(TextToNum(text)); }

// A line of a person: its class digit and running number.
struct TIndexEntry {
  std::string Padded;
  char Class;
  std::size_t Line;
};

struct TDeduction {
  std::string Padded, Code, Sum, Applied;
};

}  // namespace

std::string PayslipsPrologue() { return PrologueFonts() + std::string(kPrologueRest); }

std::string PayslipsWrite(std::span<const TSlipRecord> records, const TSlipSelection& selection,
                          const TSlipOptions& options, TSlipSource& source) {
  // the selection's numbers by value: 007 and 7 are one person
  std::set<long long> selected;
  if (selection.Mode == TSlipSelection::TMode::List) {
    std::string list = selection.List;
    while (!list.empty()) {
      const std::string item = StrTrim(NumberListNext(list));
      if (!item.empty()) selected.insert(TextToInt(item));
    }
  }
  std::unordered_map<std::string, bool> inDepartment;  // per ТНМ, asked once
  const auto belongs = [&](const std::string& tnm) {
    switch (selection.Mode) {
      case TSlipSelection::TMode::All: return true;
      case TSlipSelection::TMode::List: return selected.count(TextToInt(tnm)) > 0;
      case TSlipSelection::TMode::Department: {
        auto [it, fresh] = inDepartment.try_emplace(tnm, false);
        if (fresh) it->second = source.DepartmentOf(source.KeyOf(tnm)) == selection.DepartmentKey;
        return it->second;
      }
    }
    return false;
  };

  std::vector<const TSlipRecord*> lines;
  std::vector<TIndexEntry> index;
  std::vector<TDeduction> deductions;
  std::map<std::pair<std::string, std::string>, std::size_t> deductionAt;  // ТНМ and КВЫЧ
  std::map<std::string, std::string> storedOf;                             // padded later; the first ТНМ as stored
  std::size_t longest = 0;
  for (const TSlipRecord& r : records) {
    if (!belongs(r.Tnm)) continue;
    if (TextToInt(r.Nach) < 1) {
      if (r.Kvych.empty()) continue;
      const auto [at, fresh] = deductionAt.try_emplace({r.Tnm, r.Kvych}, deductions.size());
      if (!fresh) {
        TDeduction& same = deductions[at->second];
        same.Sum = NumStrAdd(same.Sum, r.Svych);
        same.Applied = NumStrAdd(same.Applied, r.PrVych);
      } else {
        deductions.push_back({r.Tnm, r.Kvych, r.Svych, r.PrVych});
      }
    } else {
      const char cls = r.Nach[0];
      if (cls == '5') continue;
      index.push_back({r.Tnm, cls, lines.size()});
      lines.push_back(&r);
    }
    longest = std::max(longest, r.Tnm.size());
  }
  const auto pad = [&](const std::string& tnm) { return StrPadLeft(tnm, '0', int(longest)); };
  for (TIndexEntry& e : index) {
    storedOf.try_emplace(pad(e.Padded), e.Padded);
    e.Padded = pad(e.Padded);
  }
  // a person's deductions in the order they were met
  std::map<std::string, std::vector<const TDeduction*>> deductionsOf;
  for (TDeduction& d : deductions) {
    d.Padded = pad(d.Padded);
    deductionsOf[d.Padded].push_back(&d);
  }
  std::stable_sort(index.begin(), index.end(), [](const TIndexEntry& a, const TIndexEntry& b) {
    if (a.Padded != b.Padded) return a.Padded < b.Padded;
    if (a.Class != b.Class) return a.Class < b.Class;
    return a.Line < b.Line;
  });

  std::string out = PayslipsPrologue();
  TSlipRtf rtf(options.Single, out);
  for (std::size_t at = 0; at < index.size();) {
    const std::string padded = index[at].Padded;
    std::size_t end = at;
    while (end < index.size() && index[end].Padded == padded) ++end;
    const std::string& stored = storedOf[padded];
    const std::string key = source.KeyOf(stored);
    std::string name = source.NameOf(key);
    if (name.empty()) name = "Фамилия И. О."_cp;

    // header
    std::string head;
    if (options.Organisation) head += "{\\b\\ul\\fs16 " + RtfEscape(options.OrganisationName) + "}\\par ";
    head += RtfEscape("Номер"_cp) + " " + B(padded) + " " + RtfEscape("Фамилия"_cp) + " " + B(name);
    if (options.Department)
      head += "\\par " + RtfEscape("Отдел (подразделение) "_cp) + B(source.DepartmentNameOf(source.DepartmentOf(key)));
    if (options.Job) head += "\\par " + RtfEscape("Должность "_cp) + B(source.JobOf(key));
    if (options.Category)
      head += "\\par " + RtfEscape("Категория персонала "_cp) +
              B(source.CategoryOf(key) == "0" ? "Основной работник"_cp : "Совместитель"_cp);
    rtf.Row(kHeaderEdges, std::array{TCell{head, kCentre}});

    // timesheets
    rtf.Row(kTableEdges, std::array{TCell{RtfEscape("Табель"_cp), kRight}, TCell{RtfEscape("дней"_cp)},
                                    TCell{RtfEscape("часов"_cp)}});
    std::string sheets;
    const std::string month = RtfEscape(options.MonthText) + "-";
    if (source.TimesheetsOf(key, padded, sheets)) {
      while (!sheets.empty()) {
        const std::string sheet = StrNextToken(sheets, "\r"), days = StrNextToken(sheets, "\r"),
                          hours = StrNextToken(sheets, "\r");
        rtf.Row(kTableEdges, std::array{TCell{month + RtfEscape(sheet), kRight, true}, TCell{RtfEscape(days), kRight},
                                        TCell{RtfEscape(hours), kRight}});
      }
    } else {
      rtf.Row(kTableEdges, std::array{TCell{month, kRight, true}, TCell{{}, kRight}, TCell{{}, kRight}});
    }

    // tax deductions: every entry of the person
    rtf.Row(kTableEdges, std::array{TCell{RtfEscape("Вычет"_cp), kRight}, TCell{RtfEscape("Код"_cp)},
                                    TCell{RtfEscape("Сумма (=Учтено)"_cp)}});
    for (const TDeduction* d : deductionsOf[padded])
      rtf.Row(kTableEdges, std::array{TCell{}, TCell{RtfEscape(d->Code), kLeft, true},
                                      TCell{Money(d->Sum) + " (=" + Money(d->Applied) + ")", kRight}});

    // lines and totals
    rtf.Row(kLineEdges, std::array{TCell{RtfEscape("Вид начисления/удержания"_cp), kCentre},
                                   TCell{RtfEscape("сумма"_cp), kCentre}});
    long double accrued = 0, deducted = 0;
    bool accruedShown = false;
    const auto accruedRow = [&] {
      rtf.Row(kLineEdges,
              std::array{TCell{RtfEscape("Начислено итого "_cp), kLeft, true}, TCell{Money(accrued), kRight, true}});
      accruedShown = true;
    };
    for (std::size_t i = at; i < end; ++i) {
      const TSlipRecord& r = *lines[index[i].Line];
      const bool deduction = index[i].Class >= '6';
      if (deduction && !accruedShown) accruedRow();
      (deduction ? deducted : accrued) += TextToNum(r.Sum);
      rtf.Row(kLineEdges, std::array{TCell{RtfEscape(r.Nach + " " + r.Naz)}, TCell{Money(r.Sum), kRight}});
    }
    if (!accruedShown) accruedRow();
    rtf.Row(kLineEdges,
            std::array{TCell{RtfEscape("Удержано итого "_cp), kLeft, true}, TCell{Money(deducted), kRight, true}});
    rtf.Row(kPayEdges,
            std::array{TCell{RtfEscape("К выдаче:"_cp), kRight, true}, TCell{Money(accrued - deducted), kRight, true}},
            true);
    rtf.Row(kPayEdges, std::array{TCell{RtfEscape("Долг по зарплате:"_cp), kRight}, TCell{{}, kRight}});
    rtf.Row(kPayEdges, std::array{TCell{RtfEscape("Итого:"_cp), kRight}, TCell{{}, kRight}});
    out += "\\pard\\plain \\fs16 \\par \r\n";
    at = end;
  }
  out += "}";
  return out;
}

std::vector<TSlipRecord> SlipRecordsRead(const std::string& path) {
  std::vector<TSlipRecord> records;
  TQzBase b;
  b.Assign(path);
  if (!b.Exists() || !b.BaseOpen()) return records;
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) {
      auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
      records.push_back({v(soval::kTnm), v(soval::kNach), v(soval::kNaz), v(soval::kSum), v(soval::kKvych),
                         v(soval::kSvych), v(soval::kPrVych)});
    }
  b.BaseClose();
  return records;
}

std::string SlipTotalsPath(const std::string& dataFolder, const std::string& year, const std::string& month) {
  return dataFolder + year + "\\Soval" + month + ".QzB";
}

namespace {

// The answers of the bound modules; without timesheets when Gendo08a is absent.
class TBoundSlips : public TSlipSource {
 public:
  TBoundSlips(TLordDll& departments, TDllKarsen16a& cards, TDllGendo08a& sheets)
      : departments_(departments), cards_(cards), sheets_(sheets) {}
  std::string KeyOf(const std::string& number) override { return cards_.FindKOfTN(number, ""); }
  std::string NameOf(const std::string& key) override { return cards_.FindFIOOfK(key, ""); }
  std::string DepartmentOf(const std::string& key) override { return cards_.FindParvisOfK(key, ""); }
  std::string DepartmentNameOf(const std::string& department) override {
    std::string name;
    departments_.FindNameOfCardDef(department, "", name);
    return name;
  }
  std::string JobOf(const std::string& key) override { return cards_.FindJobOfK(key, ""); }
  std::string CategoryOf(const std::string& key) override { return cards_.FindKatgOfK(key, ""); }
  bool TimesheetsOf(const std::string& key, const std::string& number, std::string& text) override {
    return sheets_.ListTableNameDayHourOf(key, number, "\r", text, 4095);
  }

 private:
  TLordDll& departments_;
  TDllKarsen16a& cards_;
  TDllGendo08a& sheets_;
};

}  // namespace

bool PayslipsPrint(const TSlipSelection& selection, const TSlipOptions& options, const TModuleHostValues& host,
                   const std::string& year, const std::string& month) {
  soval::TotalsIncompleteWarn(SlipTotalsPath(host.Hv->PathData, year, month));
  const std::string name = host.Hv->PathData + "Kore.rtf";
  return QzDocumentPrint(
      name, "",
      [&](TQzFile& file) {
        const TModuleBuild* const builds[] = {&DepartmentsBuild(), &SlipCardsBuild(), &TimesheetListsBuild()};
        ModulesRun(builds, host, [&](std::span<TLordDll* const> dll) {
          auto* cards = dynamic_cast<TDllKarsen16a*>(dll[1]);
          auto* sheets = dynamic_cast<TDllGendo08a*>(dll[2]);
          if (!cards || !sheets) return;
          TBoundSlips source(*dll[0], *cards, *sheets);
          const std::vector<TSlipRecord> records = SlipRecordsRead(SlipTotalsPath(host.Hv->PathData, year, month));
          file.WriteStr(PayslipsWrite(records, selection, options, source));
        });
      },
      std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

// ---- Form ----

TFormPRN_Kr::TFormPRN_Kr(TDatabaseIni& settings, std::function<TModuleHostValues()> host, Component* owner)
    : Form(owner), settings_(settings), host_(std::move(host)) {
  DialogFrame(this, "FormPRN_Kr", "Печать корешков"_cp, 280, 260);

  LabelRas = MonthLabelMake(this, 2, 18);
  LabelR1 = DialogControl<Label>(this, this, "LabelR1", "Выберите кого будем печатать :"_cp, 0, 20, ClientWidth(), 18);
  RadioButtonRasAll = DialogControl<RadioButton>(this, this, "RadioButtonRasAll", "Всех"_cp, 8, 40, 80, 20);
  RadioButtonRasSp = DialogControl<RadioButton>(this, this, "RadioButtonRasSp", "Список"_cp, 8, 64, 80, 20);
  EditRas = DialogControl<Edit>(this, this, "EditRas", {}, 92, 64, 180, 21);
  DepartmentControlsMake(this, ButtonOtd, EditOtd, 8, 90, 92, 180);
  GroupBox1 = DialogControl<GroupBox>(this, this, "GroupBox1", " Параметры корешка "_cp, 4, 118, ClientWidth() - 8,
                                      100);
  DialogControl<Label>(this, GroupBox1, "LabelOut", "Выводить :"_cp, 8, 14, 100, 14);
  const std::pair<CheckBox**, std::string_view> boxes[] = {{&CheckBoxOrg, "Название организации"_cp},
                                                           {&CheckBoxOtd, "Отдел (подразделение)"_cp},
                                                           {&CheckBoxDol, "Должность работника"_cp},
                                                           {&CheckBoxKt, "Категория работника"_cp},
                                                           {&CheckBoxDbl, "Одинарный корешок"_cp}};
  const char* const names[] = {"CheckBoxOrg", "CheckBoxOtd", "CheckBoxDol", "CheckBoxKt", "CheckBoxDbl"};
  for (int i = 0; i < 5; ++i)
    *boxes[i].first = DialogControl<CheckBox>(this, GroupBox1, names[i], boxes[i].second, 8, 30 + 16 * i, 250, 16);

  BitBtnRtf = DialogControl<BitBtn>(this, this, "BitBtnRtf", "&Печать"_cp, 8, 228, 100, 25);
  BitBtnRtf->SetHint("Просмотр и печать документа"_cp);
  BitBtnRtf->SetDefault(true);
  BitBtnCancel = DialogControl<BitBtn>(this, this, "BitBtnCancel", "Отменить"_cp, ClientWidth() - 100 - 8, 228, 100,
                                       25);
  BitBtnCancel->SetHint("Завершить"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  RadioButtonRasAll->SetChecked(true);

  OnActivate = [this](Object*) { FormActivate(); };
  OnClose = [this](Object*, CloseAction&) { FormClose(); };
  RadioButtonRasAll->OnClick = [this](Object*) {
    if (!RadioButtonRasAll->Checked()) return;
    EditRas->SetText("");
    EditOtd->SetText("");
    DepartmentKey.clear();
  };
  RadioButtonRasSp->OnClick = [this](Object*) {
    if (!RadioButtonRasSp->Checked()) return;
    EditOtd->SetText("");
    DepartmentKey.clear();
  };
  EditRas->OnChange = [this](Object*) {
    if (!EditRas->Text().empty() && !RadioButtonRasSp->Checked()) RadioButtonRasSp->SetChecked(true);
  };
  ButtonOtd->OnClick = [this](Object*) {
    const TModuleHostValues host = host_();
    std::string key = DepartmentKey;
    if (!DepartmentChoose(key, host)) return;
    DepartmentKey = key;
    RadioButtonRasAll->SetChecked(false);
    RadioButtonRasSp->SetChecked(false);
    EditRas->SetText("");
    EditOtd->SetText(DepartmentNameOf(DepartmentKey, host));
  };
  BitBtnRtf->OnClick = [this](Object*) { BitBtnRtfClick(); };
}

int TFormPRN_Kr::Execute(const std::string& monthText) {
  LabelRas->SetCaption(monthText);
  return ShowModal();
}

void TFormPRN_Kr::FormActivate() {
  settings_.Load();
  const auto boxes = Boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (settings_.Text(kSlipFields[i]) == "1") boxes[i]->SetChecked(true);
}

void TFormPRN_Kr::FormClose() {
  const auto boxes = Boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) settings_.SetText(kSlipFields[i], boxes[i]->Checked() ? "1" : "0");
  settings_.Save();
}

void TFormPRN_Kr::BitBtnRtfClick() {
  BitBtnRtf->SetEnabled(false);
  struct TEnable {
    BitBtn* Button;
    ~TEnable() { Button->SetEnabled(true); }
  } enable{BitBtnRtf};
  TSlipSelection selection;
  if (RadioButtonRasSp->Checked()) {
    selection.Mode = TSlipSelection::TMode::List;
    selection.List = EditRas->Text();
  }
  if (!DepartmentKey.empty()) {
    selection.Mode = TSlipSelection::TMode::Department;
    selection.DepartmentKey = DepartmentKey;
  }
  const TSlipOptions options{CheckBoxOrg->Checked(), CheckBoxOtd->Checked(), CheckBoxDol->Checked(),
                             CheckBoxKt->Checked(),  CheckBoxDbl->Checked(), settings_.Text("ПРД"_cp),
                             LabelRas->Caption()};
  PayslipsPrint(selection, options, host_(), settings_.Year(), settings_.Month());
}
