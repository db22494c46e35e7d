/*
 * Handlers for the key, exit and change events of edit boxes. The key filters weigh the typed key
 * against the caret, the selection and the present text, and pass their verdict back through
 * `key`. KeyPressDecimal and KeyPressMoney share DecimalKey, and money adds its limit on decimals
 * afterwards. The normalisers rewrite the whole text once entry is over.
 */
#include "library/dialogs/QzEvent.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

using plat::ui::Edit;
using plat::ui::Memo;
using plat::ui::Object;

namespace {

// The second cast turns away a Memo that the first would let through; a null sender gives null as
// well.
Edit* EditOf(Object* sender) {
  auto* e = dynamic_cast<Edit*>(sender);
  return e && !dynamic_cast<Memo*>(sender) ? e : nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char kBack = 8;

// The key as the decimal filter lets it through (0 when refused).
char DecimalKey(const Edit& e, char key) {
  if (IsDigit(key) || key == kBack) return key;
  if (key == '-') return e.SelStart() == 0 ? key : 0;
  if (key == '.' || key == ',') {
    const std::string& t = e.Text();
    for (std::size_t i = 0; i < t.size(); ++i) {
      // A point inside the selection does not count, because the key will replace it: in "12.5"
      // with only the point selected, a new one may be typed.
      bool selected = static_cast<int>(i) >= e.SelStart() && static_cast<int>(i) < e.SelStart() + e.SelLength();
      if (t[i] == '.' && !selected) return 0;
    }
    return '.';
  }
  return 0;
}

}  // namespace

void KeyPressDigits(Object* sender, char& key) {
  if (!EditOf(sender)) return;
  if (!IsDigit(key) && key != kBack) key = 0;
}

void KeyPressInteger(Object* sender, char& key) {
  Edit* e = EditOf(sender);
  if (!e) return;
  if (IsDigit(key) || key == kBack) return;
  if (key == '-' && e->SelStart() == 0) return;
  key = 0;
}

void KeyPressDecimal(Object* sender, char& key) {
  if (Edit* e = EditOf(sender)) key = DecimalKey(*e, key);
}

void KeyPressMoney(Object* sender, char& key) {
  Edit* e = EditOf(sender);
  if (!e) return;
  key = DecimalKey(*e, key);
  if (!IsDigit(key)) return;
  const std::string& t = e->Text();
  std::size_t point = t.find('.');
  // With a selection the digit replaces something, so the limit is not applied.
  if (point == std::string::npos || e->SelLength() != 0) return;
  // In "12.34" the point is at 2 and two digits follow. A digit is refused with the caret at 3 or
  // later but still goes in at 2, before the point.
  if (e->SelStart() > static_cast<int>(point) && t.size() - point - 1 >= 2) key = 0;
}

void KeyPressKPP(Object* sender, char& key) {
  Edit* e = EditOf(sender);
  // Backspace leaves before the length test, or a box holding nine characters could not be
  // shortened with it.
  if (!e || key == kBack) return;
  if (static_cast<int>(e->Text().size()) - e->SelLength() >= 9) {
    key = 0;
    return;
  }
  if (IsDigit(key)) return;
  bool hex = (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
  if (hex && (e->SelStart() == 4 || e->SelStart() == 5)) return;
  key = 0;
}

void EditIntegerNormalize(Object* sender) {
  if (Edit* e = EditOf(sender)) e->SetText(IntToText(TextToInt(e->Text())));
}

void EditDecimal2Normalize(Object* sender) {
  if (Edit* e = EditOf(sender)) e->SetText(NumToText(2, TextToNum(e->Text())));
}

void DateEditKeyPress(Object* sender, char& key) {
  if (Edit* e = EditOf(sender)) key = DateEditKeyFilter(e->Text(), e->SelStart(), e->SelLength(), key);
}

const std::string_view kDateInfoNone = "ДД.ММ.ГГГГ"_cp;

std::string WeekdayInfo(std::string_view text) { return DateWeekDayName(StrTrim(text), kDateInfoNone); }

void DateEditBind(Edit* edit, plat::ui::Label* label) {
  edit->OnKeyPress = DateEditKeyPress;
  // The lambda keeps both bare pointers, so the label must live as long as the edit can change.
  // Its caption stays as it was until the first change.
  edit->OnChange = [edit, label](Object*) { label->SetCaption(WeekdayInfo(edit->Text())); };
}
