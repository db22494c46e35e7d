/*
 * Sets up the accrual lists' windows with a code choice as their card step: the hook takes the
 * code from the unseen card, runs the choice and puts its code and name back into the edits.
 */
#include "modules/common/documents/Spis.h"

#include "library/base/QzSys.h"
#include "modules/common/MainCard.h"
#include "modules/common/documents/DNach.h"
#include "platform/ui/controls.h"

namespace ui = plat::ui;

namespace lumev {

TFormSpisOf::TFormSpisOf(ui::Component* owner, TSpisUse& use, TCodeChoice choose)
    : ::TFormSpis(owner, SpisBook(), use, "") {
  // the card is made and loaded unseen; the choice fills its two edits,
  // which the job then stores
  View->Rob->OnCardShow = [choose](int, TQzForm* form, bool) {
    auto* card = dynamic_cast<TFormMainCard*>(form);
    ui::Edit* code = card ? card->EditOf("EditNach") : nullptr;
    ui::Edit* name = card ? card->EditOf("EditName") : nullptr;
    // A form of another class, or a card lacking either edit, counts as cancelled; the names must
    // match those in SpisBook.
    if (!code || !name) return int(ui::mrCancel);
    std::string c = StrTrim(code->Text()), n;
    if (!choose(c, n)) return int(ui::mrCancel);
    code->SetText(c);
    name->SetText(n);
    return int(ui::mrOk);
  };
}

// The choice holds c by reference, so c must outlive the window.
TFormSpis::TFormSpis(ui::Component* owner, TSpisUse& use, const TQzHeadVarItem& c)
    : TFormSpisOf(owner, use, [&c](std::string& code, std::string& name) { return ChooseOldCode(c, code, name); }) {
  SetName("FormSpis");
}

void SpisRun(::TFormSpis& list) {
  list.SetCaption(StrFirstUpper(list.Use.Noun(0, 256)));
  list.Execute(true, true, true);
}

}  // namespace lumev
