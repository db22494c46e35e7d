#pragma once
// The calculation card in the test process under the headless driver: a
// clone of May 2013 raised with the real employee card module and the code
// book placed in "WinOrvel/Dll/" as a test asks, the month's cards, a code
// book of the year, the message windows recorded and answered (a button of
// the test's choice, else "Отмена", else the last one), and the card shown.
#include <map>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik11a/MainCard.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class CardFixture : public DocumentFixture<brenik::TBrenikModule, brenik::TBrenikItem> {
 protected:
  // What was said since the last Take.
  std::vector<std::string> Take() { return said_.Take(); }
  // A new sheet on the card.
  static void Blank(brenik::TFormMainJob& card) {
    TQzBase blank;
    brenik::TMainJob::Load(card.Card.Sheet, blank);
    card.FromModel();
  }
  // The card shown while `steps` work on it, then cancelled unless they
  // closed it; its modal result.
  int Shown(brenik::TFormMainJob& card, const std::function<void()>& steps) {
    ui_->Answer("FormMainJob", [&](plat::ui::Form&) {
      steps();
      if (card.ModalResult() == 0) plat::ui::Click(card.BitBtnCancel);
    });
    return card.ShowModal();
  }
  // May 2013's cards: K7 "7" ИВАНОВ И.И. of department 1, K8 "8" ПЕТРОВ П.П. of 2.
  void Cards() {
    KarsenBuild build;
    const std::string path = CardFile(Data(), 2013, 5);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    MakeCards(path, karsen::TCardFields::Older,
              {{{S(karsen::kKey), "K7"},
                {S(karsen::kTabNumber), "7"},
                {S(karsen::kName), S("ИВАНОВ И.И."_cp)},
                {S(karsen::kOtdel), "1"}},
               {{S(karsen::kKey), "K8"},
                {S(karsen::kTabNumber), "8"},
                {S(karsen::kName), S("ПЕТРОВ П.П."_cp)},
                {S(karsen::kOtdel), "2"}}});
    Departments(2013, 5, {{"1", S("Бухгалтерия"_cp)}, {"2", S("Склад"_cp)}});
  }
  // The code book of 2013: two accruals and the income tax.
  void CodeBook() {
    std::filesystem::create_directories(Data() + "2013");
    WriteCodeBook(Data() + "2013/Tessar.QzB", false,
                  {Code("1", "2300", S("Больничный за счет работодателя"_cp)),
                   Code("2", "2310", S("Больничный за счет ФСС"_cp)), Code("3", "82", S("НДФЛ"_cp))});
  }
  // The next list window of a module answered: its row chosen (-1: cancelled).
  void Choose(int row) {
    ui_->Answer("FormMain", [row](plat::ui::Form& f) {
      if (row < 0) {
        plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      ListSelect(f, row);
      plat::ui::Click(plat::ui::FindControl(f, "BitBtnOK"));
    });
  }
  // The name of the control with the focus.
  static std::string Focused(plat::ui::Form& f) {
    plat::ui::WinControl* c = f.ActiveControl();
    return c ? c->Name() : std::string();
  }

  Messages said_{ui_};
  std::string& answer = said_.Prefer;  // the button a message window is answered with
  QzBuildScope build_{QzBuildOf("Brenik11a")};
};

}  // namespace qztest
