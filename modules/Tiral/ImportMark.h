#pragma once
// The copy an import keeps of the card bases whose month it replaces, and
// the mark of its run, for the imports of every build (2010 to 2018).
//
// Before the first base is touched, every card base of the year folder
// ("*SocProf*.QzB" with its index "*SocProf*.Qzi") is copied into the
// folder "ImportSave" beside them (a base another program holds is first
// asked for as the library asks, and still held, the run does not begin);
// then the mark "Import._Run" is made in
// the year folder, naming the year, the month and the files copied, and it
// is held open (locked) while the run goes. A run that completes removes the
// mark, then the copies. A mark that nobody holds is a run that did not
// finish (killed, stopped, failed): the next look at the year's bases (the
// window's start, an import, a print, a card edit) says that the month's
// import was interrupted and puts the bases back as the copies hold them,
// removing those the run made. Only files of the program's own are added:
// no record file's layout changes.
#include <cstdint>
#include <string>

namespace tiral {

// The mark's and the copies' names in a year folder (with its separator).
std::string ImportMarkPath(const std::string& pathYear);
std::string ImportSaveFolder(const std::string& pathYear);

// One run's mark, held from Begin until Completed or the end of the object.
class TImportMark {
 public:
  TImportMark() = default;
  // Lets the mark go: unless Completed, it stays for the next look.
  ~TImportMark();
  TImportMark(const TImportMark&) = delete;
  TImportMark& operator=(const TImportMark&) = delete;

  // The year's bases copied and the run of the month marked; false when that
  // cannot be done (told, logged): then no base may be touched. An earlier
  // run's mark is looked at first: its bases put back (told), this run goes
  // on and redoes the month; put back they could not be, or that run is
  // going on now, this one does not start.
  bool Begin(const std::string& pathYear, const std::string& year, std::int32_t month);
  // The run reached its end: the mark and the copies removed.
  void Completed();
  bool Held() const { return fd_ >= 0; }

 private:
  std::string pathYear_;
  int fd_ = -1;
};

// What the look at a year folder found.
enum class TImportState {
  Whole,        // no mark: every import finished
  Restored,     // an import had not finished: told, the bases put back
  NotRestored,  // an import had not finished, the bases could not all be put back: told
  Running,      // an import is going on now (another copy of the program)
};

// The look at the year folder. `tellRunning`: whether a run going on now is
// told (a command that would read or change the bases), or passed over in
// silence (the window showing them).
TImportState ImportMarkCheck(const std::string& pathYear, bool tellRunning = true);
// A command that reads or changes the year's bases (an import, a print, a
// card edit) goes on only when no mark is there: otherwise the look told
// what it found (and put the bases back), and the command stops, so that
// the user gives it again on the bases shown anew.
bool ImportBasesWhole(const std::string& pathYear);
// The year's bases were deleted: a mark left by a run that did not finish
// and its copies go too, so nothing is put back into the empty year.
void ImportMarkForget(const std::string& pathYear);

}  // namespace tiral
