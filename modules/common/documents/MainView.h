#pragma once
// The list of a month's sick-leave sheets (the vacation builds' list too),
// on the card-file window's list: the state picture, "Таб.номер" (sorted
// ascending at first), "Фамилия И О", "С какого" and a closing column; a
// row per record keyed by К; the card the build makes for each add or edit.
// Deleting a sheet is guarded where the build says so: refused, with its
// message, while the sheet's period is in the personnel file (КАД) or its
// allowance in the employee card (ФПН); the builds without the guard delete
// at once. A build with other columns, another choose permission or its own
// delete derives from it.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "modules/common/mainwindow/MainView.h"
#include "platform/codepage.h"

namespace brenik {

// The guarded delete's two refusals, in the order they are tested.
struct TDeleteGuard {
  bool On = true;
  std::string_view Period =
      "\rПериод больничного записан\rв стаж программы \"Драмин\"!\r\rЧтобы удалить расчет больничного, нужно:\r"_cp
      "- открыть расчет больничного (кнопка \"Исправить\");\r- нажать кнопку \"Удалить из Драмина\";\r"_cp
      "- сохранить расчет (кнопка \"Сохранить\").\r"_cp;
  std::string_view Allowance =
      "\rПроизведена запись\rв постоянные начисления!\r\rЧтобы удалить расчет больничного, нужно:\r"_cp
      "- открыть расчет больничного (кнопка \"Исправить\");\r"_cp
      "- нажать кнопку \"Удалить\" в поле данных Ежемесячного пособия;\r"_cp
      "- сохранить расчет (кнопка \"Сохранить\").\r"_cp;
};
// The builds that delete at once.
inline constexpr TDeleteGuard kNoDeleteGuard{.On = false};

class TMainView : public mainwindow::TMainView {
 public:
  using TCardMaker = std::function<TQzForm*()>;
  TMainView(plat::ui::Panel* panel, std::unique_ptr<mainwindow::TMainRob> job, TCardMaker card,
            TDeleteGuard guard = {});

  // While false no row can be chosen (the window's browse mode).
  bool& ChooseMode = ChooseFlag;
  const TDeleteGuard Guard;

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;
  // The guard, then the list's delete; a refusal changes nothing.
  void EditDel() override;

 protected:
  TQzForm* CardMake(int kind) override;
  // "Таб.номер", "Фамилия И О" and "С какого", each sorted on and off.
  static std::vector<TQzColLiItem> SheetColumns();

 private:
  TCardMaker card_;
};

}  // namespace brenik
