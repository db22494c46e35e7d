#include "library/dialogs/QzEvent.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

using Filter = void (*)(ui::Object*, char&);

struct Case {
  const char* name;
  Filter filter;
  const char* text;
  int selStart, selLength;
  char key;
  char expected;
};

class KeyFilters : public ::testing::Test {
 protected:
  KeyFilters() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  char Run(Filter f, const char* text, int selStart, int selLength, char key) {
    edit->SetText(text);
    edit->Select(selStart, selLength);
    f(edit, key);
    return key;
  }
  ui::HeadlessScope ui_;
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::Edit* edit = [this] {
    auto* e = new ui::Edit(form.get());
    e->SetParent(form.get());
    return e;
  }();
};

TEST_F(KeyFilters, PassOrRefuseByCaretAndSelection) {
  const Case cases[] = {
      {"digits pass", KeyPressDigits, "12", 2, 0, '3', '3'},
      {"digits: backspace", KeyPressDigits, "12", 2, 0, 8, 8},
      {"digits: minus refused", KeyPressDigits, "", 0, 0, '-', 0},
      {"digits: letter refused", KeyPressDigits, "", 0, 0, 'a', 0},
      {"integer: minus at start", KeyPressInteger, "12", 0, 0, '-', '-'},
      {"integer: minus later", KeyPressInteger, "12", 1, 0, '-', 0},
      {"integer: point refused", KeyPressInteger, "12", 2, 0, '.', 0},
      {"decimal: comma becomes point", KeyPressDecimal, "1", 1, 0, ',', '.'},
      {"decimal: second point refused", KeyPressDecimal, "1.5", 3, 0, '.', 0},
      {"decimal: point selected accepts comma", KeyPressDecimal, "1.5", 1, 1, ',', '.'},
      {"decimal: minus at start", KeyPressDecimal, "5", 0, 0, '-', '-'},
      {"decimal: letter refused", KeyPressDecimal, "5", 1, 0, 'x', 0},
      {"money: third decimal refused", KeyPressMoney, "12.34", 5, 0, '5', 0},
      {"money: before the point accepted", KeyPressMoney, "12.34", 2, 0, '5', '5'},
      {"money: one decimal so far", KeyPressMoney, "12.3", 4, 0, '5', '5'},
      {"money: decimals selected", KeyPressMoney, "12.34", 4, 1, '5', '5'},
      {"money: comma becomes point", KeyPressMoney, "12", 2, 0, ',', '.'},
      {"money: backspace after decimals", KeyPressMoney, "12.34", 5, 0, 8, 8},
      {"kpp: digit", KeyPressKPP, "1234", 4, 0, '5', '5'},
      {"kpp: letter as 5th", KeyPressKPP, "1234", 4, 0, 'a', 'a'},
      {"kpp: letter as 6th", KeyPressKPP, "1234A", 5, 0, 'F', 'F'},
      {"kpp: letter as 4th refused", KeyPressKPP, "123", 3, 0, 'A', 0},
      {"kpp: G refused", KeyPressKPP, "1234", 4, 0, 'G', 0},
      {"kpp: full", KeyPressKPP, "123456789", 9, 0, '1', 0},
      {"kpp: full but selection", KeyPressKPP, "123456789", 0, 1, '1', '1'},
      {"kpp: backspace when full", KeyPressKPP, "123456789", 9, 0, 8, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.filter, c.text, c.selStart, c.selLength, c.key), c.expected) << c.name;
}

TEST_F(KeyFilters, OtherSendersAreLeftAlone) {
  ui::Memo memo(form.get());
  ui::Button button(form.get());
  for (ui::Object* s : std::initializer_list<ui::Object*>{&memo, &button, nullptr}) {
    for (Filter f : {KeyPressDigits, KeyPressInteger, KeyPressDecimal, KeyPressMoney, KeyPressKPP, DateEditKeyPress}) {
      char k = 'x';
      f(s, k);
      EXPECT_EQ(k, 'x');
    }
  }
}

TEST_F(KeyFilters, TypingThroughTheFilterOfAnEdit) {
  edit->OnKeyPress = KeyPressMoney;
  form->Show();
  ui::Type(edit, "12,345");
  EXPECT_EQ(edit->Text(), "12.34");
  edit->SetSelStart(0);
  ui::Type(edit, "-");
  EXPECT_EQ(edit->Text(), "-12.34");
}

TEST_F(KeyFilters, DateFilterIsWiredToTheEdit) {
  edit->OnKeyPress = DateEditKeyPress;
  form->Show();
  ui::Type(edit, "31");
  ui::Type(edit, "1");  // a digit right after the day is dropped
  ui::Type(edit, ",");  // the separator arrives as "."
  EXPECT_EQ(edit->Text(), "31.");
}

TEST_F(KeyFilters, NormalisersRewriteTheTextOnExit) {
  edit->SetText("3");
  EditDecimal2Normalize(edit);
  EXPECT_EQ(edit->Text(), "3.00");
  edit->SetText("0042abc");
  EditIntegerNormalize(edit);
  EXPECT_EQ(edit->Text(), "42");
  auto* other = new ui::Edit(form.get());
  other->SetParent(form.get());
  edit->OnExit = EditDecimal2Normalize;
  form->Show();
  edit->SetText("");
  ui::Focus(edit);
  ui::Type(edit, "7.5");
  ui::Focus(other);
  EXPECT_EQ(edit->Text(), "7.50");
}

}  // namespace

TEST(DateLabel, TheWeekdayOfADate) {
  struct Case {
    const char* text;
    std::string_view info;
  } cases[] = {
      {"15.03.2010", "Понедельник"_cp},
      {" 29/02/2016 ", "Понедельник"_cp},
      {"29.02.2017", "ДД.ММ.ГГГГ"_cp},
      {"1.3.2010", "ДД.ММ.ГГГГ"_cp},
      {"", "ДД.ММ.ГГГГ"_cp},
      {"15.13.2010", "ДД.ММ.ГГГГ"_cp},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekdayInfo(c.text), c.info) << c.text;
}

TEST(DateLabel, TheBoundLabelFollowsItsEdit) {
  ui::HeadlessScope scope;
  ui::Form form;
  auto* edit = new ui::Edit(&form);
  edit->SetParent(&form);
  auto* label = new ui::Label(&form);
  label->SetParent(&form);
  DateEditBind(edit, label);
  form.Show();
  ui::Type(edit, "15032010");  // the filter keeps the points out of place
  EXPECT_EQ(label->Caption(), std::string(kDateInfoNone));
  edit->SetText("15.03.2010");
  EXPECT_EQ(label->Caption(), std::string("Понедельник"_cp));
}
