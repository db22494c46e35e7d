// The older window's exemption lists: one per page the build has, read
// only, filled from the page model after each card display.
#include "library/lists/QzMaster.h"
#include "modules/Tiral/ExemptLists.h"
#include "modules/Tiral/OlderMain.h"
#include "platform/codepage.h"

namespace tiral::older {

namespace {
// The name column's caption by page.
constexpr std::string_view kNameCaptions[kPageCount] = {
    "Наименование льгот по ПФРФ"_cp, "Наименование льгот по ФОМС"_cp, "Наименование льгот по ТОМС"_cp,
    "Наименование льгот по ФСС"_cp, "Наименование льгот по ФСС"_cp};
}  // namespace

void TFormMain::MastersMake() {
  // in the order pension, federal, territorial, social, accident
  for (int p = 0; p < kPageCount; ++p) {
    if (PagePanels[std::size_t(p)] == nullptr) continue;
    Masters[std::size_t(p)] = ExemptListMake(PagePanels[std::size_t(p)], pictures_, kNameCaptions[p],
                                             [this] { return ComboBox1->Text(); });
  }
}

void TFormMain::MastersShow() {
  for (int p = 0; p < kPageCount; ++p)
    if (TQzMaster* m = Masters[std::size_t(p)].get()) ExemptListShow(*m, Pages.Pages[std::size_t(p)].Rows);
}

void TFormMain::MastersRefill() {
  for (auto& m : Masters)
    if (m) m->Refill();
}

}  // namespace tiral::older
