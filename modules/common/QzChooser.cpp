/*
 * Ties a chooser's buttons, list keys and quick search to three callbacks from the module and to
 * the list's own methods. The handlers keep the list by reference and the Ok and Cancel buttons by
 * pointer, so these have to live as long as the list can raise events.
 */
#include "modules/common/QzChooser.h"

#include "platform/codepage.h"

namespace qzmarks {

namespace ui = plat::ui;

namespace {
constexpr ui::Key kNumPlus = 107, kNumMinus = 109;  // the numeric keypad's keys
}  // namespace

void ChooserWire(const TChooserControls& c, TChooserActs acts) {
  TQzColLi& list = c.List;
  ui::BitBtn *ok = c.Ok, *cancel = c.Cancel;
  c.Select->OnClick = [toggle = acts.Toggle](ui::Object*) { toggle(); };
  c.SelectAll->OnClick = [markAll = acts.MarkAll](ui::Object*) { markAll(); };
  c.DeselectAll->OnClick = [unmarkAll = acts.UnmarkAll](ui::Object*) { unmarkAll(); };
  // acts is moved into this handler, so the button handlers above must take their copies first.
  list.ListBox->OnKeyDown = [&list, acts = std::move(acts)](ui::Object* sender, ui::Key& key, ui::ShiftState shift) {
    if (shift == 0 && key == ui::key::Insert) acts.Toggle();
    else if (shift == 0 && key == kNumPlus) acts.MarkAll();
    else if (shift == 0 && key == kNumMinus) acts.UnmarkAll();
    else return list.ListBoxKeyDown(sender, key, shift);
    key = 0;
  };
  list.SearchColumnSet(2);
  list.SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по фамилии"_cp),
                        std::string("Фамилия, которую требуется найти"_cp));
  list.SearchEnable();
  // the keypad's "+" and "-" mark and clear, never the search
  list.OnSearchKey = [&list](ui::Object* sender, char& key) {
    if (key == '+' || key == '-') key = 0;
    else list.SearchKeyFilter(sender, key);
  };
  list.OnSearchEnter = [&list, ok, cancel](ui::Object* sender) {
    // Both roles go before SearchEnter runs and come back after SearchClose, so Enter or Esc in
    // the search box can't press Ok or Cancel.
    ok->SetDefault(false);
    cancel->SetCancel(false);
    list.SearchEnter(sender);
  };
  list.OnSearchClose = [&list, ok, cancel](ui::Object* sender) {
    list.SearchClose(sender);
    ok->SetDefault(true);
    cancel->SetCancel(true);
  };
}

}  // namespace qzmarks
