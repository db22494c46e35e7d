/*
 * Builds and fills a read-only list of exemptions with year and month sums. ExemptListMake sets
 * the handlers and fills the columns once; ExemptListShow then replaces the rows as often as
 * needed without touching the columns.
 */
#include "modules/Tiral/ExemptLists.h"

#include <utility>

#include "modules/common/RefControls.h"
#include "modules/common/RowLists.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace tiral {

namespace ui = plat::ui;

std::unique_ptr<TQzMaster> ExemptListMake(ui::Panel* panel, std::array<ui::Bitmap, 5>& pictures,
                                          std::string_view nameCaption, std::function<std::string()> month) {
  auto m = std::make_unique<TQzMaster>(panel);
  m->PanelButton->SetEnabled(false);
  m->PanelButton->SetVisible(false);
  RefImagesToList(*m->List, pictures);
  m->List->HeaderDown->SetVisible(true);
  m->List->HeaderDown->SetEnabled(true);
  // The caption is copied into the handler because the view passed in may be gone by a later fill.
  // The month is asked at each fill, and an empty function leaves the heading without one.
  m->OnFill = [name = std::string(nameCaption), month = std::move(month)](TQzMaster&, TQzMasterColLi& list) {
    const std::string monthCaption = S("Сумма за "_cp) + (month ? month() : std::string());
    RowColumnsDefine(
        list, {{"Код вычета"_cp, kColWidthShareMin, 10, true, false, kColAlignLeft, " 0000 "},
               {name, kColWidthShare, 50, true},
               {"Сумма с начала года"_cp, kColWidthShare, 20, true, false, kColAlignRight, {}, kColFooterDecimal},
               {monthCaption, kColWidthShare, 20, true, false, kColAlignRight, {}, kColFooterDecimal}});
  };
  m->OnCellText = [](TQzMaster&, TQzMasterColLi&, std::int32_t, std::int32_t, std::string& text) { text.clear(); };
  // The unique_ptr is moved out to the caller, but the master stays at its address, so the handler
  // keeps a plain pointer.
  TQzMaster* raw = m.get();
  m->List->OnChangeRow = [raw](ui::Object*, std::int32_t) {
    // nothing may change the card's rows here
    raw->BitBtnAdd->SetEnabled(false);
    raw->BitBtnEdit->SetEnabled(false);
    raw->BitBtnDel->SetEnabled(false);
  };
  m->OnKey = [](TQzMaster&, ui::Key&, ui::ShiftState) { return 0; };
  // Comes after OnFill is set, since the fill defines the columns through it.
  m->Refill();
  m->List->IndexSelectMax(0);
  // Called by hand so that the buttons are disabled from the start, before any row change; the
  // handler ignores its arguments.
  raw->List->OnChangeRow(nullptr, -1);
  return m;
}

void ExemptListShow(TQzMaster& master, const std::vector<TExemptShown>& rows) {
  TQzMasterColLi& list = *master.List;
  list.BeginUpdate();
  // Ends the update on every way out, an exception included, and only after the sort below.
  plat::Finally end([&list] { list.EndUpdate(); });
  list.Clear();
  for (const TExemptShown& r : rows) {
    // Cell 0 stays empty; the four captioned columns take cells 1 to 4.
    list.CellAdd(0, "");
    list.CellAdd(1, r.Code);
    list.CellAdd(2, r.Name);
    list.CellAdd(3, r.YearSum);
    list.CellAdd(4, r.MonthValue);
    list.RowAdd();
  }
  list.Sort();
}

}  // namespace tiral
