#pragma once
// The text window: a list of text lines shown read-only, with one closing
// button or an OK/Cancel pair. Texts are 1251. A "text" argument is
// separator-led: its first character separates the lines that follow
// ("|one||two" is "one", "", "two").

#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "platform/stringlist.h"

class TFormQzInfo : public TQzFormMain {
 public:
  explicit TFormQzInfo(plat::ui::Component* owner = nullptr);

  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn* BitBtnOK;      // left, default, result 1
  plat::ui::BitBtn* BitBtnCancel;  // anchored right, cancel, result 2
  plat::ui::Memo* MemoMain;        // read-only, both scroll bars, Enter adds no line

  // Width and height when non-zero, the memo's font name when not empty.
  void SizeAndFont(int width, int height, std::string_view fontName);
  void AddLines(const plat::StringList& lines);
};

// Lines of a separator-led text.
plat::StringList InfoTextLines(std::string_view text);

void InfoShowList(std::string_view title, std::string_view caption, const plat::StringList& lines);
void InfoShowText(std::string_view title, std::string_view caption, std::string_view text);
void InfoShowListEx(std::string_view title, std::string_view caption, int width, int height, std::string_view fontName,
                    const plat::StringList& lines);
void InfoShowTextEx(std::string_view title, std::string_view caption, int width, int height, std::string_view fontName,
                    std::string_view text);

// Modal result 1 (OK) or 2 (Cancel, or the window closed).
int InfoAskList(std::string_view title, std::string_view okCaption, std::string_view cancelCaption,
                const plat::StringList& lines);
int InfoAskText(std::string_view title, std::string_view okCaption, std::string_view cancelCaption,
                std::string_view text);
int InfoAskListEx(std::string_view title, std::string_view okCaption, std::string_view cancelCaption, int width,
                  int height, std::string_view fontName, const plat::StringList& lines);
int InfoAskTextEx(std::string_view title, std::string_view okCaption, std::string_view cancelCaption, int width,
                  int height, std::string_view fontName, std::string_view text);
