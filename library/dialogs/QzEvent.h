#pragma once
// Key filters and normalisers that number entry fields share. Each filter is
// an edit box's key-press handler (edit->OnKeyPress = KeyPressMoney): a refused
// key becomes 0; a sender that is not a one-line edit box is left alone. The
// normalisers are exit handlers (edit->OnExit = EditDecimal2Normalize).

#include <string>
#include <string_view>

#include "platform/ui/controls.h"

// Digits and Backspace.
void KeyPressDigits(plat::ui::Object* sender, char& key);
// Digits, Backspace, "-" only with the caret at the start.
void KeyPressInteger(plat::ui::Object* sender, char& key);
// As KeyPressInteger, and "." or "," (passed as ".") unless the text already
// holds a "." outside the selection.
void KeyPressDecimal(plat::ui::Object* sender, char& key);
// As KeyPressDecimal; a digit is refused when the caret stands after the
// point with nothing selected and two digits already follow the point.
void KeyPressMoney(plat::ui::Object* sender, char& key);
// Tax registration reason code: at most 9 characters (the selection not
// counted), digits, and the letters A to F (either case) as the 5th or 6th.
void KeyPressKPP(plat::ui::Object* sender, char& key);

// Text := IntToText(TextToInt(text)).
void EditIntegerNormalize(plat::ui::Object* sender);
// Text := NumToText(2, TextToNum(text)).
void EditDecimal2Normalize(plat::ui::Object* sender);

// The DD.MM.YYYY entry filter of an edit box (its rules: DateEditKeyFilter of QzDate).
void DateEditKeyPress(plat::ui::Object* sender, char& key);

// The weekday label of a DD.MM.YYYY edit: the weekday of its text (trimmed),
// kDateInfoNone when the text is no date. A form takes a date as valid
// exactly when its label does not read kDateInfoNone.
extern const std::string_view kDateInfoNone;
std::string WeekdayInfo(std::string_view text);
// The edit's date filter, and its label refreshed on every change of its text.
void DateEditBind(plat::ui::Edit* edit, plat::ui::Label* label);
