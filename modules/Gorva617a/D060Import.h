#pragma once
// The import of the payroll totals' 6-NDFL data into the document: where the
// totals module is looked for, and, once its data text is cut into lists,
// the dialogue that picks the OKTMO and KPP group and the group's lines put
// into both sections. The model's ImportZar loads the module and runs these.

#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllDataset.h"

class TD060Model;

// The totals module's candidates in the order tried: under a chosen
// database's "WinOrvel\" (when folder is given), under the payroll program
// folder, and under "..\WinOrvel\" of the host's program folder; in each
// the module's file, then in "Dll\", "Soval16a\" and "Dll\Soval16a\".
std::vector<std::string> D060TotalsCandidates(const std::string& folder, const std::string& payrollProgram,
                                              const std::string& program);

// The totals module's choice among the pairs: -1 cancelled (the pair stays),
// 0 back to the question, above 0 oktmo and kpp replaced.
using TD060PairChoice = std::function<int(std::string& oktmo, std::string& kpp)>;

// The question, the pair (from the sender's OKTMO and KPP, then the choice)
// and its first group, repeated until a group is found or the user stops;
// the group's number, -1 when none is imported.
int D060ImportDialogue(TD060Model& model, const Ndfl616Data& data, const TD060PairChoice& choose);

// The group's lines: each section cleared or added to after its question,
// lines 060 to 090 taken as whole numbers, the amounts rounded, the rate-13
// rows in one line, section 2's marks by the period's last quarter; both
// lists sorted and the document marked modified.
void D060ImportGroup(TD060Model& model, const Ndfl616Data& data, int group);
