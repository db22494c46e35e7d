#pragma once
// The sick-leave module's direct writes into other subsystems' card files:
// every record of a person's key, in file order, prepared for rewriting.
#include <functional>
#include <string>

class TQzBase;

namespace brenik {

// `each` gets every record whose trimmed К is the key, read for rewriting,
// and says whether it is to be written back (its fields regrouped first).
// any: a record had the key; posted: every record to be written back was.
// False when the file does not open (the library has asked).
bool RecordsRewrite(const std::string& file, const std::string& key, bool& any, bool& posted,
                    const std::function<bool(TQzBase&)>& each);

}  // namespace brenik
