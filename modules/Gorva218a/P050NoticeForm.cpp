/*
 * Edits one notification from the tax office in a dialog over a TP050NoticeEditor. Execute copies
 * Editor into the controls and runs the dialog. The fields go back through Read only when OK is
 * pressed, so cancelling without an earlier OK leaves Editor as it was. P050CheckUved then decides
 * whether the dialog may close or which field gets the focus. InfoShow keeps the two explanatory
 * texts, the full type and the weekday, in step with the fields.
 */
#include "modules/Gorva218a/P050Form.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzImg.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050FormParts.h"
#include "modules/Gorva218a/P050Remember.h"
#include "modules/common/reports/ReportControls.h"
#include "modules/common/reports/ReportEdits.h"
#include "platform/codepage.h"

using namespace p050parts;

// ---- Notification dialog

TFormStavUved::TFormStavUved(TP050NoticeEditor& editor, ui::Component* owner) : TQzFormMain(owner), Editor(editor) {
  EditorFrame(this, "FormStavUved", "Уведомление, полученное от ФНС..."_cp, 520, 240, 520, 240, BitBtnOK, BitBtnCancel);
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  auto* type = NewLabel(this, main, "LabelType", "Тип уведомления"_cp, 8, 11, 136);
  ComboBox1 = NewCombo(this, main, "ComboBox1", 150, 8, 354,
                       {std::string("1 - О праве на имущественный налоговый вычет"_cp),
                        std::string("2 - О праве на социальный налоговый вычет"_cp),
                        std::string("3 - О праве на уменьшение налога на фиксированные авансовые платежи"_cp)});
  ComboBox1->SetColor(kComboColour);
  type->FocusControl = ComboBox1;
  // The rows lie kRow apart: with 28 they start at 36, 64 and 92, and the memo follows at 118.
  EditFNS = Row(this, main, "EditFNS", "Код ИФНС"_cp, 8 + kRow, 150, 80);
  EditNum = Row(this, main, "EditNum", "Номер уведомления"_cp, 8 + 2 * kRow, 150, 200);
  EditDate = Row(this, main, "EditDate", "Дата уведомления"_cp, 8 + 3 * kRow, 150, 90);
  LabelDateInfo = NewLabel(this, main, "LabelDateInfo", "___", 248, 8 + 3 * kRow + 3, 200);
  Memo1 = ReadOnly(New<ui::Memo>(this, main, "Memo1", "", 8, 6 + 4 * kRow, 496, 36));
  Upper({EditFNS, EditNum, EditDate});
  EditFNS->OnKeyPress = KeyPressDigits;
  DateEditBind(EditDate, LabelDateInfo);
  EditDate->OnExit = [this](ui::Object*) { EditDate->SetText(StrTrim(EditDate->Text())); };
  ComboBox1->OnChange = [this](ui::Object*) { InfoShow(); };
  ComboBox1->OnEnter = [this](ui::Object*) { InfoShow(); };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(
        *this, BitBtnOK,
        [this] {
          Read();
          InfoShow();
          TP050NoticeFocus focus = TP050NoticeFocus::None;
          const bool ok = P050CheckUved(Editor, focus);
          // The position in this array is the value of TP050NoticeFocus, so both must keep the
          // same order; the empty name stands for None.
          const char* names[] = {"", "ComboBox1", "EditFNS", "EditNum", "EditDate"};
          if (!ok) FocusOn(*this, {names[int(focus)]});
          return ok;
        },
        "");
  };
}

void TFormStavUved::InfoShow() {
  const std::string item = ComboBox1->ItemIndex() >= 0 ? ComboBox1->Text() : std::string();
  // Only the first dash separates the number from the text: "1 - О праве..." leaves "О праве..."
  // after trimming. With nothing selected the item is empty, no dash is found and the memo is
  // cleared.
  const std::size_t dash = item.find('-');
  Memo1->SetText(dash == std::string::npos ? std::string() : StrTrim(item.substr(dash + 1)));
  LabelDateInfo->SetCaption(WeekdayInfo(EditDate->Text()));
}

bool TFormStavUved::Execute() {
  ComboBox1->SetItemIndex(Editor.TypeItem);
  EditFNS->SetText(Editor.Fns);
  EditNum->SetText(Editor.Num);
  EditDate->SetText(Editor.Date);
  // Called after the fields are filled, because it reads the type and the date from the controls
  // and not from Editor.
  InfoShow();
  return EditorShow(*this, "ComboBox1");
}

void TFormStavUved::Read() {
  // With no type selected the index is -1 and is passed on as it is; the texts are trimmed, so the
  // check sees no outer spaces.
  Editor.TypeItem = ComboBox1->ItemIndex();
  Editor.Fns = StrTrim(EditFNS->Text());
  Editor.Num = StrTrim(EditNum->Text());
  Editor.Date = StrTrim(EditDate->Text());
}
