#pragma once
// The certificates' printed documents (RTF, code page 1251, lengths in
// twips, every text in Arial): the certificate of appendix 5 from a card as
// it stands, one or all of the list in "NDFL2.rtf"; the register of the
// certificates sent (KND 1110306) and the list of sums for checking, both
// "Reestr.rtf". The writers write into an open file; the rows' walk takes
// each certificate once, at its first row, and leaves out one that cannot
// be read (the register counts what it lists).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Gorva218a/P050Card.h"

class TI050Use;
class TQzFile;

// The certificate document's fixed pieces.
void P050RtfHeader(TQzFile& f);
void P050RtfPageBreak(TQzFile& f);
void P050RtfTrailer(TQzFile& f);

// One certificate: the head block, the agent and the person, then for each
// rate section its income by month, its year's deductions (rate "П" only)
// and its totals, each section closed by a signature block and the next
// one opened on a page of its own ("Страница N"). dateYMD: the report date.
void P050PrintBody(const TP050Card& card, const TI050Use& p, const std::string& dateYMD, TQzFile& f);

// What the register and the check list show of a certificate.
struct TP050ListRow {
  std::string Number, Name, Born;  // Born as DD.MM.YYYY
  struct Section {
    std::string Rate, Income, TaxCount, TaxWithheld;
  };
  std::vector<Section> Sections;
};
TP050ListRow P050ListRowOf(const TP050Card& card);

enum class TP050ListKind { Register, Check };
// The register or the check list of the rows. dateYMD: the register's date;
// fileName: the return's file name.
void P050ListWrite(TP050ListKind kind, const TI050Use& p, const std::string& dateYMD, const std::string& fileName,
                   const std::vector<TP050ListRow>& rows, TQzFile& f);

// The walk over the list's rows (record codes in the order shown): each
// certificate once, at its first row; one that cannot be read left out.
struct TP050PrintWalk {
  // The card of a record code; null when it cannot be read.
  std::function<std::unique_ptr<TP050Card>(const std::string& key)> Read;
  // "i / n" before each row.
  std::function<void(const std::string&)> Progress;
  void Run(const std::vector<std::string>& rowKeys, const std::function<void(const TP050Card&)>& each) const;
};

// "NDFL2.rtf" of all certificates: the head, each certificate after a page
// break (none before the first), the end.
void P050PrintAll(const TP050PrintWalk& walk, const std::vector<std::string>& rowKeys, const TI050Use& p,
                  const std::string& dateYMD, TQzFile& f);
// "Reestr.rtf" as the register or the check list of the rows' certificates.
void P050PrintList(TP050ListKind kind, const TP050PrintWalk& walk, const std::vector<std::string>& rowKeys,
                   const TI050Use& p, const std::string& dateYMD, const std::string& fileName, TQzFile& f);

// A print's file: the job folder and the name with every double quote
// removed from the whole path.
std::string P050PrintFile(const std::string& pathJob, std::string_view name);
// The document made anew by `write` and shown with `program` (none: the
// desktop's opener). A failed file step: "Ошибка создания файла:" with its
// name, the partial file removed, nothing shown, false.
bool P050PrintDocument(const std::string& file, const std::string& program, const std::function<void(TQzFile&)>& write);
