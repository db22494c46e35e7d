// The card list's commands on the window that open no card form: deleting
// asks first and names the card; without a form maker add opens nothing.
#include <gtest/gtest.h>

#include <string>

#include "library/tests/msg_script.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral/Variants.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/formats/SocProf.h"
#include "platform/codepage.h"

namespace {

using qztest::OlderWindow;
using namespace tiral::older;

// A fixture whose window has an empty card list or one card, joined to a person by code P1.
class OlderWindowCard : public OlderWindow {
 protected:
  // Cards are written to FileCards after SetYearPaths and before Make, so the window finds them
  // when it is activated. The method returns void because gtest's ASSERT macros need that.
  void Open(bool withCard) {
    PlaceAll();
    Year("2012");
    Persons("2012", {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "11"}, {S("ФФ"_cp), S("Орлов"_cp)}}});
    ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
    if (withCard) Cards(c_->FileCards, {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}}});
    Make();
    ASSERT_TRUE(form_->Activate());
  }
};

TEST_F(OlderWindowCard, DeletingAsksFirstAndNamesTheCard) {
  Open(true);
  ASSERT_EQ(List().ListBox->Count(), 1);
  bool opened = false;
  // The maker only records that it was called and returns null, so a deletion that went through
  // the card form would set the flag.
  List().CardMaker = [&](int) -> TQzForm* {
    opened = true;
    return nullptr;
  };
  {
    qztest::MsgScript msg(ui_);
    // Answers are used in order: the first deletion gets "Нет" and keeps the card, the second gets
    // "Да" and empties the list.
    msg.Then(S("Нет"_cp)).Then(S("Да"_cp));
    List().RowSelect(0);
    form_->MenuEditDelClick();
    EXPECT_EQ(List().ListBox->Count(), 1);
    List().RowSelect(0);
    form_->MenuEditDelClick();
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_NE(msg.shown[0].text.find(S("Производить удаление"_cp)), std::string::npos) << msg.shown[0].text;
    // The number 11 and the surname are stored with person P1, not in the card, which carries only
    // the code P1 in КФ.
    EXPECT_NE(msg.shown[0].text.find(S("(11: Орлов"_cp)), std::string::npos) << msg.shown[0].text;
  }
  EXPECT_EQ(List().ListBox->Count(), 0);
  EXPECT_FALSE(opened);  // no card form for a deletion
  form_->FormClose();
}

TEST_F(OlderWindowCard, WithoutAMakerNothingOpens) {
  Open(false);
  List().CardMaker = nullptr;
  form_->MenuEditAddClick();
  EXPECT_EQ(List().ListBox->Count(), 0);
  form_->FormClose();
}

}  // namespace
