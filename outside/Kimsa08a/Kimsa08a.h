#pragma once
// Kimsa08a, a stand-in for the outside address classifier and country list
// that the personnel card file binds: the address editor, the check of an
// address, the country chooser and country names. Its data are small lists of
// public codes (data/ beside this file, each naming its source), built in.
//
// The check of an address (Verify), a rule of this stand-in: an address is
// correct when
//   1. its postcode (РИ), when given, is six digits;
//   2. its region is given: a region code (РР) or a region name (РРН);
//   3. its house (РД) is given.
// Every rule broken adds one remark line, in this order; values are trimmed
// before they are judged.

#include <array>
#include <string>
#include <vector>

struct TKimsaRegion {
  std::string Code, Name, Type;  // type word: "г" for the cities, else empty
};
struct TKimsaCountry {
  std::string Code, Name;
};

// The built-in lists, in the order of their files (texts 1251).
const std::vector<TKimsaRegion>& KimsaRegions();
const std::vector<TKimsaCountry>& KimsaCountries();

// The 21 address texts in the card's order: country code and name, postcode,
// code, name and type word of region, district, town, settlement and street,
// then house, building, flat.
using TKimsaAddress = std::array<std::string, 21>;
inline constexpr std::size_t kKimsaPostcode = 2, kKimsaRegionCode = 3, kKimsaRegionName = 4, kKimsaRegionType = 5,
                             kKimsaHouse = 18;

// The remarks of the check; none for a correct address.
std::vector<std::string> KimsaRemarks(const TKimsaAddress& address);
