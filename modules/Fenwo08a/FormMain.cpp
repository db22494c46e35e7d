#include "modules/Fenwo08a/FormMain.h"

#include <memory>

#include "library/base/QzFile.h"
#include "library/records/QzBase.h"
#include "modules/Fenwo08a/CardForm.h"
#include "modules/Fenwo08a/FormMVIni.h"
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/Fenwo08a/MainRob.h"
#include "modules/Karsen/LinkedView.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace fenwo {

namespace ui = plat::ui;

namespace {

class TLoanList : public karsen::linked::TMainView {
 public:
  explicit TLoanList(ui::Panel* panel, TFenwoItem& clone)
      : karsen::linked::TMainView(
            panel, [&clone] { return new TFormMainCard(nullptr, clone.Context()); }, std::make_unique<TMainRob>()) {}

  void ColumnsDefine() override {
    using mainwindow::SortedColumn;
    std::vector<TQzColLiItem> columns = {
        SortedColumn("Таб.номер"_cp, kColWidthChars, 10, {}, QzColLiValue::Text, kColAlignRight),
        SortedColumn("Фамилия И О"_cp, kColWidthShare, 60, {}, QzColLiValue::Plain, kColAlignLeft)};
    columns[0].SortMode = QzColLiSort::Cycle;
    columns[0].FillChar = '0';
    ColumnsSet(std::move(columns));
  }

  void FillRecord(TQzBase& record) override {
    RowFill(record, {record.FieldGet(kTabNumber, ""), record.FieldGet(kName, "")});
  }
};

mainwindow::TWindowLook ListLook() {
  mainwindow::TWindowLook look = mainwindow::OpenerLook("Выбрать карточку"_cp, "Закрыть список"_cp);
  look.Rules.WindowGate = true;
  look.Rules.HideDisabled = true;
  look.Rules.Esc = mainwindow::TKeyRule::Unsearched;
  look.Rules.Del = mainwindow::TKeyRule::Guarded;
  return look;
}

}  // namespace

TFormMain::TFormMain(TFenwoItem& clone, const TQzModule* module)
    : mainwindow::TFormMain(nullptr, ListLook()), Clone(clone), Module(module) {
  ViewSet(std::make_unique<TLoanList>(PanelMain, clone));
  Bind(clone.Clone, *clone.Use);
  const mainwindow::TServiceCommand params = ServiceCommandAdd(
      {"MenuServ", "MenuServParam", "BitBtnParam", "ToolButtonParam"}, "Параметры"_cp, "Параметры"_cp,
      [this] { MenuServParamClick(); });
  MenuServ = params.Menu;
  MenuServParam = params.Item;
  BitBtnParam = params.Button;
  ToolButtonParam = params.Tool;
  // the bottom panel: the register and "Закрыть"
  BitBtnOK->SetVisible(false);
  BitBtnRtf = RefButton(this, PanelResult, "BitBtnRtf", "&Печать"_cp, "Просмотр и печать документа"_cp, 8, 100);
  BitBtnRtf->OnClick = [this](ui::Object*) { BitBtnRtfClick(); };
  OnCommandsShown = [this] { BitBtnOK->SetVisible(false); };
  // the card computes with the settings of this load
  OnPrepared = [this] {
    if (Clone.Settings) Clone.Settings->Load();
  };
}

TFormMain::~TFormMain() = default;

bool TFormMain::ExecuteShow() { return ExecuteChooseFrom(nullptr); }

bool TFormMain::ExecuteCardShow(std::string& key) { return ExecuteChooseFrom(&key); }

void TFormMain::MenuServParamClick() {
  if (!Clone.Settings) return;
  BitBtnParam->SetEnabled(false);
  {
    TFormMVIni form(nullptr, Clone, Module, *Clone.Settings);
    form.CloneNo = Clone.Clone;
    form.SettingsEdit();
  }
  BitBtnParam->SetEnabled(true);
}

std::vector<TRegisterLoan> TFormMain::RegisterLoans(int& rows) {
  std::vector<TRegisterLoan> loans;
  rows = View->ListBox->Count();
  for (int index = 0; index < rows; ++index) {
    int kind = -1;
    std::string key;
    if (!View->ItemCodes->ItemGet(View->RowOfIndex(index), kind, key)) continue;
    TQzBase record;
    if (Clone.Use->RecordOfCode(kind, key, record)) loans.push_back(RegisterLoanOf(record));
  }
  return loans;
}

void TFormMain::BitBtnRtfClick() {
  BitBtnRtf->SetEnabled(false);
  int rows = 0;
  const std::vector<TRegisterLoan> loans = RegisterLoans(rows);
  const std::string text = RegisterText({Clone.Year, Clone.Month, Clone.Settings ? Clone.Settings->SRR : ""}, loans,
                                        rows == 0);
  QzDocumentPrint(RegisterFileName(Clone.PathData, Clone.Year, Clone.Month), PrintProgram(Clone),
                  [&](TQzFile& f) { f.WriteStr(text); });
  BitBtnRtf->SetEnabled(true);
}

}  // namespace fenwo
