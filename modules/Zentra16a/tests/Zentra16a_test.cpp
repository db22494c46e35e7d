// The three-field books loaded through their binding class as the sick-leave
// module drives them: "LbOrg" with three captions and "Vrch" with two, each
// raised, its list opened for a choice, the chosen row's fields asked.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/modules/bindings/DllZentra16a.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

// Codes of the three columns that Rows writes into a book. They go through _cp, so the file holds
// the same codepage bytes as the module's own strings.
const std::string kA(S("АПЛ"_cp)), kB(S("БПЛ"_cp)), kV(S("ВПЛ"_cp));
// Raise hands these captions to the clone and the tests compare the card's label and the refusal
// message with the same constants, so a change of wording here reaches both sides at once.
const std::string kOrgA(S("Наименование лечебного учереждения"_cp)), kOrgB(S("Адрес лечебного учереждения"_cp)),
    kOrgV(S("ОГРН лечебного учереждения"_cp)), kDocA(S("Должность врача"_cp)),
    kDocB(S("Фамилия и инициалы врача или идентификационный номер"_cp));

// Each test gets an empty root folder and a headless window system. The usual order is Rows to
// write the book, Raise to set up a clone, answers registered for the forms, then the call that
// opens them, and Retreat at the end. An answer is a function run on the form of that name when it
// opens, so it has to be registered before the call.
class Zentra : public ::testing::Test {
 protected:
  Zentra() {
    // A failure noted by the headless driver becomes a failure of the running test without
    // stopping it.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // An answer left over means that a form the test expected never opened, for instance a message
  // that was not shown. The members are still alive while this body runs.
  ~Zentra() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // A clone set up as the sick-leave module sets it up for one of its books.
  void Raise(TDllZentra16a& d, const std::string& stem, bool third) {
    // The path has to be among the candidates before LoadQuiet looks for the library.
    d.Candidates.push_back(QZ_MODULE_DLL);
    // An ASSERT in a helper leaves the helper alone: after a failure here the calling test still
    // runs on with a clone that was not raised.
    ASSERT_TRUE(d.LoadQuiet());
    // The folder setters get the root with a closing slash, and one root serves as parent for all
    // four.
    const std::string root = root_.path() + "/";
    d.PathQzBaseSet(root);
    d.PathBDSet(root);
    d.PathSysSet(root);
    d.PathExpSet(root);
    d.YearSet(2016);
    d.MonthSet(3);
    d.FileNameSet(stem);
    // A stem other than "LbOrg" gets the doctor's captions, so a test with a new stem has to
    // extend this choice.
    d.APoleSet(stem == "LbOrg" ? kOrgA : kDocA);
    d.BPoleSet(stem == "LbOrg" ? kOrgB : kDocB);
    // Without this call the card has no visible third field, which the card test checks through
    // EditV.
    if (third) d.VPoleSet(kOrgV);
    // Alarm comes after all the settings, since it works from them: it derives the folders from
    // the parents given above. A successful Alarm is matched by a Retreat in the test.
    ASSERT_TRUE(d.Alarm());
  }
  std::string File(const std::string& stem) {
    // Succeeds also when the folders exist already, so File may be called repeatedly.
    std::filesystem::create_directories(root_ / "WinOrvel/Data/2016");
    return root_ / ("WinOrvel/Data/2016/" + stem + ".QzB");
  }
  void Rows(const std::string& stem, const std::vector<std::vector<std::string>>& rows) {
    // The first text of a row is its key, the others fill the columns in the order of the codes. A
    // row may be shorter than the columns, as {"1", "A1", "B1"} is, and an empty list gives a book
    // without rows.
    qztest::WriteReference(File(stem), {{kA, S("Поле А"_cp)}, {kB, S("Поле Б"_cp)}, {kV, S("Поле В"_cp)}}, rows);
  }
  // The export called as any C host calls it.
  using Raw3 = QzBool (*)(std::int32_t, const char*, char*, std::int32_t*, char*, std::int32_t*, char*, std::int32_t*);

  // Declared before ui_, so the folder outlives the window system.
  qztest::TempDir root_;
  ui::HeadlessScope ui_;
};

// Runs one case that adds a row to an empty book with three fields and one that edits a stored row
// with two, then reads both back by key. The typed and the stored texts are listed apart because
// the outer spaces of a field are dropped: "  Поликлиника 1 " is stored as "Поликлиника 1".
TEST_F(Zentra, TheCardShowsTwoOrThreeFieldsAndKeepsTheThirdItDoesNotShow) {
  Rows("LbOrg", {});
  Rows("Vrch", {{"1", S("Терапевт"_cp), S("Иванов И.И."_cp), "old"}});
  struct Case {
    std::string stem;
    bool third;
    int height;
    std::string key;  // empty: a new row
    std::string a, b, v;
    std::string storedA, storedV;
  } cases[] = {
      {"LbOrg", true, 250, "", S("  Поликлиника 1 "_cp), S("ул. Мира, 1"_cp), "1027700000000", S("Поликлиника 1"_cp),
       "1027700000000"},
      // edited without the third field: the row keeps its own
      {"Vrch", false, 200, "1", S("Хирург"_cp), S("Петров П.П."_cp), "", S("Хирург"_cp), "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    TDllZentra16a d;
    Raise(d, c.stem, c.third);
    // The two answers nest: the click on Add or Edit opens FormMainCard, whose answer runs inside
    // that click, and the Esc below is pressed once the card has closed.
    ui_->Answer("FormMain", [&](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Карточки (Версия 2017.03.09)"_cp));
      EXPECT_EQ(f.Width(), 600);
      if (!c.key.empty()) {
        auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
        // Edit works on the selected row, so the list is focused and its first row selected before
        // the click.
        ui::Focus(list);
        list->UserSelect(0);
        ui::Click(ui::FindControl(f, "BitBtnEdit"));
      } else {
        ui::Click(ui::FindControl(f, "BitBtnAdd"));
      }
      ui::PressEsc();
    });
    ui_->Answer("FormMainCard", [&](ui::Form& f) {
      EXPECT_EQ(f.Height(), c.height);
      EXPECT_EQ(ui::FindControl(f, "LabelEditA")->Caption(), c.stem == "LbOrg" ? kOrgA : kDocA);
      auto* v = ui::FindIn<ui::Edit>(f, "EditV");
      // A missing control and a hidden one both count as not shown.
      EXPECT_EQ(v != nullptr && v->Visible(), c.third);
      ui::FindIn<ui::Edit>(f, "EditA")->SetText(c.a);
      ui::FindIn<ui::Edit>(f, "EditB")->SetText(c.b);
      // Where EditV exists but is hidden, this puts an empty text into it, and the stored "old"
      // must still survive the edit.
      if (v) v->SetText(c.v);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
    EXPECT_EQ(d.Execute(), 0);
    // The first row added to an empty book gets the key "0".
    const std::string key = c.key.empty() ? "0" : c.key;
    std::string a, b, v;
    EXPECT_TRUE(d.FindAplBplVpl_K(key, a, b, v));
    EXPECT_EQ(a, c.storedA);
    EXPECT_EQ(v, c.storedV);
    d.Retreat();
  }
}

// A field of nothing but spaces counts as blank. Each case leaves one of the two fields blank, and
// the message has to name that field's caption.
TEST_F(Zentra, ABlankRequiredFieldIsRefusedNamingItsCaption) {
  Rows("LbOrg", {});
  TDllZentra16a d;
  Raise(d, "LbOrg", true);
  struct Case {
    std::string a, b;
    std::string caption;
  } cases[] = {{"   ", "x", kOrgA}, {"x", "  ", kOrgB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Registered anew on each pass, because every Execute opens the form again.
    ui_->Answer("FormMain", [](ui::Form& f) {
      ui::Click(ui::FindControl(f, "BitBtnAdd"));
      ui::PressEsc();
    });
    std::string said;
    ui_->Answer("FormMainCard", [&](ui::Form& f) {
      ui::FindIn<ui::Edit>(f, "EditA")->SetText(c.a);
      ui::FindIn<ui::Edit>(f, "EditB")->SetText(c.b);
      // The refusal message opens inside this click, so its answer has run and said is filled
      // before the next line is reached.
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      EXPECT_EQ(f.ModalResult(), ui::mrNone);  // the card stays open
      // With the card still open, Cancel is what closes it and lets the answer of FormMain go on
      // to its Esc.
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    ui_->Answer("FormQzMsg", [&](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Внимание!"_cp));
      said = ui::FindIn<ui::Label>(f, "Label1")->Caption();
      ui::Click(ui::FindControl(f, "Вернуться"_cp));
    });
    EXPECT_EQ(d.Execute(), 0);
    // The caption is looked for with its quotation marks; the rest of the wording is free to
    // change.
    EXPECT_NE(said.find("\"" + c.caption + "\""), std::string::npos) << said;
  }
  std::string a, b;
  // "0" is the key a first row would have received, as the card test shows.
  EXPECT_FALSE(d.FindAplBpl_K("0", a, b));  // nothing was stored
  d.Retreat();
}

// Two clones of one book are raised together and taken through the same steps. They differ in one
// point: Unlock is enabled in clone 0 and disabled in clone 1.
TEST_F(Zentra, DeleteOnlyWhileAllowedAndUnlockOnlyInCloneZero) {
  Rows("Vrch", {{"1", S("9 Терапевт"_cp), S("Иванов"_cp)}});
  TDllZentra16a first, second;
  Raise(first, "Vrch", false);
  Raise(second, "Vrch", false);
  EXPECT_EQ(first.Clone, 0);
  EXPECT_EQ(second.Clone, 1);
  for (TDllZentra16a* d : {&first, &second}) {
    SCOPED_TRACE(d->Clone);
    const bool zero = d->Clone == 0;
    ui_->Answer("FormMain", [&](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      list->UserSelect(0);
      // A row is selected by now, so the button is disabled for want of permission and not for
      // want of a row.
      EXPECT_FALSE(ui::FindControl(f, "BitBtnDel")->Enabled());
      EXPECT_EQ(ui::FindControl(f, "BitBtnUnlock")->Enabled(), zero);
      ui::MenuItem* service = f.Menu()->Items()->Find("MenuService");
      ASSERT_NE(service, nullptr);
      ui::MenuItem* allow = service->Find("MenuServiceDelete");
      ASSERT_NE(allow, nullptr);
      // On the second pass this also shows that the tick set in the first clone does not carry
      // over to the other.
      EXPECT_FALSE(allow->Checked());
      ui::ClickMenu(allow);
      EXPECT_TRUE(allow->Checked());
      EXPECT_TRUE(ui::FindControl(f, "BitBtnDel")->Enabled());
      ui::PressEsc();
    });
    EXPECT_EQ(d->Execute(), 0);
  }
  // Taken down in the reverse order of raising.
  second.Retreat();
  first.Retreat();
}

// Calls the export directly, since a raw call lets the test choose the capacity of each buffer.
TEST_F(Zentra, FieldsOfARowByTheCheckedRule) {
  Rows("LbOrg", {{"3", S("Больница"_cp), "0123456789", "V"}});
  TDllZentra16a d;
  Raise(d, "LbOrg", true);
  auto raw = reinterpret_cast<Raw3>(plat::FindExport(d.Handle, "FindAplBplVpl_K"));
  struct Case {
    std::string key;
    std::int32_t capA, capB;
    bool result;
    std::string a, b, v;
    bool message;
  } cases[] = {
      {"3", 1023, 1023, true, S("Больница"_cp), "0123456789", "V", false},
      // B does not fit: A written, the message, B and C untouched
      {"3", 1023, 2, false, S("Больница"_cp), "b", "c", true},
      {"", 1023, 1023, false, "a", "b", "c", false},
      {"7", 1023, 1023, false, "a", "b", "c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.capB));
    std::string said;
    // An answer is registered just for the case that expects a message; elsewhere it would stay
    // unused and fail the fixture's destructor.
    if (c.message)
      ui_->Answer("FormQzMsg", [&](ui::Form& f) {
        said = ui::FindIn<ui::Label>(f, "Label1")->Caption();
        ui::Click(ui::FindControl(f, "Продолжить"_cp));
      });
    // The buffers start as "a", "b" and "c", the very texts the table expects where a call leaves
    // them untouched.
    char a[1024] = "a", b[1024] = "b", v[1024] = "c";
    // The capacities leave out the closing zero, hence 1023 for an array of 1024.
    std::int32_t la = c.capA, lb = c.capB, lv = 1023;
    EXPECT_EQ(AsBool(raw(d.Clone, c.key.c_str(), a, &la, b, &lb, v, &lv)), c.result);
    EXPECT_EQ(std::string(a), c.a);
    EXPECT_EQ(std::string(b), c.b);
    EXPECT_EQ(std::string(v), c.v);
    if (c.message) {
      // The message gives the capacity and the length needed: B was offered 2 characters for the
      // 10 of "0123456789".
      EXPECT_NE(said.find("(2 < 10)"), std::string::npos) << said;
    }
  }
  // the code-based queries find nothing in such a book
  std::string a = "x", b = "y";
  // The two-field query works on a book raised with three captions as well.
  EXPECT_TRUE(d.FindAplBpl_K("3", a, b));
  EXPECT_EQ(b, "0123456789");
  d.Retreat();
}

// Alarm counts: Raise makes the first call and the next line the second, so two calls of Retreat
// succeed and a third returns false.
TEST_F(Zentra, ClonesNestAndNumberAfterTheHighest) {
  TDllZentra16a d;
  Raise(d, "LbOrg", true);
  EXPECT_TRUE(d.Alarm());
  EXPECT_TRUE(d.Retreat());
  EXPECT_TRUE(d.Retreat());
  EXPECT_FALSE(d.Retreat());
  // the folders were derived below the parents, the log folder among them
  for (const char* folder : {"WinOrvel/Data", "WinOrvel/Log", "WinOrvel/Rtf", "System/Kimsa", "SysDll"})
    EXPECT_TRUE(std::filesystem::is_directory(root_ / folder)) << folder;

  // The exports are looked up after the last Retreat, so the library has to be still loaded then.
  auto create = reinterpret_cast<void (*)(std::int32_t*)>(plat::FindExport(d.Handle, "CloneCreate"));
  auto free = reinterpret_cast<void (*)(std::int32_t)>(plat::FindExport(d.Handle, "CloneFree"));
  std::int32_t one = -1, two = -1, three = -1;
  create(&one);
  create(&two);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 2);
  free(one);
  create(&three);
  // A freed number below the highest is not given out again: 1 is free, but 2 is still in use, so
  // the next clone is 3.
  EXPECT_EQ(three, 3);
  free(two);
  free(three);
}

// Whether QzBs10a of the tree below the root is mapped into this process.
bool Mapped(const std::filesystem::path& sister) {
  // Linux lists the mappings of the process here, with the mapped file's path at the end of the
  // line. The whole path is compared, so a copy loaded from another root does not count.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.ends_with(sister.string())) return true;
  return false;
}

// The first case has the library in its place and no log folder from the host, the second has a
// log folder but no library. Alarm has to succeed in both.
TEST_F(Zentra, QzBs10aIsBoundQuietlyWhereItLiesAndTheLogFolderIsDerivedOnlyWhenNoneWasSet) {
  struct Case {
    bool staged;
    std::string log;  // the host's log folder; empty: none
  } cases[] = {{true, ""}, {false, "given"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.staged);
    qztest::TempDir root;
    // Copying the staged tree puts QzBs10a.so into SysDll below this pass's own root, the path
    // checked further down.
    if (c.staged) std::filesystem::copy(QZ_STAGE_DIR, root.path(), std::filesystem::copy_options::recursive);
    TDllZentra16a d;
    d.Candidates.push_back(QZ_MODULE_DLL);
    ASSERT_TRUE(d.LoadQuiet());
    // Set before Alarm, which decides there whether to derive a log folder.
    if (!c.log.empty()) d.LogPathSet(root.path() + "/" + c.log + "/");
    for (auto set : {&TDllZentra16a::PathQzBaseSet, &TDllZentra16a::PathBDSet, &TDllZentra16a::PathSysSet,
                     &TDllZentra16a::PathExpSet})
      (d.*set)(root.path() + "/");
    EXPECT_TRUE(d.Alarm());  // with or without QzBs10a
    const std::filesystem::path sister = root / "SysDll/QzBs10a.so";
    EXPECT_EQ(Mapped(sister), c.staged);
    EXPECT_EQ(std::filesystem::is_directory(root / "WinOrvel/Log"), c.log.empty());
    EXPECT_TRUE(d.Retreat());
    // Retreat has to release the library as well, otherwise its mapping would still be listed.
    EXPECT_FALSE(Mapped(sister));
    // Takes back the log folder, which lies below this pass's temporary root.
    d.LogPathSet("");
  }
}

// The three rows begin with "9", "0" and a letter, so one is pink, one green and one plain.
TEST_F(Zentra, RowsBeginningWithZeroOrNineAreTintedUnlessSelected) {
  Rows("Vrch", {{"1", S("9 Терапевт"_cp), "x"}, {"2", S("0 Хирург"_cp), "y"}, {"3", S("Окулист"_cp), "z"}});
  TDllZentra16a d;
  Raise(d, "Vrch", false);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    // Paints the list afresh on each call and reports whether a fill in either tint was drawn, not
    // how many there were.
    auto tints = [&] {
      int pink = 0, green = 0;
      for (const ui::DrawOp& op : ui::Paint(list)) {
        pink += op.type == ui::DrawOp::Type::Fill && op.color == 0xE0E0FF;
        green += op.type == ui::DrawOp::Type::Fill && op.color == 0xE0FFE0;
      }
      return std::pair{pink > 0, green > 0};
    };
    ui::Focus(list);
    // The plain row takes the selection first, so both tints can show.
    list->UserSelect(2);
    EXPECT_EQ(tints(), (std::pair{true, true}));
    list->UserSelect(0);  // the pink row selected shows the selection instead
    EXPECT_EQ(tints(), (std::pair{false, true}));
    ui::PressEsc();
  });
  EXPECT_EQ(d.Execute(), 0);
  d.Retreat();
}

// Gives ExecuteCard a key that exists, one that does not and an empty one. With "4" the row is
// selected at the start and Enter chooses it; with "7" or "" no row is selected and the key comes
// back unchanged.
TEST_F(Zentra, ChoosingARow) {
  Rows("LbOrg", {{"1", "A1", "B1"}, {"4", "A4", "B4"}});
  TDllZentra16a d;
  Raise(d, "LbOrg", true);
  struct Case {
    std::string start;
    bool chosen;
    std::string after;
  } cases[] = {{"4", true, "4"}, {"7", false, "7"}, {"", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      EXPECT_EQ(ui::FindControl(f, "BitBtnOK")->Enabled(), c.chosen);  // a row selected at the start
      ui::PressEnter();
      // Enter without a selected row leaves the form open, so Esc has to close it.
      if (f.ModalResult() == ui::mrNone) ui::PressEsc();
    });
    std::string key = c.start;
    EXPECT_EQ(d.ExecuteCard(key), c.chosen);
    EXPECT_EQ(key, c.after);
  }
  // a book's rows carry no code: ExecuteNU opens on no row and a chosen row gives an empty text
  ui_->Answer("FormMain", [&](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(0);
    ui::PressEnter();
  });
  auto nu = reinterpret_cast<QzBool (*)(std::int32_t, char*, std::int32_t*)>(plat::FindExport(d.Handle, "ExecuteNU"));
  // The buffer's text is an input as well, and "17" has to be replaced by the empty text of the
  // chosen row.
  char buffer[64] = "17";
  std::int32_t length = 63;
  EXPECT_TRUE(AsBool(nu(d.Clone, buffer, &length)));
  EXPECT_STREQ(buffer, "");
  d.Retreat();
}

}  // namespace
