/*
 * Passes everything to TFormMain, then names the form and sets its view's owner.
 */
#include "modules/common/Spis.h"

TFormSpis::TFormSpis(plat::ui::Component* owner, const TRefBook& book, TSpisUse& use, const std::string& ownerCode)
    : TFormMain(owner, book, use) {
  SetName("FormSpis");
  View->OwnerCode = ownerCode;
}
