#include "modules/Fenwo08a/FormMVIni.h"

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefControls.h"
#include "modules/common/RowLists.h"
#include "platform/codepage.h"

namespace fenwo {

namespace ui = plat::ui;

namespace {

// The code and name edits of each code button.
constexpr std::array<std::pair<TMVIniIndex, TMVIniIndex>, 4> kButtonEdits = {
    {{kIniKU, kIniNU}, {kIniNDFL, kIniNN}, {kIniMV, kIniNMV}, {kIniUMV, kIniNUMV}}};

}  // namespace

void TSettingsModel::Load() {
  settings_.Load();
  for (std::size_t i = 0; i < kMVIniFields.size(); ++i) Texts[i] = StrTrim(settings_.*kMVIniFields[i].Value);
}

bool TSettingsModel::Save() {
  for (std::size_t i = 0; i < kMVIniFields.size(); ++i) settings_.*kMVIniFields[i].Value = StrTrim(Texts[i]);
  return settings_.Save();
}

int TSettingsModel::ValuesCheck() const {
  for (const TMVIniCheck& check : kMVIniChecks)
    // a blank alone would pass and be saved as no code
    if (StrTrim(Texts[check.Field]).empty()) {
      MVIniRefuse(check);
      return check.Button;
    }
  return 0;
}

bool TSettingsModel::CodePick(int button) {
  if (button < 1 || button > 4) return false;
  const TMVIniIndex codeAt = kButtonEdits[std::size_t(button - 1)].first;
  const TMVIniIndex nameAt = kButtonEdits[std::size_t(button - 1)].second;
  const TQzHeadVarItem& c = clone_;
  return QzUsedOnceOlder<TDllTessar10a>(c, module_ ? &module_->AppIcon : nullptr, [&](TDllTessar10a& d) {
    std::string code = Texts[codeAt];
    if (!d.ExecuteNU(code)) return false;
    Texts[codeAt] = code;
    Texts[nameAt] = d.FindNameOfNU(code, "");
    if (button == 3) {
      std::string income, discount, join, limit, tax = Texts[kIniNal];
      if (d.FindDataset1OfNU(code, income, discount, join, limit, tax)) Texts[kIniNal] = tax;
    }
    return true;
  });
}

TFormMVIni::TFormMVIni(ui::Component* owner, const TQzHeadVarItem& clone, const TQzModule* module, TMVIniUse& settings)
    : TQzFormMain(owner), Model(clone, module, settings) {
  SetName("FormMVIni");
  SetCaption("Параметры"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(535, 274);
  SetConstraints({.minWidth = 480, .minHeight = 197});
  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);

  constexpr int kMargin = 8, kButtonWidth = 250, kCodeWidth = 60;
  int top = kMargin;
  LabelHead = RefLabelAt(this, PanelMain, "LabelHead", "Настройка параметров для работы с данными зарплаты"_cp, kMargin,
                         top, 519);
  top += 26;
  static constexpr std::string_view kCaptions[4] = {"&Удержание возврата сумм по займу"_cp,
                                                    "Удержание Н&ДФЛ по займу"_cp, "&Начисление материальной выгоды"_cp,
                                                    "Удержание возврата материальной выгоды"_cp};
  const int codeLeft = kMargin + kButtonWidth + 4, nameLeft = codeLeft + kCodeWidth + 4;
  const int nameWidth = 535 - nameLeft - kMargin;
  for (int b = 0; b < 4; ++b) {
    const auto [codeAt, nameAt] = kButtonEdits[std::size_t(b)];
    Buttons[std::size_t(b)] = RefButtonAt(this, PanelMain, "Button" + std::to_string(b + 1), kCaptions[b], kMargin, top,
                                          kButtonWidth);
    Buttons[std::size_t(b)]->OnClick = [this, b](ui::Object*) { ButtonClick(b + 1); };
    Edits[codeAt] = RefEditAt(this, PanelMain, kMVIniFields[codeAt].Edit, codeLeft, top, kCodeWidth);
    Edits[nameAt] = RefEditAt(this, PanelMain, kMVIniFields[nameAt].Edit, nameLeft, top, nameWidth);
    Edits[nameAt]->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    top += 28;
  }
  top += 6;
  // "Мат.выгода исчисляется из" 2 "/" 3 "действующей ставки рефинансирования" 12 "%"
  int left = kMargin;
  auto text = [&](std::string_view name, std::string_view caption, int width) {
    RefLabelAt(this, PanelMain, name, caption, left, top, width);
    left += width + 4;
  };
  auto edit = [&](TMVIniIndex at, int width, bool readOnly = false) {
    Edits[at] = RefEditAt(this, PanelMain, kMVIniFields[at].Edit, left, top, width, readOnly);
    left += width + 4;
  };
  text("Label1", "Мат.выгода исчисляется из"_cp, 150);
  edit(kIniSec, 24);
  text("Label2", "/", 6);
  edit(kIniDec, 24);
  text("Label3", "действующей ставки рефинансирования"_cp, 240);
  edit(kIniSRR, 40);
  text("Label4", "%", 12);
  top += 28;
  left = kMargin;
  text("Label5", "Ставка налога НДФЛ"_cp, 150);
  edit(kIniNal, 50, true);
  text("Label6", "%", 12);
}

TFormMVIni::~TFormMVIni() = default;

bool TFormMVIni::SettingsEdit() {
  Model.Load();
  FromModel();
  if (ShowModal() != ui::mrOk) return false;
  ToModel();
  return Model.Save();
}

bool TFormMVIni::ValuesCheck() {
  ToModel();
  const int focus = Model.ValuesCheck();
  if (focus == 0) return true;
  ui::Button* button = Buttons[std::size_t(focus - 1)];
  if (button->CanFocus()) button->SetFocus();
  return false;
}

void TFormMVIni::BitBtnOKClick() {
  if (ValuesCheck()) SetModalResult(ui::mrOk);
}

void TFormMVIni::ButtonClick(int button) {
  ToModel();
  Model.CodePick(button);
  FromModel();
}

void TFormMVIni::FromModel() {
  for (std::size_t i = 0; i < Edits.size(); ++i) Edits[i]->SetText(Model.Texts[i]);
}

void TFormMVIni::ToModel() {
  for (std::size_t i = 0; i < Edits.size(); ++i) Model.Texts[i] = Edits[i]->Text();
}

}  // namespace fenwo
