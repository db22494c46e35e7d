#pragma once
// The sum of one person's lines of a month's totals file: the lines whose
// КОД is the person key, each matched by its code-book key НУК where both
// it and the asked key are given, else by its code НАЧ ("НН" every accrual,
// "УУ" every deduction, any other text that code). Both totals builds answer
// their value query with it.
#include <cstdint>
#include <string>

namespace soval {

class TMainUse;

// True when some line matched and the file read without an error; sum is
// then their СУМ added as number texts. An empty person key gives false.
bool TotalsValueOf(std::int32_t clone, const TMainUse& use, const std::string& card, const std::string& tessar,
                   const std::string& code, std::string& sum);

}  // namespace soval
