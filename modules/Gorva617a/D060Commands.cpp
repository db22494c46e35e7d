// The section lists' commands of the calculation document (TD060Model).
#include <algorithm>
#include <numeric>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/Gorva617a/D060Fields.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kNoDate = "00000000";

void ToEditor(const TD060Line1& line, TRazd1Model& e) {
  e.EditStav = line.Rate;
  e.EditSumA = line.Income;
  e.EditSumD = line.Dividends;
  e.EditSumV = line.Deductions;
  e.EditTaxA = line.Tax;
  e.EditTaxD = line.TaxDividends;
  e.EditTaxP = line.Advance;
}

TD060Line1 FromEditor(const TRazd1Model& e) {
  // Filled by position, so the order here must follow the members of TD060Line1; a swap would
  // still compile and put one amount into another column.
  return {e.EditStav, e.EditSumA, e.EditSumD, e.EditSumV, e.EditTaxA, e.EditTaxD, e.EditTaxP};
}

void ToEditor(const TD060Line2& line, TRazd2Model& e) {
  e.EditDate1 = D060DateToEditor(line.Received, kD060NoDateDMY);
  e.EditDate2 = D060DateToEditor(line.Withheld, kD060NoDateDMY);
  e.EditDate3 = D060DateToEditor(line.Deadline, kD060NoDateDMY);
  e.EditSum = line.Income;
  e.EditTax = line.Tax;
  e.CheckBoxV = line.Reflected();
}

// Columns 1 to 5 and the mark; the remark is the caller's.
void FromEditor(const TRazd2Model& e, TD060Line2& line) {
  line.Received = D060DateFromEditor(e.EditDate1, kNoDate);
  line.Withheld = D060DateFromEditor(e.EditDate2, kNoDate);
  line.Deadline = D060DateFromEditor(e.EditDate3, kNoDate);
  line.Income = e.EditSum;
  line.Tax = e.EditTax;
  // The tick is stored inverted: ticked gives an empty mark (reflected), cleared gives "-1", and
  // such a line is left out of the written file.
  line.Mark = e.CheckBoxV ? "" : std::string(kD060NotReflected);
}

}  // namespace

template <class Section>
void TD060Model::DeleteSelected(Section& section) {
  // With no line selected the && stops before the question, so the user is asked only when there
  // is something to delete. Any answer but "Удалить" leaves the list and the modified flag alone.
  if (!section.SelectedLine() ||
      AskTextOKCancel("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskOK)
    return;
  SetModified();
  section.Delete(section.Selected);
}

TD060Commands TD060Model::Razd1Commands() const {
  const bool row = Razd1.Selected >= 0;
  return {.Add = true, .Edit = row, .Delete = row};
}

TD060Commands TD060Model::Razd2Commands() const {
  const bool row = Razd2.Selected >= 0;
  // Merging needs two lines to choose from but no selection, and marking works on the whole list,
  // so both depend on the count rather than on the selected row.
  return {.Add = true, .Edit = row, .Delete = row, .Split = row, .Merge = Razd2.Count() > 1, .Mark = Razd2.Count() > 0};
}

void TD060Model::Sort(int section) {
  // An installed OnSort replaces the built-in ordering for both sections; without it section 1 is
  // left as it is and only section 2 is sorted.
  if (OnSort) return OnSort(*this, section);
  if (section == 1) return;
  // kept ascending by the three dates, lines of equal dates in the order of adding
  std::vector<int>& order = Razd2.Order;
  // Only the row numbers in Order are sorted; Rows stay in place, so Selected, which is a row
  // number, still points at the same line. Rows dated 20190301, 20190115 and 20190301 give the
  // order 1, 0, 2.
  order.resize(std::size_t(Razd2.Count()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    const TD060Line2& x = Razd2.Rows[std::size_t(a)];
    const TD060Line2& y = Razd2.Rows[std::size_t(b)];
    // Comparing YYYYMMDD as text is also comparing by time, and "00000000" lands before every real
    // date.
    return std::tie(x.Received, x.Withheld, x.Deadline) < std::tie(y.Received, y.Withheld, y.Deadline);
  });
}

TD060Quarter TD060Model::Quarter() const { return D060LastQuarter(ComboBoxPeriod.Code(), TextToInt(EditYear.Text)); }

TD060Sums TD060Model::Razd2Running(int row) const { return D060Running(Razd2, row, EditYear.Text); }
TD060Sums TD060Model::Razd2Reflected() const { return D060Reflected(Razd2); }

void TD060Model::Razd1Add() {
  TRazd1Model editor;
  editor.Allowed = Edit060.Text;
  // A selected line serves as the pattern for the new one; without a selection the editor opens
  // with its defaults.
  if (const TD060Line1* line = Razd1.SelectedLine()) ToEditor(*line, editor);
  // No installed editor counts as a cancel. Leaving here, before SetModified, keeps a cancelled
  // dialog from marking the document as changed.
  if (!Editors.Razd1 || !Editors.Razd1(editor)) return;
  SetModified();
  Razd1.Add(FromEditor(editor));
  Sort(1);
}

void TD060Model::Razd1Edit() {
  TD060Line1* line = Razd1.SelectedLine();
  if (!line) return;
  TRazd1Model editor;
  editor.Allowed = Edit060.Text;
  ToEditor(*line, editor);
  // After the editor returns, the line is looked up again through SelectedLine instead of reusing
  // the pointer taken before the dialog ran.
  if (!Editors.Razd1 || !Editors.Razd1(editor)) return;
  SetModified();
  *Razd1.SelectedLine() = FromEditor(editor);
  Sort(1);
}

void TD060Model::Razd1Delete() { DeleteSelected(Razd1); }
void TD060Model::Razd2Delete() { DeleteSelected(Razd2); }

void TD060Model::Razd2Add() {
  TRazd2Model editor;
  // A new line counts as reflected unless one is selected: ToEditor then overwrites the tick with
  // that line's own mark.
  editor.CheckBoxV = true;
  if (const TD060Line2* line = Razd2.SelectedLine()) ToEditor(*line, editor);
  if (!Editors.Razd2 || !Editors.Razd2(editor)) return;
  SetModified();
  // Starts from a fresh line, so the selected line's remark is not copied along with its dates and
  // sums.
  TD060Line2 line;
  FromEditor(editor, line);
  Razd2.Add(line);
  Sort(2);
}

void TD060Model::Razd2Edit() {
  TD060Line2* line = Razd2.SelectedLine();
  if (!line) return;
  TRazd2Model editor;
  ToEditor(*line, editor);
  if (!Editors.Razd2 || !Editors.Razd2(editor)) return;
  SetModified();
  // Written into the existing line rather than replacing it, which keeps the remark the editor
  // does not show.
  FromEditor(editor, *Razd2.SelectedLine());
  Sort(2);
}

// The selected line keeps its dates, remark and mark and takes the first part of the sums. The
// dates left in the editor go to the second line alone, together with the second part, an empty
// remark and the same mark.
void TD060Model::Razd2Split() {
  const TD060Line2* line = Razd2.SelectedLine();
  if (!line) return;
  TRazd2SplitModel editor;
  editor.EditDate1 = D060DateToEditor(line->Received, "");
  editor.EditDate2 = D060DateToEditor(line->Withheld, "");
  editor.EditDate3 = D060DateToEditor(line->Deadline, "");
  editor.EditSum = line->Income;
  editor.EditTax = line->Tax;
  if (!Editors.Split || !Editors.Split(editor)) return;
  SetModified();
  // This reference is used up, its mark included, before Razd2.Add, since adding a line may move
  // the rows it points into.
  TD060Line2& split = *Razd2.SelectedLine();
  split.Income = editor.EditSum1;
  split.Tax = editor.EditTax1;
  TD060Line2 second{D060DateFromEditor(editor.EditDate1, ""),
                    D060DateFromEditor(editor.EditDate2, ""),
                    D060DateFromEditor(editor.EditDate3, ""),
                    editor.EditSum2,
                    editor.EditTax2,
                    "",
                    split.Mark};
  Razd2.Add(second);
  Sort(2);
}

void TD060Model::Razd2Merge() {
  TRazd2MergeModel editor;
  // The choices are offered in display order, but each carries its row number r, so FirstChosen
  // and SecondChosen index Rows directly and not positions in the list.
  for (int r : Razd2.Order) {
    const TD060Line2& l = Razd2.Rows[std::size_t(r)];
    editor.First.push_back({r, l.Received, l.Withheld, l.Deadline, l.Income, l.Tax, l.Remark});
  }
  editor.FirstRowChange(Razd2.Selected);
  if (!Editors.Merge || !Editors.Merge(editor)) return;
  int first = editor.FirstChosen, second = editor.SecondChosen;
  // Refuses a missing choice, the same line twice and a number outside the list before anything is
  // changed; merging a line with itself would double its sums and then delete it.
  if (first < 0 || second < 0 || first == second || first >= Razd2.Count() || second >= Razd2.Count()) {
    AskTextCancel("Внимание!"_cp, "\rНе выбраны объединяемые строки!\r"_cp, "Отмена"_cp);
    return;
  }
  SetModified();
  TD060Line2& into = Razd2.Rows[std::size_t(first)];
  const TD060Line2& from = Razd2.Rows[std::size_t(second)];
  // Only income and tax are added up. The first line's dates, remark and mark stand, and those of
  // the second are lost with it.
  into.Income = NumStrAdd(into.Income, from.Income);
  into.Tax = NumStrAdd(into.Tax, from.Tax);
  Razd2.Delete(second);
  // Deleting a row moves the later ones down by one. With first 3 and second 1 the merged line is
  // now row 2; with first 1 and second 3 it stays row 1.
  Razd2.Selected = second < first ? first - 1 : first;
}

void TD060Model::Razd2MarkPeriod() {
  const TD060Quarter q = Quarter();
  // Every line's mark is recomputed from its three dates and the quarter's bounds, so marks set by
  // hand in the editor are overwritten.
  for (TD060Line2& line : Razd2.Rows)
    line.Mark = Razd2MarkOfDates(q.Start, q.End, line.Received, line.Withheld, line.Deadline);
  // the marks are what "Файл" writes: a cancel must not drop them unasked
  SetModified();
  Sort(2);
}
