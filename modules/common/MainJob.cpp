#include "modules/common/MainJob.h"

namespace ui = plat::ui;

TFormMainJob::TFormMainJob(ui::Component* owner, const TRefCard& card) : TFormMainCard(owner, card) {
  if (card.Name.empty()) SetName("FormMainJob");
  if (card.MinHeight == 0)
    SetConstraints({.minWidth = card.MinWidth, .minHeight = card.Height, .maxHeight = card.Height});
  if (!card.Note.empty()) {
    LabelNote = new ui::Label(this);
    LabelNote->SetName("LabelNote");
    LabelNote->SetParent(PanelMain);
    LabelNote->SetAutoSize(false);
    LabelNote->SetWordWrap(true);
    LabelNote->SetBounds(8, EditsBottom() + 4, PanelMain->ClientWidth() - 16, 30);
    LabelNote->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    LabelNote->SetCaption(card.Note);
  }
  RefButtonsFromRight(PanelDown, BitBtnOK, BitBtnCancel);
}
