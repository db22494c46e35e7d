#pragma once
// The return checked by xmllint against the project's own schema of the
// report (schemas/szv-stazh); the diagnostics when it fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace pelkortest {

inline ::testing::AssertionResult ValidatesFile(const std::string& file) {
  std::string out;
  FILE* p = popen(("xmllint --noout --schema '" + std::string(QZ_PELKOR_XSD) + "/szv.xsd' '" + file + "' 2>&1").c_str(),
                  "r");
  if (!p) return ::testing::AssertionFailure() << "no xmllint";
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  if (status == 0 && out.find("validates") != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << out;
}

// The UTF-8 text written into dir and checked.
inline ::testing::AssertionResult Validates(const std::string& utf8, const std::string& dir) {
  const std::string file = dir + "/return.xml";
  std::ofstream(file, std::ios::binary) << utf8;
  return ValidatesFile(file);
}

}  // namespace pelkortest
