#pragma once
// The data file ("._nd") that carries a report's certificates to another
// report: a byte-for-byte copy of the certificate file. Loading one appends
// its records to the certificate file under fresh codes; the edit and busy
// counters are not copied, so a loaded certificate is neither open nor busy.

#include <string>
#include <vector>

// The certificate file copied whole to target (replacing it); a failed copy
// leaves nothing at target's name.
bool P050DataExport(const std::string& people, const std::string& target);

// The records of source appended to people, each under the first code not in
// use; log gets each record's line (with " НЕ добавлен" for those not
// added). False when a file does not open, a record is not read or not
// added (every later one is then not added either).
bool P050DataImport(const std::string& source, const std::string& people, std::vector<std::string>& log);
