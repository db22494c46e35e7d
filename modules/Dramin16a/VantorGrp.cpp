#include "modules/Dramin16a/VantorGrp.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Dramin16a/VantorPictures.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

std::string GroupNameProblem(TVantorUse& use, std::string& name, const std::string& ownKey) {
  name = StrTrim(name);
  const std::string noun = use.Noun(vantor::kKindGroup, 1);
  if (name.empty())
    return std::string("\rНе указано наименование "_cp) + noun + "!\r" + "\r" +
           std::string("Наименование должно быть указано обязательно."_cp) + "\r";
  std::string key;
  if (use.FieldOfFieldDef(vantor::kKindGroup, vantor::kGroupName, name, "", key) && key != ownKey)
    return "\r" + use.NounCapital(vantor::kKindGroup, 0) + std::string(" с наименованием"_cp) + "\r" + "\"" + name +
           "\"" + std::string("\rуже существует!\r"_cp) + std::string("\rИзмените наименование "_cp) + noun + "." +
           "\r";
  return {};
}

TFormVantorGrp::TFormVantorGrp(ui::Component* owner) : TFormVantorRob(owner) {
  SetName("FormVantorGrp");
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(520, 240);
  SetConstraints({.minWidth = 400, .minHeight = 240});

  auto panel = [&](const char* name, ui::Align align, std::string_view hint) {
    auto* p = new ui::Panel(this);
    p->SetName(name);
    p->SetParent(this);
    p->SetAlign(align);
    p->SetHint(hint);
    return p;
  };
  PanelDown = panel("PanelDown", ui::Align::Bottom, "Кнопки завершения"_cp);
  PanelDown->SetHeight(33);
  VantorSaveCancel(this, PanelDown, BitBtnOK, BitBtnCancel);
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  VantorButtonsRight(PanelDown, BitBtnOK, BitBtnCancel);

  PanelMain = panel("PanelMain", ui::Align::Top, "Основная информация о группе"_cp);
  PanelMain->SetHeight(56);
  LabelName = new ui::Label(this);
  LabelName->SetName("LabelName");
  LabelName->SetParent(PanelMain);
  LabelName->SetBounds(8, 6, 200, 13);
  LabelName->SetCaption("&1. Наименование"_cp);
  EditName = new ui::Edit(this);
  EditName->SetName("EditName");
  EditName->SetParent(PanelMain);
  EditName->SetBounds(8, 24, PanelMain->ClientWidth() - 12, 21);
  EditName->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditName->SetHint("Наименование группы"_cp);
  LabelName->FocusControl = EditName;
  EditCounter = new ui::Edit(this);
  EditCounter->SetName("EditCounter");
  EditCounter->SetParent(PanelMain);
  EditCounter->SetBounds(8, 24, 40, 21);
  EditCounter->SetVisible(false);
  EditCounter->SetEnabled(false);

  PanelGroup = panel("PanelGroup", ui::Align::Client, "Список старших групп, в состав которых входит данная группа"_cp);
  auto image = [&](const char* name) {
    auto* i = new ui::Image(this);
    i->SetName(name);
    i->SetParent(PanelGroup);
    i->SetVisible(false);
    i->SetPicture(vantor::Picture(name));
    return i;
  };
  ImageNormal = image("ImageNormal");
  Image09 = image("Image09");
  Image90 = image("Image90");
  ImageAdd = image("ImageAdd");
  ImageDel = image("ImageDel");

  GrpPanel = std::make_unique<TGrpPanel>(PanelGroup);
  GrpPanel->CardKind = vantor::kKindCard;
  GrpPanel->GroupKind = vantor::kKindGroup;
  GrpPanel->NameField = std::string(vantor::kGroupName);
  vantor::ImagesOf(*GrpPanel->List->Images, {"Image09", "Image90", "ImageNormal"});
  GrpPanel->BitBtnAdd->SetGlyph(ImageAdd->Picture());
  GrpPanel->BitBtnDel->SetGlyph(ImageDel->Picture());

  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormVantorGrp::~TFormVantorGrp() {
  OnActivate = nullptr;
  BitBtnOK->OnClick = nullptr;
  GrpPanel.reset();
  Use = nullptr;
}

bool TFormVantorGrp::NameCheck() {
  std::string name = StrTrim(EditName->Text());
  const std::string problem = Use ? GroupNameProblem(*Use, name, RowKey) : std::string();
  EditName->SetText(name);
  if (problem.empty()) return true;
  MsgTextOK("Внимание!"_cp, problem, "Вернуться"_cp);
  SetActiveControl(EditName);
  return false;
}

void TFormVantorGrp::FormActivate() { SetActiveControl(EditName); }

void TFormVantorGrp::BitBtnOKClick() {
  if (NameCheck()) SetModalResult(ui::mrOk);
}
