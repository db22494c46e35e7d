#pragma once
// The report's printed document: the form ODV-1 on a portrait page, then
// SZV-STAZH on landscape pages (7 table rows on page 1, 16 on the others,
// each page opened by the registration number, page number, INN and KPP
// and closed by the signature block). Every value comes from the report
// model as it stands; the writers write into an open file and keep no state
// but the page number the caller hands them.

#include <string>
#include <string_view>

class TQzFile;
class TPelkorModel;

// The manager's short name: the surname and the initials of the first name
// and patronymic ("И." for two characters or more, a one-letter name as it
// is), outer blanks trimmed.
std::string PelkorShortName(std::string_view surname, std::string_view name, std::string_view patronymic);

void PrintSignature(const TPelkorModel& model, TQzFile& file);
void PrintOdv1(const TPelkorModel& model, TQzFile& file);
void PrintPageHeader(const TPelkorModel& model, TQzFile& file, int page);
void PrintInnKpp(const TPelkorModel& model, TQzFile& file);
void PrintSzvColumnNumbers(TQzFile& file);
void PrintSzvTitle(const TPelkorModel& model, TQzFile& file, int& page);
void PrintSzvPersons(const TPelkorModel& model, TQzFile& file, int& page);

// The whole document, from the prolog to the closing brace.
void PelkorDocumentWrite(const TPelkorModel& model, TQzFile& file);

// The print command after the checks: the document written anew as the
// module's print file, then shown by the host's print program (the file its
// one argument) or the desktop's opener. A file that cannot be written
// gives "Ошибка создания файла:" with its name and shows nothing. False
// when the checks failed or the file could not be written.
bool PelkorPrint(TPelkorModel& model);
