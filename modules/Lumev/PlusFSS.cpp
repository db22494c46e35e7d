/*
 * Builds a fixed-size dialog of twelve label-and-edit rows and runs it over one month's parameter
 * file. PlusFssRun reads the file, fills a form that lives only for the call, and after OK carries
 * the edits back to the file and to the caller. One index ties it all together: row i is
 * Labels[i], Edits[i], captions[i] and Values[i].
 */
#include "modules/Lumev/PlusFSS.h"

#include "library/dialogs/QzEvent.h"
#include "modules/Lumev/DialogButtons.h"
#include "modules/common/documents/Records.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace lumev {

TFormPlusFSS::TFormPlusFSS(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormPlusFSS");
  SetCaption("Коэф-ты для расчета отпуска"_cp);
  SetBorderStyle(ui::BorderStyle::Dialog);
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(272, 353);
  SetConstraints({.minWidth = 280, .minHeight = 380, .maxWidth = 280, .maxHeight = 380});
  ui::Font f = GetFont();
  f.style = ui::fsBold;
  SetFont(f);
  static constexpr std::string_view months[12] = {"Январь"_cp,   "Февраль"_cp, "Март"_cp,   "Апрель"_cp,
                                                  "Май"_cp,      "Июнь"_cp,    "Июль"_cp,   "Август"_cp,
                                                  "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};
  for (int i = 0; i < 12; ++i) {
    // The twelfth row starts at 8 + 24 * 11 = 272 and ends at 293, clear of the 40-high button
    // panel that starts at 353 - 40 = 313.
    const int top = 8 + 24 * i;
    auto* label = new ui::Label(this);
    label->SetName("Label" + std::to_string(i + 1));
    label->SetParent(this);
    label->SetBounds(8, top + 4, 140, label->Height());
    label->SetCaption(months[i]);
    auto* edit = new ui::Edit(this);
    edit->SetName("Edit" + std::to_string(i + 1));
    edit->SetParent(this);
    edit->SetBounds(156, top, 108, 21);
    edit->SetHint("Сумма, возмещенная в месяце"_cp);
    edit->SetText("0.000");
    edit->OnKeyPress = [](ui::Object* sender, char& key) { KeyPressDecimal(sender, key); };
    Labels[std::size_t(i)] = label;
    Edits[std::size_t(i)] = edit;
  }
  const TDialogButtons buttons = DialogButtons(*this, "Принять"_cp);
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
}

bool PlusFssRun(const TQzHeadVarItem& c, const std::array<std::string, 12>& captions,
                std::array<std::string, 12>& values, std::string_view emptyShown) {
  TFss_Use fss(ParmFile(c));
  fss.ValuesRead();
  TFormPlusFSS form;
  for (std::size_t i = 0; i < 12; ++i) {
    form.Labels[i]->SetCaption(captions[i]);
    form.Edits[i]->SetText(fss.Values[i].empty() ? std::string(emptyShown) : fss.Values[i]);
  }
  if (form.ShowModal() != ui::mrOk) return false;
  for (std::size_t i = 0; i < 12; ++i) {
    // The text is taken as shown: an empty value displayed as "0.000" and left alone is stored as
    // "0.000".
    fss.Values[i] = form.Edits[i]->Text();
    values[i] = fss.Values[i];
  }
  fss.ValuesWrite();
  return true;
}

}  // namespace lumev
