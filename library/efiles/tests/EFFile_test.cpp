#include "library/efiles/EFFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "library/dialogs/QzMsg.h"
#include "library/tests/save_dialog_answer.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;
using qztest::TempDir;

namespace {

std::vector<std::string> Vec(const plat::StringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Keeps the lines the form would show.
class ShownLines : public TEFFileLines {
 public:
  std::vector<std::string> shown;

 protected:
  void LineFinished(const std::string& line) override { shown.push_back(line); }
};

// Runs a command line of the test's own making and returns its standard output.
std::string Output(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}

}  // namespace

// ---- Line routines and names ----

TEST(XmlEscape, EscapesTheMarkupCharactersOfValuesOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a & b", "a &amp; b"},
      {"<tag>", "&lt;tag&gt;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"it's", "it's"},
      {"&amp;", "&amp;amp;"},
      {S("ООО \"Ромашка & Ко\""_cp), S("ООО &quot;Ромашка &amp; Ко&quot;"_cp)},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.in;
}

TEST(EFFileLines, EachRoutineFinishesItsLineAsWritten) {
  ShownLines f;
  f.TagOpen(2, "Item");
  EXPECT_EQ(f.Lines.Count(), 0);
  f.TagAttr(0, "Name", "a\"b");
  f.TagAttr(7, "Sum", "1.50");
  f.TagClose(0, "/");
  f.WriteTag(0, "Root", true);
  f.WriteTag(3, "Root", false);
  f.WriteElement(4, "Note", "x & y < z");
  f.LineBuffer = "prefix:";
  f.WriteLine("rest");
  f.WriteLine("");
  f.TagOpen(0, "Open");
  f.TagClose(0, "");
  f.WriteLine("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
  f.WriteLine("1;\"a&b\";<c>");

  std::vector<std::string> expected = {
      "  <Item Name=\"a&quot;b\" Sum=\"1.50\"/>",
      "</Root>",
      "   <Root>",
      "    <Note>x &amp; y &lt; z</Note>",
      "prefix:rest",
      "",
      "<Open>",
      // WriteLine keeps its text as it stands
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>",
      "1;\"a&b\";<c>",
  };
  EXPECT_EQ(Vec(f.Lines), expected);
  EXPECT_EQ(f.shown, expected);
  EXPECT_TRUE(f.LineBuffer.empty());
  EXPECT_TRUE(f.Lines.CaseSensitive());
  EXPECT_FALSE(f.Lines.Sorted());
}

TEST(EFFileNames, PartsOfAPath) {
  struct Case {
    std::string path, folder, name;
  } cases[] = {
      {"/home/anna/f.xml", "/home/anna/", "f.xml"},
      {"C:\\Out\\f.xml", "C:\\Out\\", "f.xml"},
      {"D:f.xml", "D:", "f.xml"},
      {"f.xml", "", "f.xml"},
      {"/media/anna/FLASH/", "/media/anna/FLASH/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EFFolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(EFFileNamePart(c.path), c.name) << c.path;
  }
}

TEST(EFFileNames, TheChosenNameIsPutBackToThePrescribedOne) {
  struct Case {
    std::string chosen, prescribed, result;
    bool restored;
  } cases[] = {
      {"/home/anna/Other.xml", "NO_NDFL6.xml", "/home/anna/NO_NDFL6.xml", true},
      {"/home/anna/NO_NDFL6.xml", "NO_NDFL6.xml", "/home/anna/NO_NDFL6.xml", false},
      // exact comparison: a change of case counts as a change
      {"/home/anna/no_ndfl6.xml", "NO_NDFL6.xml", "/home/anna/NO_NDFL6.xml", true},
      {"/media/anna/FLASH/", "A.csv", "/media/anna/FLASH/A.csv", true},
      {"B.csv", "A.csv", "A.csv", true},
      // nothing prescribed: the chosen name stands
      {"/home/anna/mine.txt", "", "/home/anna/mine.txt", false},
  };
  for (const auto& c : cases) {
    std::string name = c.chosen;
    EXPECT_EQ(EFPrescribedNameRestore(name, c.prescribed), c.restored) << c.chosen;
    EXPECT_EQ(name, c.result);
  }
}

TEST(EFFileNames, ShownNamesBreakAfterSeparatorsWithin40Characters) {
  EXPECT_EQ(EFNameShown("/home/anna/f.xml"), "/home/anna/f.xml");
  EXPECT_EQ(EFNameShown("/media/anna/FLASH_DRIVE/reports/NO_NDFL6_7700_7700_1234567890.xml"),
            "/media/anna/FLASH_DRIVE/reports/NO_\r"
            "NDFL6_7700_7700_1234567890.xml");
  EXPECT_EQ(EFNameShown("C:\\Work\\Reports\\Bank\\List_Of_Card_Accounts_2024.xml"),
            "C:\\Work\\Reports\\Bank\\List_Of_Card_\rAccounts_2024.xml");
  // no break character in reach: cut hard
  EXPECT_EQ(EFNameShown(std::string(45, 'x')), std::string(40, 'x') + "\r" + "xxxxx");
}

TEST(EFDriveItems, OneItemPerPlaceCaptionedWithItsFolder) {
  std::vector<plat::SavePlace> places = {{"/media/anna/FLASH/", true}, {"/home/anna/", false}};
  auto items = EFDriveItems(places);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "/media/anna/FLASH/");
  EXPECT_EQ(items[0].Name, "PopupMenuDisk0");
  EXPECT_EQ(items[0].Hint, S("Сохранение на диск /media/anna/FLASH/"_cp));
  EXPECT_EQ(items[0].Folder, "/media/anna/FLASH/");
  EXPECT_EQ(items[1].Name, "PopupMenuDisk1");
  EXPECT_EQ(items[1].Folder, "/home/anna/");
  EXPECT_TRUE(EFDriveItems({}).empty());
}

// ---- The form ----

namespace {

// A writer as the modules make them: its folder and prescribed name, its lines.
class TestWriter : public TFormEFFile {
 public:
  std::string folder;  // 1251, with a trailing "/"
  std::string prescribed = "REESTR_01.xml";
  std::function<void(TestWriter&)> build;
  int generated = 0;
  bool panelShownWhileGenerating = false;

  void SaveFolderReset() override {
    TFormEFFile::SaveFolderReset();
    SaveDialog1->InitialDir = folder;
    SaveDialog1->FileName = prescribed;
  }
  void Generate() override {
    ++generated;
    panelShownWhileGenerating = PanelProgress->Visible() && PanelProgress->Enabled();
    if (build) build(*this);
  }
};

class EFFileFormTest : public ::testing::Test {
 protected:
  EFFileFormTest() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    form_.folder = plat::Utf8ToCp1251(dir_.path()) + "/";
    form_.build = [](TestWriter& w) {
      w.WriteTag(0, "File", false);
      w.WriteElement(2, "Name", "one");
      w.WriteTag(0, "File", true);
    };
  }
  ~EFFileFormTest() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // Shows the form; `inside` runs once the generation is done; the form is
  // then closed with "&Закрыть".
  int ShowAndDo(const std::function<void()>& inside, bool run = false) {
    ui_->Answer("FormEFFile", [&](ui::Form&) {
      ui_->Advance(100);
      if (inside) inside();
      ui::Click(form_.BitBtnCancel);
    });
    if (run) {
      form_.Run();
      return form_.ModalResult();
    }
    return form_.ShowModal();
  }

  // The next message window: its text is kept, the named button pressed.
  void AnswerMessage(const char* button, std::vector<std::string>* texts = nullptr) {
    ui_->Answer("FormQzMsg", [=](ui::Form& f) {
      auto& m = static_cast<TFormQzMsg&>(f);
      if (texts) texts->push_back(m.Caption() + "|" + m.Label1->Caption());
      ui::Click(ui::FindIn<ui::Button>(f, button));
    });
  }

  // The next save dialog: answered with the given name in its initial folder
  // (nullopt: cancelled).
  void AnswerDialog(const std::optional<std::string>& name, std::string* seenFolder = nullptr,
                    std::string* seenName = nullptr) {
    qztest::AnswerSaveDialog(ui_, name, seenFolder, seenName);
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir_.path())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  ui::HeadlessScope ui_;
  TempDir dir_;
  TestWriter form_;
};

}  // namespace

TEST_F(EFFileFormTest, CreatedAsDesigned) {
  EXPECT_EQ(form_.Name(), "FormEFFile");
  EXPECT_EQ(form_.Caption(), S("Сформированный файл"_cp));
  EXPECT_EQ(form_.Width(), 480);
  EXPECT_EQ(form_.Height(), 360);
  EXPECT_EQ(form_.Constraints().minWidth, 440);
  EXPECT_EQ(form_.Constraints().minHeight, 300);
  EXPECT_EQ(form_.Position, ui::FormPosition::ScreenCenter);

  EXPECT_EQ(form_.MemoFile->Bars, ui::ScrollBars::Both);
  EXPECT_FALSE(form_.MemoFile->WordWrap);
  EXPECT_FALSE(form_.MemoFile->WantReturns);
  EXPECT_EQ(form_.MemoFile->Hint(), S("Содержимое сформированного файла"_cp));
  EXPECT_FALSE(form_.PanelProgress->Visible());
  EXPECT_FALSE(form_.PanelProgress->Enabled());
  EXPECT_EQ(form_.GaugeProgress->Width(), 250);

  EXPECT_EQ(form_.BitBtnSaveA->Caption(), S("&На диск"_cp));
  EXPECT_TRUE(form_.BitBtnSaveA->Default());
  EXPECT_EQ(form_.BitBtnSave->Caption(), S("&Сохранить"_cp));
  EXPECT_FALSE(form_.BitBtnFNTaxDoc->Visible());
  EXPECT_FALSE(form_.BitBtnFNTaxDoc->Enabled());
  EXPECT_EQ(form_.BitBtnCancel->Caption(), S("&Закрыть"_cp));
  EXPECT_TRUE(form_.BitBtnCancel->Cancel());
  EXPECT_EQ(form_.BitBtnCancel->ModalResult, ui::mrCancel);
  EXPECT_EQ(form_.SaveDialog1->Filter, S("(*.*) Все файлы|*.*"_cp));
  EXPECT_FALSE(form_.TimerActivate->Enabled());
  EXPECT_EQ(form_.TimerActivate->Interval(), 100);

  // bottom to top: status bar, buttons, progress (while shown)
  form_.PanelProgress->Show();
  EXPECT_LT(form_.PanelProgress->Top(), form_.PanelDown->Top());
  EXPECT_LT(form_.PanelDown->Top(), form_.StatusBar->Top());
  EXPECT_EQ(form_.MemoFile->Top() + form_.MemoFile->Height(), form_.PanelProgress->Top());
}

TEST_F(EFFileFormTest, GenerateRuns100msAfterShowingAndOnlyOnce) {
  form_.build = [](TestWriter& w) {
    w.GaugeProgress->SetMaxValue(10);
    w.GaugeProgress->SetProgress(5);
    w.LabelProgress->SetCaption("5 / 10");
    w.WriteLine("a");
    w.WriteLine("b");
  };
  ui_->Answer("FormEFFile", [&](ui::Form&) {
    ui_->Advance(99);
    EXPECT_EQ(form_.generated, 0);
    ui_->Advance(1);
    EXPECT_EQ(form_.generated, 1);
    ui_->Advance(1000);
    EXPECT_EQ(form_.generated, 1);
    EXPECT_FALSE(form_.TimerActivate->Enabled());

    EXPECT_TRUE(form_.panelShownWhileGenerating);
    EXPECT_FALSE(form_.PanelProgress->Visible());
    EXPECT_FALSE(form_.PanelProgress->Enabled());
    EXPECT_EQ(form_.GaugeProgress->MaxValue(), 0);
    EXPECT_EQ(form_.GaugeProgress->Progress(), 0);
    EXPECT_EQ(form_.LabelProgress->Caption(), "");
    EXPECT_EQ(form_.MemoFile->Lines().ToVector(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(form_.ActiveControl(), form_.MemoFile);
    EXPECT_EQ(form_.MemoFile->SelStart(), 0);
    EXPECT_EQ(form_.MemoFile->SelLength(), 0);
    ui::PressEsc();
  });
  EXPECT_EQ(form_.ShowModal(), ui::mrCancel);
  EXPECT_EQ(Vec(form_.Lines), (std::vector<std::string>{"a", "b"}));
}

TEST_F(EFFileFormTest, TheMemoFollowsTheLinesWhileMessagesAreProcessed) {
  std::vector<std::string> seenEarly, seenLater;
  form_.build = [&](TestWriter& w) {
    w.WriteLine("1");
    w.WriteLine("2");
    ui::App().ProcessMessages();  // too soon after the start: not yet
    seenEarly = w.MemoFile->Lines().ToVector();
    ui_->Advance(TFormEFFile::kMemoFlushMs);
    w.WriteLine("3");
    ui::App().ProcessMessages();
    seenLater = w.MemoFile->Lines().ToVector();
    for (int i = 4; i <= 2000; ++i) w.WriteLine(std::to_string(i));
  };
  ShowAndDo([&] {
    EXPECT_TRUE(seenEarly.empty());
    EXPECT_EQ(seenLater, (std::vector<std::string>{"1", "2", "3"}));
    auto shown = form_.MemoFile->Lines().ToVector();
    ASSERT_EQ(shown.size(), 2000u);
    EXPECT_EQ(shown.back(), "2000");
  });
  // Lines finished outside Generate show at the next processing of messages.
  form_.WriteLine("late");
  ui::App().ProcessMessages();
  EXPECT_EQ(form_.MemoFile->Lines().ToVector().back(), "late");
}

TEST_F(EFFileFormTest, AFailingGenerateStillHidesTheProgress) {
  form_.build = [](TestWriter& w) {
    w.WriteLine("half");
    throw std::runtime_error("writer failed");
  };
  form_.Show();
  EXPECT_THROW(form_.TimerActivateTimer(form_.TimerActivate), std::runtime_error);
  EXPECT_FALSE(form_.PanelProgress->Visible());
  EXPECT_FALSE(form_.PanelProgress->Enabled());
  EXPECT_EQ(form_.MemoFile->Lines().ToVector(), std::vector<std::string>{"half"});
  EXPECT_EQ(form_.ActiveControl(), form_.MemoFile);
  form_.Hide();
}

TEST_F(EFFileFormTest, SaveWritesUnderThePrescribedNameWithTheLinesEndedByCrLf) {
  std::string folderSeen, nameSeen;
  std::vector<std::string> texts;
  AnswerDialog("REESTR_01.xml", &folderSeen, &nameSeen);
  AnswerMessage("OKButton", &texts);
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });

  EXPECT_EQ(folderSeen, form_.folder);
  EXPECT_EQ(nameSeen, "REESTR_01.xml");
  EXPECT_EQ(dir_.Read("REESTR_01.xml"), "<File>\r\n  <Name>one</Name>\r\n</File>\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"REESTR_01.xml"});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], S("Сообщение|\rФайл:\r\""_cp) + EFNameShown(form_.folder + "REESTR_01.xml") +
                          S("\"\rсохранен успешно.\r"_cp));
}

TEST_F(EFFileFormTest, AChangedNameIsPutBackWithAWarning) {
  std::vector<std::string> texts;
  AnswerDialog("Other.xml");
  AnswerMessage("OKButton", &texts);  // the warning ("Да")
  AnswerMessage("OKButton", &texts);  // saved
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });

  EXPECT_EQ(Entries(), std::vector<std::string>{"REESTR_01.xml"});
  EXPECT_EQ(form_.SaveDialog1->FileName, form_.folder + "REESTR_01.xml");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], S("Внимание!|\rИмя файла не должно изменяться!\r"_cp) +
                          S("Будет восстановлено предписанное имя:\r\""_cp) +
                          EFNameShown(form_.folder + "REESTR_01.xml") + "\"\r");
  EXPECT_NE(texts[1].find(S("сохранен успешно"_cp)), std::string::npos);
}

TEST_F(EFFileFormTest, CancellingTheDialogWritesAndShowsNothing) {
  AnswerDialog(std::nullopt);
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });
  EXPECT_TRUE(Entries().empty());
}

TEST_F(EFFileFormTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  dir_.Write("REESTR_01.xml", "old");
  std::vector<std::string> texts;
  AnswerDialog("REESTR_01.xml");
  AnswerMessage("Cancel2Button", &texts);  // "Отмена"
  AnswerDialog("REESTR_01.xml");
  AnswerMessage("OK2Button", &texts);  // "Заменить"
  AnswerMessage("OKButton", &texts);   // saved
  ShowAndDo([&] {
    ui::Click(form_.BitBtnSave);
    EXPECT_EQ(dir_.Read("REESTR_01.xml"), "old");
    ui::Click(form_.BitBtnSave);
  });
  EXPECT_EQ(dir_.Read("REESTR_01.xml"), "<File>\r\n  <Name>one</Name>\r\n</File>\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"REESTR_01.xml"});
  ASSERT_EQ(texts.size(), 3u);
  const std::string question = S("Внимание!|\rФайл:\r\""_cp) + EFNameShown(form_.folder + "REESTR_01.xml") +
                               S("\"\rуже существует!\r\rЗаменить его?\r"_cp);
  EXPECT_EQ(texts[0], question);
  EXPECT_EQ(texts[1], question);
}

TEST_F(EFFileFormTest, TheReplaceQuestionShowsItsButtons) {
  dir_.Write("REESTR_01.xml", "old");
  AnswerDialog("REESTR_01.xml");
  ui_->Answer("FormQzMsg", [](ui::Form& f) {
    auto& m = static_cast<TFormQzMsg&>(f);
    EXPECT_EQ(m.OK2Button->Caption(), S("Заменить"_cp));
    EXPECT_EQ(m.Cancel2Button->Caption(), S("Отмена"_cp));
    ui::PressEsc();  // no answer is no
  });
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });
  EXPECT_EQ(dir_.Read("REESTR_01.xml"), "old");
}

TEST_F(EFFileFormTest, AWriteErrorIsShownAndTheFormStaysOpen) {
  form_.folder += "missing/";
  std::vector<std::string> texts;
  AnswerDialog("REESTR_01.xml");
  AnswerMessage("CancelButton", &texts);
  ShowAndDo([&] {
    ui::Click(form_.BitBtnSave);
    EXPECT_EQ(form_.ModalResult(), ui::mrNone);
    EXPECT_TRUE(form_.Visible());
  });
  EXPECT_TRUE(Entries().empty());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], S("Внимание!|\rПроизошла ошибка записи файла:\r\""_cp) +
                          EFNameShown(form_.folder + "REESTR_01.xml") +
                          S("\"!\r\rПовторите попытку после устранения причин.\r"_cp));
}

TEST_F(EFFileFormTest, TheDialogMayNotMoveTheCurrentFolder) {
  TempDir other;
  qztest::ChangeDir here(dir_.path());
  ui_->AnswerFile("SaveDialog1", [&](ui::FileDialog& d) {
    EXPECT_EQ(chdir(other.path().c_str()), 0);
    d.FileName = d.InitialDir + "REESTR_01.xml";
    return true;
  });
  AnswerMessage("OKButton");
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });
  EXPECT_EQ(std::filesystem::current_path().string(), dir_.path());
}

TEST_F(EFFileFormTest, ADriveItemOpensTheDialogInItsFolder) {
  TempDir stick;
  const std::string stickFolder = plat::Utf8ToCp1251(stick.path()) + "/";
  form_.DrivesBuild({{form_.folder, false}, {stickFolder, true}});
  std::string folderSeen;
  AnswerDialog("REESTR_01.xml", &folderSeen);
  AnswerMessage("OKButton");
  ShowAndDo([&] {
    ui::Click(form_.BitBtnSaveA);
    ui::PopupMenu* menu = ui_->LastPopup();
    ASSERT_EQ(menu, form_.PopupMenu1);
    ASSERT_EQ(menu->Items()->Count(), 2);
    ui::MenuItem* item = menu->Items()->Item(1);
    EXPECT_EQ(item->Name(), "PopupMenuDisk1");
    EXPECT_EQ(item->Caption(), stickFolder);
    EXPECT_EQ(item->Hint(), S("Сохранение на диск "_cp) + stickFolder);
    ui::ClickMenu(item);
  });
  EXPECT_EQ(folderSeen, stickFolder);
  EXPECT_EQ(stick.Read("REESTR_01.xml"), "<File>\r\n  <Name>one</Name>\r\n</File>\r\n");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(EFFileFormTest, RunOffersTheUsersHomeFolder) {
  TempDir home;
  const char* old = getenv("HOME");
  std::string saved = old ? old : "";
  setenv("HOME", home.path().c_str(), 1);
  ShowAndDo(
      [&] {
        ui::Click(form_.BitBtnSaveA);
        ASSERT_EQ(ui_->LastPopup(), form_.PopupMenu1);
        bool found = false;
        for (ui::MenuItem* item : form_.PopupMenu1->Items()->Items())
          found |= item->Caption() == plat::Utf8ToCp1251(home.path()) + "/";
        EXPECT_TRUE(found);
      },
      true);
  if (old) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
  EXPECT_EQ(form_.ModalResult(), ui::mrCancel);
}

TEST_F(EFFileFormTest, TheBaseFolderIsTheProgramsWithNoName) {
  TFormEFFile base;
  base.SaveDialog1->FileName = "x.xml";
  base.SaveFolderReset();
  EXPECT_EQ(base.SaveDialog1->InitialDir, plat::ProgramFolder());
  EXPECT_EQ(base.SaveDialog1->FileName, "");
}

TEST_F(EFFileFormTest, SaveToFolderWritesWithoutDialogOrSuccessMessage) {
  form_.build = [](TestWriter& w) { w.WriteLine("x"); };
  ShowAndDo([&] {
    form_.SaveFolderReset();
    EXPECT_TRUE(form_.SaveToFolder());
  });
  EXPECT_EQ(dir_.Read("REESTR_01.xml"), "x\r\n");
  EXPECT_EQ(form_.SaveDialog1->FileName, form_.folder + "REESTR_01.xml");

  // a folder without its separator gets one
  form_.SaveDialog1->InitialDir = plat::Utf8ToCp1251(dir_.path());
  form_.SaveDialog1->FileName = "B.txt";
  EXPECT_TRUE(form_.SaveToFolder());
  EXPECT_EQ(dir_.Read("B.txt"), "x\r\n");
}

TEST_F(EFFileFormTest, DoSavePrepareDecidesWhatIsWritten) {
  struct Upper : TestWriter {
    void DoSavePrepare(plat::StringList& list) override {
      TFormEFFile::DoSavePrepare(list);
      list.Add("<!-- end -->");
    }
  } writer;
  writer.folder = form_.folder;
  writer.WriteLine("<a/>");
  writer.SaveFolderReset();
  EXPECT_TRUE(writer.SaveToFolder());
  EXPECT_EQ(dir_.Read("REESTR_01.xml"), "<a/>\r\n<!-- end -->\r\n");
  EXPECT_EQ(Vec(writer.Lines), std::vector<std::string>{"<a/>"});
}

TEST_F(EFFileFormTest, ASavedValueWithMarkupCharactersIsWellFormedAndComesBack) {
  const std::string value = S("ООО \"Ёлка\" & сыновья <оптом>, 'дёшево'"_cp);
  form_.build = [&](TestWriter& w) {
    w.WriteLine("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
    w.TagOpen(0, "File");
    w.TagAttr(0, "Org", value);
    w.TagClose(0, "");
    w.WriteElement(2, "Name", value);
    w.TagOpen(2, "Empty");
    w.TagAttr(0, "Amp", "&");
    w.TagClose(0, "/");
    w.WriteTag(0, "File", true);
  };
  AnswerDialog("REESTR_01.xml");
  AnswerMessage("OKButton");
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });

  const std::string file = "'" + (dir_ / "REESTR_01.xml") + "'";
  int status = 0;
  std::string diagnostics = Output("xmllint --noout " + file + " 2>&1", status);
  EXPECT_EQ(status, 0) << diagnostics;
  EXPECT_EQ(diagnostics, "");
  // xmllint prints a string result in UTF-8 with a line feed after it.
  const std::string utf8 = plat::Cp1251ToUtf8(value) + "\n";
  EXPECT_EQ(Output("xmllint --xpath 'string(/File/Name)' " + file, status), utf8);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Output("xmllint --xpath 'string(/File/@Org)' " + file, status), utf8);
  EXPECT_EQ(Output("xmllint --xpath 'string(/File/Empty/@Amp)' " + file, status), "&\n");
}
