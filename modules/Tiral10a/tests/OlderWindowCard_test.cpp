// The card list's card form as the window's add and edit commands use it:
// the form from the list's CardMaker, given the clone and the job's month,
// loaded and stored through the job, freed after each command. The form
// here is a stand-in that only keeps a tab number: the person's key found
// for it by the personnel module, and the tab number of the card's person
// shown when the card is opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/CardFields.h"
#include "modules/Tiral/MainOlder.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::OlderWindow;
using qztest::S;
using namespace tiral::older;

class TTabCard : public TQzFormMain, public TOlderCard {
 public:
  TTabCard(tiral::THeadVarItem& clone, std::vector<std::string>& events)
      : TQzFormMain(nullptr), clone_(clone), events_(events) {
    SetName("FormTabCard");
    EditTab = new ui::Edit(this);
    EditTab->SetName("EditTab");
    EditTab->SetParent(this);
    events_.push_back("made");
  }
  ~TTabCard() override { events_.push_back("freed"); }
  void CardLoad(TQzBase& record) override {
    const std::string person = record.FieldGet(tiral::kCardPerson, "");
    EditTab->SetText(person.empty() ? "" : clone_.DllDramin->FindTNOfK(person, ""));
    events_.push_back("load " + EditTab->Text() + " month " + std::to_string(MonthIndex) + " clone " +
                      std::to_string(CloneNo));
  }
  void CardStore(TQzBase& record) override {
    record.FieldSet(tiral::kCardPerson, clone_.DllDramin->FindKOfTN(EditTab->Text(), ""));
    record.FieldSet(tiral::kCardTariff, "01");
    events_.push_back("store " + EditTab->Text());
  }
  ui::Edit* EditTab;

 private:
  tiral::THeadVarItem& clone_;
  std::vector<std::string>& events_;
};

class OlderWindowCard : public OlderWindow {
 protected:
  void Open() {
    PlaceAll();
    Year("2012");
    Persons("2012", {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "11"}, {S("ФФ"_cp), S("Орлов"_cp)}},
                     {{S("К"_cp), "P2"}, {S("П"_cp), " "}, {S("ФН"_cp), "12"}, {S("ФФ"_cp), S("Титов"_cp)}}});
    Make();
    List().CardMaker = [this](int) -> TQzForm* { return new TTabCard(*c_, events_); };
    ASSERT_TRUE(form_->Activate());
  }
  // The card form answered: the tab number typed, then OK or cancel.
  void CardAnswer(const std::string& tab, bool ok) {
    ui_->Answer("FormTabCard", [=](ui::Form& f) {
      auto& card = dynamic_cast<TTabCard&>(f);
      if (!tab.empty()) card.EditTab->SetText(tab);
      f.SetModalResult(ok ? ui::mrOk : ui::mrCancel);
    });
  }
  std::vector<std::string> events_;
};

TEST_F(OlderWindowCard, AddAndEditGoThroughTheListsCardForm) {
  Open();
  form_->ComboBox1->SetItemIndex(3);
  form_->ComboBox1Change();
  ASSERT_EQ(List().ListBox->Count(), 0);
  // a cancelled card adds nothing, and the form is freed all the same; the
  // month box's month reaches the form
  CardAnswer("11", false);
  form_->MenuEditAddClick();
  EXPECT_EQ(List().ListBox->Count(), 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"made", "load  month 3 clone 0", "freed"}));
  events_.clear();
  CardAnswer("12", true);
  form_->MenuEditAddClick();
  EXPECT_EQ(events_, (std::vector<std::string>{"made", "load  month 3 clone 0", "store 12", "freed"}));
  ASSERT_EQ(List().ListBox->Count(), 1);
  EXPECT_EQ(Stored(kColTab, 0), "12");
  EXPECT_EQ(Stored(kColName, 0), S("Титов"_cp));
  // editing loads the stored person's tab number and stores the new one
  events_.clear();
  List().RowSelect(0);
  form_->CommandsUpdate(List().SelectedRow(), true);
  ASSERT_TRUE(form_->MenuEditEdit->Enabled());
  CardAnswer("11", true);
  form_->MenuEditEditClick();
  EXPECT_EQ(events_, (std::vector<std::string>{"made", "load 12 month 3 clone 0", "store 11", "freed"}));
  ASSERT_EQ(List().ListBox->Count(), 1);
  EXPECT_EQ(Stored(kColTab, 0), "11");
  EXPECT_EQ(Stored(kColName, 0), S("Орлов"_cp));
  form_->FormClose();
}

// Without a form maker the commands open nothing and change nothing.
TEST_F(OlderWindowCard, WithoutAMakerNothingOpens) {
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  Make();
  ASSERT_TRUE(form_->Activate());
  form_->MenuEditAddClick();
  EXPECT_EQ(List().ListBox->Count(), 0);
  form_->FormClose();
}

}  // namespace
