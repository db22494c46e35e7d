#pragma once
// The import of certificates from the payroll totals (Soval16a's 2-NDFL data
// set) for the persons chosen in the personnel file: the model that binds
// the module for one run, asks it for each person's rates and records and
// hands each person's sections to the certificate job's quiet add, writing
// the protocol as it goes; and TFormImp16, the protocol window over it.

#include <functional>
#include <string>
#include <vector>

#include "library/efiles/EFFile.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Gorva218a/P050Card.h"

class TQzBFieldList;
class TQzBase;
struct THeadVar;

// The person's residence status at the end of month monthMax of the year,
// from the status history (ФСк, ФС1, ФС2); empty when no row qualifies.
std::string P050StatusOfPeriod(TQzBFieldList& person, int year, int monthMax);

// A rate of the totals as a section: its letter (empty: the rate is passed
// over) and the protocol lines, each starting with three blanks.
struct TP050RateLetter {
  std::string Letter;
  std::vector<std::string> Lines;
};
TP050RateLetter P050RateLetterOf(bool resident, const std::string& rate, int number);

class TImp16Model {
 public:
  TImp16Model(const THeadVar& var, TP050Job& job) : Var(var), Job(job) {}
  const THeadVar& Var;
  TP050Job& Job;

  // The chosen persons' card keys in their order, and the personnel file
  // their records are copied from.
  std::vector<std::string> Persons;
  std::string PersonnelFile;
  bool LoadWithoutIncome = false;
  int MonthMax = 12;
  // The report's settings: year, start number, sign, OKTMO and KPP; the
  // start number in the main window.
  int Year = 0, StartNumber = 1, Sign = 1;
  std::string Oktmo, Kpp, WindowNumber;
  std::string LogFolder;
  int LogLevel = 0;
  plat::ui::Bitmap Icon;

  bool Idle = true;
  bool CancelRequested = false;

  // A protocol line.
  std::function<void(const std::string&)> Protocol;
  // Before person k of n and after each person (the window processes its
  // messages there, which lets the close button ask for the stop).
  std::function<void(int k, int n)> Step;
  std::function<void()> Advance;
  // The import starts (true) and ends: the close button's role.
  std::function<void(bool running)> Running;
  // The job's quiet add of a certificate from the person's record (Job.Source
  // set) and Job.Sections.
  std::function<void(TQzBFieldList& person)> Add;
  // The number of the certificate a person (personnel number, surname)
  // already has; empty when none.
  std::function<std::string(const std::string& tab, const std::string& surname)> Existing;

  // Binds the totals module for the run and imports when it is ready.
  void Generate();
  void ImportRun(TDllSoval16a& totals);

 private:
  void Line(const std::string& line);
  void Frame(const std::vector<std::string>& lines, std::size_t width);
  void PersonImport(TDllSoval16a& totals, const std::string& key, TQzBase& buffer);
  int number_ = 1;
};

// The protocol window: TFormEFFile without its saves; the close button
// cancels a running import.
class TFormImp16 : public TFormEFFile {
 public:
  TFormImp16(TImp16Model& model, plat::ui::Component* owner = nullptr);
  TImp16Model& Model;
  // Held around the run (the main list's refresh).
  std::function<void()> TimerLock, TimerUnlock;

  void Generate() override;
  void ProgressReset() override;
  void BitBtnCancelClick(plat::ui::Object* sender) override;
  void Run() override;
};
