/*
 * Builds the text window in code and runs it modally. The InfoShow and InfoAsk functions all end
 * in Run, which makes a form, fills it, shows it and returns its modal result. The text variants
 * first split their text with InfoTextLines, and the variants without size and font pass 0, 0 and
 * an empty name. The Show functions drop the result, as their window offers only one button.
 */
#include "library/dialogs/QzInfo.h"

#include <memory>

using namespace plat::ui;

TFormQzInfo::TFormQzInfo(Component* owner) : TQzFormMain(owner) {
  SetName("FormQzInfo");
  Position = FormPosition::ScreenCenter;
  SetConstraints({480, 300, 0, 0});
  SetBounds(0, 0, 480, 300);

  PanelDown = new Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetHeight(33);
  PanelDown->SetAlign(Align::Bottom);
  StatusBar->SetAlign(Align::None);  // keep the status bar the lowest
  StatusBar->SetAlign(Align::Bottom);

  BitBtnOK = new BitBtn(this);
  BitBtnOK->SetName("BitBtnOK");
  BitBtnOK->SetParent(PanelDown);
  BitBtnOK->SetBounds(8, 4, 120, 25);
  BitBtnOK->SetDefault(true);
  // A button with a ModalResult needs no click handler: pressing it ends ShowModal with that
  // value.
  BitBtnOK->ModalResult = mrOk;
  BitBtnOK->Glyph.Name = "OK";

  BitBtnCancel = new BitBtn(this);
  BitBtnCancel->SetName("BitBtnCancel");
  BitBtnCancel->SetParent(PanelDown);
  // The 128 is the width of 120 plus a margin of 8, taken from the panel's present width. The
  // right anchor then keeps that margin when the window is resized.
  BitBtnCancel->SetBounds(PanelDown->ClientWidth() - 128, 4, 120, 25);
  BitBtnCancel->SetAnchors(akTop | akRight);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  BitBtnCancel->Glyph.Name = "Cancel";

  MemoMain = new Memo(this);
  MemoMain->SetName("MemoMain");
  MemoMain->SetParent(this);
  MemoMain->SetAlign(Align::Client);
  MemoMain->SetReadOnly(true);
  MemoMain->Bars = ScrollBars::Both;
  MemoMain->WantReturns = false;
  // Without wrapping, an entry of the list stays one line on screen, and long ones are reached by
  // the horizontal scroll bar.
  MemoMain->WordWrap = false;
}

void TFormQzInfo::SizeAndFont(int width, int height, std::string_view fontName) {
  // A zero leaves that dimension as the constructor set it, so width and height can be given
  // independently.
  if (width != 0) SetWidth(width);
  if (height != 0) SetHeight(height);
  if (!fontName.empty()) {
    Font f = MemoMain->GetFont();
    f.name = std::string(fontName);
    MemoMain->SetFont(f);
  }
}

void TFormQzInfo::AddLines(const plat::StringList& lines) {
  auto view = MemoMain->Lines();
  for (int i = 0; i < lines.Count(); ++i) view.Add(lines[i]);
}

plat::StringList InfoTextLines(std::string_view text) {
  plat::StringList lines;
  // Must come before text[0], which needs at least one character; an empty text gives no lines at
  // all.
  if (text.empty()) return lines;
  char sep = text[0];
  std::size_t i = 1;
  for (;;) {
    // For "|one||two" the search from 1 finds 4 and gives "one", from 5 finds 5 and gives "", and
    // from 6 finds nothing, so the rest, "two", is the last line.
    std::size_t j = text.find(sep, i);
    if (j == std::string_view::npos) {
      // Also runs when the text ends with the separator: "|a|" gives "a" and an empty line, and
      // "|" alone gives one empty line.
      lines.Add(text.substr(i));
      break;
    }
    lines.Add(text.substr(i, j - i));
    i = j + 1;
  }
  return lines;
}

namespace {

int Run(std::string_view title, std::string_view okCaption, std::string_view cancelCaption, bool ask, int width,
        int height, std::string_view fontName, const plat::StringList& lines) {
  // The form has no owner, so the unique_ptr frees it once ShowModal has returned its result.
  auto form = std::make_unique<TFormQzInfo>();
  form->SetCaption(title);
  form->SizeAndFont(width, height, fontName);
  if (ask) {
    form->BitBtnOK->SetCaption(okCaption);
  } else {
    // With a single closing button the OK button is taken out of use, hidden and disabled, and
    // `okCaption` is not looked at.
    form->BitBtnOK->Hide();
    form->BitBtnOK->SetEnabled(false);
  }
  form->BitBtnCancel->SetCaption(cancelCaption);
  form->AddLines(lines);
  return form->ShowModal();
}

}  // namespace

void InfoShowList(std::string_view title, std::string_view caption, const plat::StringList& lines) {
  Run(title, {}, caption, false, 0, 0, {}, lines);
}

void InfoShowText(std::string_view title, std::string_view caption, std::string_view text) {
  InfoShowList(title, caption, InfoTextLines(text));
}

void InfoShowListEx(std::string_view title, std::string_view caption, int width, int height, std::string_view fontName,
                    const plat::StringList& lines) {
  Run(title, {}, caption, false, width, height, fontName, lines);
}

void InfoShowTextEx(std::string_view title, std::string_view caption, int width, int height, std::string_view fontName,
                    std::string_view text) {
  InfoShowListEx(title, caption, width, height, fontName, InfoTextLines(text));
}

int InfoAskList(std::string_view title, std::string_view okCaption, std::string_view cancelCaption,
                const plat::StringList& lines) {
  // Zero sizes and an empty font name make SizeAndFont keep the form's own settings.
  return Run(title, okCaption, cancelCaption, true, 0, 0, {}, lines);
}

int InfoAskText(std::string_view title, std::string_view okCaption, std::string_view cancelCaption,
                std::string_view text) {
  return InfoAskList(title, okCaption, cancelCaption, InfoTextLines(text));
}

int InfoAskListEx(std::string_view title, std::string_view okCaption, std::string_view cancelCaption, int width,
                  int height, std::string_view fontName, const plat::StringList& lines) {
  return Run(title, okCaption, cancelCaption, true, width, height, fontName, lines);
}

int InfoAskTextEx(std::string_view title, std::string_view okCaption, std::string_view cancelCaption, int width,
                  int height, std::string_view fontName, std::string_view text) {
  return InfoAskListEx(title, okCaption, cancelCaption, width, height, fontName, InfoTextLines(text));
}
