#pragma once
// The card file's units driven in the test process: the module opened for a
// clone over a root of its own (HR-document modules as fakes where a test
// places them), the card list and its job on a form of the test, a small card
// editor in place of the module's, and the rows as the list shows them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/GrpCombo.h"
#include "modules/Dramin16a/VantorForm.h"
#include "modules/Dramin16a/VantorPictures.h"
#include "modules/Dramin16a/VantorView.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace qztest {

// A card editor of the test: number, the three names, birth date and code
// boxes, the membership panel; the tax-service and pension-fund names held as texts.
class TestCard : public TFormVantorCardRob {
 public:
  TestCard() : TFormVantorCardRob(nullptr) {
    namespace ui = plat::ui;
    SetName("FormTestCard");
    SetClientSize(400, 300);
    auto edit = [&](const char* name, int top) {
      auto* e = new ui::Edit(this);
      e->SetName(name);
      e->SetParent(this);
      e->SetBounds(8, top, 200, 21);
      return e;
    };
    EditNumber = edit("EditNumber", 4);
    EditName = edit("EditName", 28);
    EditName1 = edit("EditName1", 52);
    EditName2 = edit("EditName2", 76);
    EditDateBorn = edit("EditDateBorn", 100);
    EditCode = edit("EditCode", 124);
    PanelGroup = new ui::Panel(this);
    PanelGroup->SetName("PanelGroup");
    PanelGroup->SetParent(this);
    PanelGroup->SetBounds(0, 150, 400, 150);
    GrpPanel = std::make_unique<TGrpPanel>(PanelGroup);
    vantor::ImagesOf(*GrpPanel->List->Images, {"Image09", "Image90", "ImageNormal"});
  }
  ~TestCard() override { GrpPanel.reset(); }

  void RecordToForm(TQzBase& r) override {
    LoadedCode = r.FieldGet(vantor::kCardKey, "");
    EditCode->SetText(RowKey);
    EditNumber->SetText(r.FieldGet(vantor::kTabNumber, ""));
    EditName->SetText(r.FieldGet(vantor::kSurname, ""));
    EditName1->SetText(r.FieldGet(vantor::kFirstName, ""));
    EditName2->SetText(r.FieldGet(vantor::kPatronymic, ""));
    const std::string born = r.FieldGet(vantor::kBirthDate, "");
    EditDateBorn->SetText(born.size() == 8 ? born.substr(6, 2) + "." + born.substr(4, 2) + "." + born.substr(0, 4)
                                           : std::string());
    for (int i = 0; i < 3; ++i) {
      Fns[std::size_t(i)] = r.FieldGet(vantor::kNamesFns[std::size_t(i)], "");
      Pfr[std::size_t(i)] = r.FieldGet(vantor::kNamesPfr[std::size_t(i)], "");
    }
    Loaded = Texts();
  }
  void FormToRecord(TQzBase& r) override {
    r.FieldSet(vantor::kTabNumber, StrTrim(EditNumber->Text()));
    r.FieldSet(vantor::kSurname, StrTrim(EditName->Text()));
    r.FieldSet(vantor::kFirstName, StrTrim(EditName1->Text()));
    r.FieldSet(vantor::kPatronymic, StrTrim(EditName2->Text()));
  }
  TVantorCardTexts Texts() const override {
    return {EditNumber->Text(), EditName->Text(), EditName1->Text(), EditName2->Text(), Fns, Pfr, EditDateBorn->Text()};
  }
  std::string CodeText() const override { return EditCode->Text(); }

  plat::ui::Edit *EditNumber, *EditName, *EditName1, *EditName2, *EditDateBorn, *EditCode;
  plat::ui::Panel* PanelGroup;
  std::array<std::string, 3> Fns, Pfr;
};

// A list window of the test: the card list on its main panel.
class ListForm : public TQzFormMain {
 public:
  ListForm() : TQzFormMain(nullptr) {
    SetName("FormList");
    SetClientSize(640, 400);
    PanelMain = new plat::ui::Panel(this);
    PanelMain->SetName("PanelMain");
    PanelMain->SetParent(this);
    PanelMain->SetAlign(plat::ui::Align::Client);
    View = std::make_unique<TVantorView>(PanelMain);
    vantor::ImagesOf(*View->Images, {"Image09", "Image90", "ImageCard", "ImageCardEdit", "ImageCardBusy", "ImageGrp",
                                     "ImageGrpEdit", "ImageGrpBusy", "ImagePlusGreen", "ImageMinusRed"});
    View->BeginUpdate();
    View->ColumnsDefine();
    View->EndUpdate();
  }
  ~ListForm() override { View.reset(); }

  plat::ui::Panel* PanelMain;
  std::unique_ptr<TVantorView> View;
};

class CardFile : public DraminFixture {
 protected:
  void SetUp() override {
    DraminFixture::SetUp();
    HostLog(10);
  }
  void TearDown() override {
    form_.reset();
    if (module_) {
      while (module_->Retreat(clone_)) {
      }
      module_.reset();
    }
    DraminFixture::TearDown();
  }

  std::string File(int year = 2017) const { return root_ + "Bestor/Data/" + std::to_string(year) + "/Main.QzB"; }

  // The module opened in the test process for a clone of the working year.
  TDraminItem& Open(int year = 2017) {
    module_ = std::make_unique<TDramin16a>();
    module_->CloneCreate(&clone_);
    TDraminItem* c = module_->HeadVarItemOf(clone_);
    c->PathQzBase = c->PathBD = c->PathSys = c->PathExp = root_;
    c->Year = year;
    EXPECT_TRUE(module_->Alarm(clone_));
    return *c;
  }

  // The list over the open clone, showing the group, filled.
  TVantorView& List(const std::string& group = " ", bool picker = false) {
    form_ = std::make_unique<ListForm>();
    TVantorView& v = *form_->View;
    v.CloneSet(module_->HeadVarItemOf(clone_));
    v.PickerMode = picker;
    v.CurrentGroup = group;
    Refill();
    return v;
  }
  void Refill() {
    TVantorView& v = *form_->View;
    v.BeginUpdate();
    v.Refill(false, true, true, true);
    v.EndUpdate();
  }
  // The rows as the list shows them: kind and key, "0-20171", "1-5".
  std::vector<std::string> Rows() const {
    TVantorView& v = *form_->View;
    std::vector<std::string> out;
    for (int i = 0; i < v.ListBox->Count(); ++i) {
      std::string key;
      const int kind = v.RowKind(v.RowOfIndex(i), key);
      out.push_back(std::to_string(kind) + "-" + key);
    }
    return out;
  }
  // Selects the row of that kind and key.
  void Select(int kind, const std::string& key) {
    TVantorView& v = *form_->View;
    const int row = v.ItemCodes->ItemIndexOf(kind, key);
    ASSERT_GE(row, 0) << key;
    v.RowSelect(row);
  }
  // The host log's texts (after the time) that begin with "Host: (n) ".
  std::vector<std::string> HostTexts() { return LogTexts(dir_ + "host/"); }

  std::unique_ptr<TDramin16a> module_;
  std::int32_t clone_ = -1;
  std::unique_ptr<ListForm> form_;
};

}  // namespace qztest
