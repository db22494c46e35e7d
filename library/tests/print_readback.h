#pragma once
// Printed documents in tests: a recording program standing in for a viewer or
// the desktop's opener, and an RTF read back by an independent word processor
// (LibreOffice headless, converting it to flat ODF) as the texts of its table rows.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// A program that writes its arguments, one a line, into seen.txt beside itself.
inline void Recorder(const TempDir& dir, const std::string& name) {
  dir.Write(name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/seen.txt\"\n");
  std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
}
// What the recorder was given; empty when it did not run within five seconds.
inline std::string Seen(const TempDir& dir) {
  for (int i = 0; i < 500; ++i) {
    const std::string seen = dir.Read("seen.txt");
    if (!seen.empty()) return seen;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

inline std::string FindSoffice() {
  for (const char* p : {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/lib/libreoffice/program/soffice"})
    if (std::filesystem::exists(p)) return p;
  return {};
}

// The flat ODF text of a document converted in dir (out/<stem>.fodt); empty
// when the conversion failed.
inline std::string FlatOdf(const TempDir& dir, const std::string& soffice, const std::string& document) {
  const ProgramRun run = RunProgram(dir, soffice,
                                    {"-env:UserInstallation=file://" + (dir / "profile"), "--headless",
                                     "--convert-to", "fodt", "--outdir", dir / "out", document});
  if (run.exitCode != 0) return {};
  return dir.Read("out/" + std::filesystem::path(document).stem().string() + ".fodt");
}

// The text of every table row of a flat ODF text: each cell's text with the
// layout's blanks run together, cells joined by "|".
inline std::vector<std::string> TableRows(const std::string& xml) {
  std::vector<std::string> rows;
  for (std::size_t tr = xml.find("<table:table-row"); tr != std::string::npos; tr = xml.find("<table:table-row", tr + 1)) {
    const std::size_t end = xml.find("</table:table-row>", tr);
    std::string row;
    bool first = true;
    for (std::size_t td = xml.find("<table:table-cell", tr); td < end; td = xml.find("<table:table-cell", td + 1)) {
      const std::size_t close = std::min(xml.find("</table:table-cell>", td), end);
      std::string text;
      bool tag = false;
      for (std::size_t i = td; i < close; ++i) {
        const char c = xml[i];
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (tag) continue;
        else if (c != ' ' && c != '\n') text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      row += (first ? "" : "|") + text;
      first = false;
      td = close;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace qztest
