#pragma once
// A file checked by xmllint against an XML schema.
#include <cstdio>
#include <string>

namespace qztest {

// xmllint's verdict on the file: empty when valid.
inline std::string SchemaErrors(const std::string& xsd, const std::string& file) {
  const std::string command = "xmllint --noout --schema '" + xsd + "' '" + file + "' 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return "xmllint did not start";
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return pclose(p) == 0 ? "" : out;
}

}  // namespace qztest
