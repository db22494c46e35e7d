// The two reference windows on the headless driver: the percentage lines,
// the duration lines of every text number against the table (groups, line
// C, the five-blank indents, a number without a text), and Esc closing
// either window while other keys do nothing.
#include <gtest/gtest.h>

#include <functional>

#include "modules/Brenik/RefForms.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

// Show registers the action as the answer to a form's name and then opens the form, so the checks
// run while the window is up. The driver's own failures and answers left over also fail the test.
class RefForms : public ::testing::Test {
 protected:
  RefForms() {
    // Without this hook a complaint of the driver would not count as a failure of the running
    // test.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // An answer still unused means its window never opened, so the checks inside it never ran.
  ~RefForms() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }
  int Show(ui::Form& f, const std::function<void()>& act) {
    // The answer has to be in place before ShowModal, which returns only once the window is
    // closed. The action is captured by reference, which holds because Show outlives the call.
    ui_->Answer(f.Name(), [&](ui::Form&) { act(); });
    return f.ShowModal();
  }
  ui::HeadlessScope ui_;
};

const std::vector<std::string> kA = {S("За весь период нетрудоспособности до восстановления"_cp),
                                     S("трудоспособности или установления инвалидности"_cp),
                                     S("с ограничением способности к трудовой деятельности"_cp)};
// Six lines, so with two lines before them they fill the eight labels exactly.
const std::vector<std::string> kB = {S("РАЗМЕР ПОСОБИЯ В СЛУЧАЕ УХОДА ЗА БОЛЬНЫМ РЕБЕНКОМ"_cp),
                                     S("При амбулаторном лечении:"_cp),
                                     S("     за первые 10 календарных дней - в зависимости от продолжительности"_cp),
                                     S("     страхового стажа, последующие дни-50% среднего зароботка"_cp),
                                     S("При стационарном лечении:"_cp),
                                     S("     за весь период- в зависимости от продолжительности страхового стажа"_cp)};
const std::string kC = S("в календарном году по всем случаям ухода за этим ребенком"_cp);

// Joins the parts and pads with empty strings to eight lines: kA alone gives three texts and five
// empty ones.
std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  out.resize(8);
  return out;
}

TEST_F(RefForms, TheDurationsByTextNumber) {
  // A single blank, not an empty string: a number without a text leaves the captions as they were
  // before showing, while a known number empties the lines it does not use.
  const std::vector<std::string> blank(8, " ");
  struct Case {
    int number;
    std::vector<std::string> lines;
  } cases[] = {
      {-1, blank},
      {0, Lines({kA})},
      {1, Lines({{S("Не более 60 календарных дней; в исключительных случаях-90 календарных дней"_cp), kC}, kB})},
      {2, Lines({{S("До 15 календарных дней по каждому случаю, но не более 45 календарных дней"_cp), kC}, kB})},
      {3, Lines({{S("Не более 7 календарных дней по каждому случаю, но не более 30 календарных дней"_cp),
                  S("в календарном году"_cp)}})},
      {4, Lines({{S("Не более 120 календарных дней по"_cp), kC}, kB})},
      {5, Lines({kA})},
      {6, Lines({{S("Суммарно за весь период отпуска по беременности и родам продолжительностью"_cp),
                  S("70( при многплодной беременности 84) календарных дней до родов и 70"_cp),
                  S("(при осложненных родах-86, при рождении 2 или более детей-110) календарных"_cp),
                  S("дней после родов"_cp)}})},
      {7, Lines({{S("На весь период карантина"_cp), ""}, kB})},
      {8, blank},
  };
  // Numbers -1 and 8 lie just outside the known range 0 to 7. In number 7 an empty second line
  // stands where others have kC, so kB still begins at the third label.
  for (const Case& c : cases) {
    brenik::TFormSpr_Day f;
    // Set before the window is shown, since the labels are filled only then.
    f.Reason = c.number;
    EXPECT_EQ(f.ClientWidth(), 530);
    EXPECT_EQ(f.ClientHeight(), 178);
    for (auto* l : f.Labels) EXPECT_EQ(l->Caption(), " ");  // until the window fills them
    Show(f, [&] {
      for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(f.Labels[i]->Caption(), c.lines[i]) << c.number << " line " << i + 1;
      ui::PressEsc();
    });
    EXPECT_FALSE(f.Visible());
  }
}

TEST_F(RefForms, ThePercentagesAndEsc) {
  brenik::TFormSp_Raz f;
  EXPECT_EQ(f.ClientWidth(), 508);
  EXPECT_EQ(f.ClientHeight(), 142);
  EXPECT_EQ(f.Caption(), S("Размер пособия по временной нетрудоспособности"_cp));
  // Labels count from zero, so this is the second line of the window.
  EXPECT_EQ(f.Labels[1]->Caption(), S("До 5 лет страхового стажа-------------------------- 60% среднего заработка"_cp));
  EXPECT_EQ(f.Labels[4]->Caption(),
            S("При заболевании в течение 30 дней после увольнения----- 60% среднего заработка"_cp));
  // Enter and a typed letter come first and must leave the window open; Esc then closes it and
  // lets Show return.
  Show(f, [&] {
    ui::Press(nullptr, ui::key::Return);
    ui::Type(f.Panel1, "a");
    EXPECT_TRUE(f.Visible());
    ui::PressEsc();
  });
  EXPECT_FALSE(f.Visible());
  // The second constructor argument replaces the usual client height of 142.
  brenik::TFormSp_Raz lower(nullptr, 132);
  EXPECT_EQ(lower.ClientHeight(), 132);
}

}  // namespace
