#include "modules/Brenik/RefForms.h"

#include <vector>

#include "platform/codepage.h"

namespace brenik {

namespace ui = plat::ui;

namespace {

constexpr int kEsc = 27;

const std::vector<std::string_view>& GroupA() {
  static const std::vector<std::string_view> a = {"За весь период нетрудоспособности до восстановления"_cp,
                                                  "трудоспособности или установления инвалидности"_cp,
                                                  "с ограничением способности к трудовой деятельности"_cp};
  return a;
}

const std::vector<std::string_view>& GroupB() {
  static const std::vector<std::string_view> b = {
      "РАЗМЕР ПОСОБИЯ В СЛУЧАЕ УХОДА ЗА БОЛЬНЫМ РЕБЕНКОМ"_cp,
      "При амбулаторном лечении:"_cp,
      "     за первые 10 календарных дней - в зависимости от продолжительности"_cp,
      "     страхового стажа, последующие дни-50% среднего зароботка"_cp,
      "При стационарном лечении:"_cp,
      "     за весь период- в зависимости от продолжительности страхового стажа"_cp};
  return b;
}

constexpr std::string_view kLineC = "в календарном году по всем случаям ухода за этим ребенком"_cp;

// The window's own look: a plain dialog in the 8-point font, Esc closes it.
void Plain(ui::Form& f, std::string_view name, std::string_view caption, int width, int height) {
  DialogLook(f, name, caption, width, height);
  f.KeyPreview = true;
  f.OnKeyPress = [&f](ui::Object*, char& key) {
    if (key == kEsc) f.Close();
  };
}

ui::Label* LineAt(ui::Form& f, ui::WinControl* parent, int n, int top) {
  auto* l = new ui::Label(&f);
  l->SetName("Label" + std::to_string(n));
  l->SetParent(parent);
  l->SetBounds(8, top, parent->ClientWidth() - 16, 13);
  l->SetCaption(" ");
  return l;
}

}  // namespace

void DialogLook(ui::Form& f, std::string_view name, std::string_view caption, int width, int height) {
  f.SetName(std::string(name));
  f.SetCaption(std::string(caption));
  f.SetBorderStyle(ui::BorderStyle::Dialog);
  f.Position = ui::FormPosition::ScreenCenter;
  ui::Font font = f.GetFont();
  font.name = "MS Sans Serif";
  font.size = 8;
  font.height = 0;
  f.SetFont(font);
  f.SetClientSize(width, height);
}

// The middle three lines every build shows alike.
constexpr std::string_view kSpRaz2 = "До 5 лет страхового стажа-------------------------- 60% среднего заработка"_cp;
constexpr std::string_view kSpRaz3 = "От 5 лет до 8 лет страхового стажа------------ 80% среднего заработка"_cp;
constexpr std::string_view kSpRaz4 = "Более 8 лет страхового стажа--------------------- 100% среднего заработка"_cp;

const std::array<std::string_view, kSpRazLines>& SpRazLines() {
  static const std::array<std::string_view, kSpRazLines> lines = {
      "Менее 6 месяцев страхового стажа ---------  не более 1 МРОТ за полный календарный месяц"_cp, kSpRaz2, kSpRaz3,
      kSpRaz4, "При заболевании в течение 30 дней после увольнения----- 60% среднего заработка"_cp};
  return lines;
}

const std::array<std::string_view, kSpRazLines>& SpRazLinesTwelveMonths() {
  static const std::array<std::string_view, kSpRazLines> lines = {
      "Менее 6 месяцев страхового стажа ---------  не более 1 МРОТ за поный календарный месяц"_cp, kSpRaz2, kSpRaz3,
      kSpRaz4, "При заболевании в течение 30 дней после увольнения----- 60% среднего зароботка"_cp};
  return lines;
}

int SprDayNumber(int reason) {
  // general illness, care (its 10-day split), general illness, childbirth
  constexpr int kNumbers[] = {0, 1, 5, 6};
  return reason >= 0 && reason < 4 ? kNumbers[reason] : -1;
}

std::array<std::string, kSprDayLines> SprDayLines(int number) {
  std::vector<std::string_view> named;
  auto add = [&](const std::vector<std::string_view>& group) { named.insert(named.end(), group.begin(), group.end()); };
  switch (number) {
    case 0:
    case 5: add(GroupA()); break;
    case 1:
      add({"Не более 60 календарных дней; в исключительных случаях-90 календарных дней"_cp, kLineC});
      add(GroupB());
      break;
    case 2:
      add({"До 15 календарных дней по каждому случаю, но не более 45 календарных дней"_cp, kLineC});
      add(GroupB());
      break;
    case 3:
      add({"Не более 7 календарных дней по каждому случаю, но не более 30 календарных дней"_cp,
           "в календарном году"_cp});
      break;
    case 4:
      add({"Не более 120 календарных дней по"_cp, kLineC});
      add(GroupB());
      break;
    case 6:
      add({"Суммарно за весь период отпуска по беременности и родам продолжительностью"_cp,
           "70( при многплодной беременности 84) календарных дней до родов и 70"_cp,
           "(при осложненных родах-86, при рождении 2 или более детей-110) календарных"_cp, "дней после родов"_cp});
      break;
    case 7:
      add({"На весь период карантина"_cp, ""});
      add(GroupB());
      break;
    default: {
      std::array<std::string, kSprDayLines> blank;
      blank.fill(" ");
      return blank;
    }
  }
  std::array<std::string, kSprDayLines> lines{};
  for (std::size_t i = 0; i < named.size() && i < lines.size(); ++i) lines[i] = std::string(named[i]);
  return lines;
}

TFormSp_Raz::TFormSp_Raz(ui::Component* owner, int height, const std::array<std::string_view, kSpRazLines>* lines)
    : Form(owner) {
  const auto& texts = lines ? *lines : SpRazLines();
  Plain(*this, "FormSp_Raz", "Размер пособия по временной нетрудоспособности"_cp, 508, height);
  Panel1 = new ui::Panel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetAlign(ui::Align::Client);
  Panel1->SetCaption("");
  const int step = (height - 16) / kSpRazLines;
  for (int i = 0; i < kSpRazLines; ++i) {
    Labels[std::size_t(i)] = LineAt(*this, Panel1, i + 1, 8 + i * step);
    Labels[std::size_t(i)]->SetCaption(std::string(texts[std::size_t(i)]));
  }
}

TFormSpr_Day::TFormSpr_Day(ui::Component* owner) : Form(owner) {
  Plain(*this, "FormSpr_Day", "Продолжительность выплаты пособия по временной нетрудоспособности."_cp, 530, 178);
  for (int i = 0; i < kSprDayLines; ++i) Labels[std::size_t(i)] = LineAt(*this, this, i + 1, 8 + i * 20);
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

void TFormSpr_Day::FormActivate() {
  const auto lines = SprDayLines(Reason);
  for (int i = 0; i < kSprDayLines; ++i) Labels[std::size_t(i)]->SetCaption(lines[std::size_t(i)]);
}

}  // namespace brenik
