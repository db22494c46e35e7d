// Brimo_060: the unified social tax rates, Brimo.QzB in the folder of the
// reference tables (its layout: modules/common/formats/Brimo.h). The 2010 contribution build
// chooses its category's row here and reads its rates by key.
//
// An older module: no clones and no Alarm, one state per loaded library and
// an export set of its own. Every text result goes into the caller's buffer,
// at most 1023 characters and a zero (callers pass 1024 bytes).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/system/QzDir.h"
#include "modules/common/QzBufferText.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Brimo.h"
#include "platform/codepage.h"

namespace {

using namespace brimo;

const TRefBook& BrimoBook() {
  auto rate = [](std::string_view caption, std::string_view field) {
    return TRefColumn{.Caption = caption,
                      .WidthKind = kColWidthShare,
                      .Width = 1,
                      .Field = field,
                      .Align = kColAlignRight,
                      .Key = QzColLiValue::Text};
  };
  static const TRefBook book{
      .Fields = Layout(),
      .Nouns = {"операция"_cp, "операции"_cp, "операции"_cp, "операцию"_cp, "операцией"_cp, "операции"_cp},
      .TextFields = {{kCategory, "\"", "\""}, kMin},
      .TextSeparator = ": ",
      .Columns = {rate("ФБ"_cp, kBudget),
                  rate("ФСС"_cp, kSocial),
                  rate("ФФОМС"_cp, kFederal),
                  rate("ТФОМС"_cp, kTerritorial),
                  {.Caption = "Категория"_cp,
                   .WidthKind = kColWidthShare,
                   .Width = 1,
                   .Field = kCategory,
                   .Align = kColAlignCenter}},
      .Card =
          {.Job = true,
           .Width = 500,
           .Height = 350,
           .MinWidth = 400,
           .MinHeight = 240,
           .MaxHeight = 350,
           .Edits = {{.Name = "EditPred", .Label = "Код предприятия"_cp, .Field = kCategory, .Width = 60},
                     {.Name = "EditStr", .Label = "Начало"_cp, .Field = kFrom, .Width = 80},
                     {.Name = "EditFin", .Label = "Конец"_cp, .Field = kTo, .Width = 80, .Beside = true},
                     {.Name = "EditMins", .Label = "Минимальная сумма"_cp, .Field = kMin, .Width = 90},
                     {.Name = "EditMaxs", .Label = "Максимальная сумма"_cp, .Field = kMax, .Width = 90, .Beside = true},
                     {.Name = "EditFB", .Label = "Ставка ФБ"_cp, .Field = kBudget, .Width = 60},
                     {.Name = "EditSFB", .Label = "Сумма"_cp, .Field = kBudgetSum, .Width = 90, .Beside = true},
                     // two Latin letters C, as the form has always had them
                     {.Name = "EditFss", .Label = "Ставка ФCC"_cp, .Field = kSocial, .Width = 60},
                     {.Name = "EditSFss", .Label = "Сумма"_cp, .Field = kSocialSum, .Width = 90, .Beside = true},
                     {.Name = "EditFom", .Label = "Ставка ФОМС"_cp, .Field = kFederal, .Width = 60},
                     {.Name = "EditSFom", .Label = "Сумма"_cp, .Field = kFederalSum, .Width = 90, .Beside = true},
                     {.Name = "EditTom", .Label = "Ставка ТОМС"_cp, .Field = kTerritorial, .Width = 60},
                     {.Name = "EditSTom", .Label = "Сумма"_cp, .Field = kTerritorialSum, .Width = 90, .Beside = true},
                     {.Name = "EditMet", .Label = "Метка"_cp, .Field = kMark, .Width = 90}},
           .FocusEdit = "EditPred"},
      .MatchField = kQzFieldCode,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.EditPanel = false;
            return w;
          }(),
      .OwnerField = kCategory,
  };
  return book;
}

class TBrimo : public TQzModule {
 public:
  TBrimo() : TQzModule({.Name = "Brimo_060"}) {}

  std::string Program;    // with its trailing separator
  std::string Relative;   // of the reference tables, from the program folder
  std::string Reference;  // found or made by PathDefine
  std::string FileName;
  std::string Category;  // the list shows only its rows

  // The program folder made current, the relative folder entered from it or
  // else made level by level, the user asked before each missing level.
  bool PathDefine(const std::string& program, const std::string& relative) {
    Program = PathAddSlash(program);
    if (!relative.empty()) Relative = PathAddSlash(relative);
    Reference = Program;
    const TQzDir here;  // the host's current folder, given back at the end
    TQzDir dir;
    dir.Quiet = false;
    bool found = false;
    if (dir.ChangeDir(Program)) {
      dir.SetPath(Program);
      dir.Quiet = true;
      found = dir.Enter(Relative);
      if (!found) {
        dir.Quiet = false;
        found = dir.MakePath(Relative);
      }
      if (found) Reference = dir.Path;
    }
    TQzDir back;
    back.ChangeDir(here.Path);
    FileName = Reference + "Brimo.QzB";
    return found;
  }

  // The record class the look-ups share, counted.
  void SharedCreate() {
    if (uses_++ == 0) shared_ = std::make_unique<TMainUse>(BrimoBook(), FileName);
  }
  void SharedFree() {
    if (uses_ > 0 && --uses_ == 0) shared_.reset();
  }

  // The list over a record class of its own, with the current file name.
  bool Browse(const std::string& caption) {
    TMainUse use(BrimoBook(), FileName);
    RefBrowse(BrimoBook(), use, {caption, -1, Category});
    return true;
  }
  // Choosing, started on the key in the buffer; the chosen key, or a field
  // of the chosen record, back into it.
  bool Choose(const std::string& caption, char* buffer, std::string_view resultField) {
    std::string text = QzBufferEntry(buffer);
    TMainUse use(BrimoBook(), FileName);
    std::string key = text;
    const bool chosen = RefChoose(BrimoBook(), use, {caption, -1, Category}, key);
    if (chosen) {
      if (resultField.empty()) text = key;
      else use.FieldOfCodeDef(0, key, resultField, "", text);
    }
    QzBufferPut(buffer, text);
    return chosen;
  }
  // A field of the row with that key; the buffer keeps its text when there
  // is no such row or field. True when the row exists.
  bool FieldOfKey(std::string_view field, const std::string& key, char* buffer) {
    std::string value = QzBufferEntry(buffer);
    bool found = false;
    if (!key.empty()) {
      SharedCreate();
      found = shared_->FieldOfCode(0, key, field, value);
      SharedFree();
    }
    QzBufferPut(buffer, value);
    return found;
  }

 private:
  std::unique_ptr<TMainUse> shared_;
  std::int32_t uses_ = 0;
};

TBrimo& Brimo() { return QzThisModuleAs<TBrimo>(); }

std::string Text(const char* t) { return t ? t : ""; }

QzBool Find(std::string_view field, const char* key, char* buffer) {
  return Brimo().Guard(0, [&] { return Brimo().FieldOfKey(field, Text(key), buffer); });
}

}  // namespace

QZ_MODULE(TBrimo)
QZ_EXPORT_APP_ICON(ApplicationDefineIcon)

QZ_EXPORT QzBool PathDefine(const char* program, const char* relative, const char*) {
  return Brimo().Guard(0, [&] { return Brimo().PathDefine(Text(program), Text(relative)); });
}

QZ_EXPORT void HolvenSet(const char* category) {
  Brimo().Guard(0, [&] {
    Brimo().Category = Text(category);
    return 0;
  });
}

QZ_EXPORT void MainQzBCreate() {
  Brimo().Guard(0, [] {
    Brimo().SharedCreate();
    return 0;
  });
}

QZ_EXPORT void MainQzBFree() {
  Brimo().Guard(0, [] {
    Brimo().SharedFree();
    return 0;
  });
}

// The owner is not read: the window is modal over the active one, as every
// module window is.
QZ_EXPORT QzBool Execute(void*, const char* caption, const char*) {
  return Brimo().Guard(1, [&] { return Brimo().Browse(Text(caption)); });
}

QZ_EXPORT QzBool ExecuteCard(const char* caption, std::int32_t, char* buffer) {
  return Brimo().Guard(0, [&] { return Brimo().Choose(Text(caption), buffer, {}); });
}

// Hands back the chosen record's НУК, which rate rows do not have.
QZ_EXPORT QzBool ExecuteNach(const char* caption, std::int32_t, char* buffer) {
  return Brimo().Guard(0, [&] { return Brimo().Choose(Text(caption), buffer, "НУК"_cp); });
}

QZ_EXPORT QzBool FindFbOf(const char* key, char* buffer) { return Find(kBudget, key, buffer); }
QZ_EXPORT QzBool FindFssOf(const char* key, char* buffer) { return Find(kSocial, key, buffer); }
QZ_EXPORT QzBool FindFomsOf(const char* key, char* buffer) { return Find(kFederal, key, buffer); }
QZ_EXPORT QzBool FindTomsOf(const char* key, char* buffer) { return Find(kTerritorial, key, buffer); }
