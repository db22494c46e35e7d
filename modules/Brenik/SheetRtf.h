#pragma once
// The benefit sheet printout "РАСЧЕТ БОЛЬНИЧНОГО ЛИСТА", stated once for the
// sick-leave builds: the document is a run of pieces, each followed by CR LF,
// fixed Cyrillic as hex escapes, every value of the card through RtfEscape.
// TSheetRtf gives the pieces (the prolog, the paragraph formats, the
// character groups, the row format and the cell sets S0 to S3, a row's end);
// SheetDocument writes the 2011 sheet from them. An older build's sheet
// writes its own rows on the same pieces.
#include <array>
#include <functional>
#include <string>
#include <string_view>

class TQzFile;
struct TQzHeadVarItem;

namespace brenik {

// The character groups of the sheet.
enum class TRtfChars { Plain, Bold, BoldUnderlined, Value, Caption8, Cell9, Cell9Bold, Total9Bold, Text10, Small5 };
enum class TRtfAlign { Left, Centre, Right, Justified };
// The cell sets of the table: S0 (row 0), S1 (row 1), S2 (rows 2 to 12), S3 (the last row).
enum class TRtfCellSet { S0, S1, S2, S3 };

class TSheetRtf {
 public:
  explicit TSheetRtf(TQzFile& file) : file_(file) {}

  // A piece as it stands, then CR LF.
  void Piece(std::string_view text);
  // A value: the text through RtfEscape, then CR LF.
  void Value(std::string_view text);

  // The fixed header: start, fonts, colours, styles, the other groups, page,
  // document settings, section and outline numbering.
  void Prolog();
  void TitlePara();
  void HeadingPara();
  void BodyPara(TRtfAlign align);
  void CellPara(TRtfAlign align);

  // The opening of a character group ("{" and its words, a blank).
  static std::string Open(TRtfChars chars);
  // A group of fixed text (hex escaped) and `tail` ("\cell ", "\par ").
  void Fixed(TRtfChars chars, std::string_view text, std::string_view tail = {});
  // A group holding one value as its own piece, then `tail`.
  void Grouped(TRtfChars chars, std::string_view value, std::string_view tail = {});

  // The row format of row n and the definitions of its cells.
  void RowDefinition(int row, TRtfCellSet set, bool last = false);
  // The row's end: a left cell paragraph and a group of `words` holding the
  // definition again, \row and, but in the last row, \ltrrow.
  void RowEnd(TRtfChars words, int row, TRtfCellSet set, bool last = false);

  // The cells of the left block in rows 2 to 13: a caption (or an empty
  // value), the earnings and the days (an empty value), then the empty gap
  // cell.
  void LeftBlock(std::string_view caption, std::string_view earnings, std::string_view days = {});
  // The right block's row: the name cell, the days cell and the sum cell in
  // 9 point bold (a missing one as no text), then the closing cell. A fixed
  // name is template text (hex escaped), otherwise a value.
  void RightBlock(const std::string* name, const std::string* days, const std::string* sum, bool fixedName = false);

 private:
  std::string CellDefinitions(int row, TRtfCellSet set) const;
  TQzFile& file_;
};

// What the card shows where the sheet prints it.
struct TSheetPrint {
  std::string EditTn, EditFio, EditSt, EditFn, EditPr, ComboBox1, EditSped;  // ComboBox1: the reason
  std::array<std::string, 4> ButtonK, Edit;  // ButtonK1..ButtonK4 captions, Edit1..Edit4
  std::string EditT1, Label20;               // the divisor days; the earnings total, the cap applied
  std::string EditC_Or, EditNch_Or, EditD_Or, EditSym_Or;
  std::string EditC_Fss, EditNch_Fss, EditD_Fss, EditSym_Fss;
  std::string EditItN;
  std::string EditKNDFL, EditNNDFL, EditSNDFL, EditKFssNDFL, EditNFssNDFL, EditSFssNDFL;
  std::array<std::string, 3> EditKF, EditNF, EditSF;
  std::string EditItU, EditItR;
};

// The table's left block, rows 1 to 12: a caption, the earnings and the
// days each; and the days beside the earnings' total.
struct TSheetLeft {
  std::array<std::string, 12> ButtonK, Edit, EditT;
  std::string TotalDays;
};
// The newer builds' left block: the four captions and earnings, days only
// in the first row, the rest empty.
TSheetLeft SheetLeftOf(const TSheetPrint& values);

// The prolog, the heading paragraphs and the table's rows 0 to 3 (the
// employer's accrual), alike in every build.
void SheetTop(TSheetRtf& r, const TSheetPrint& values, const TSheetLeft& left);
void SheetTop(TSheetRtf& r, const TSheetPrint& values);

// The last row (the earnings' total and `totalDays`, `paid` named beside
// the amount paid, with `paidDays`; `fixed`: the name as template text)
// and the document's end.
void SheetEnd(TSheetRtf& r, const TSheetPrint& values, const std::string* paid, const std::string* paidDays, bool fixed,
              std::string_view totalDays = {});

// The whole document into a file open for writing; a failed write skips the
// rest, the caller reads the file's error state. The older builds give
// their twelve months as the left block.
void SheetDocument(TQzFile& file, const TSheetPrint& values, const TSheetLeft& left);
void SheetDocument(TQzFile& file, const TSheetPrint& values);

// The older builds' sheet: the twelve months with their days down the left
// block, the days' total beside the earnings' total; every other cell as
// the newer builds print it.
void BenefitSheetWrite(TQzFile& file, const TSheetPrint& values, const TSheetLeft& months);

// <data folder>Brenik<YY><MM>.rtf
std::string SheetFileName(const std::string& dataFolder, int year, int month);

// The older builds' document command after the editor's check: the working
// month's sheet written anew by `write` (the previous one of the month replaced) and
// shown with the clone's document program, where "Start" or none means the
// desktop's opener. A file that cannot be written: "Внимание!" with
// "\rОшибка создания файла:\r<file>\r", nothing shown, false.
bool BenefitSheetPrint(const TQzHeadVarItem& c, const std::function<void(TQzFile&)>& write);

}  // namespace brenik
