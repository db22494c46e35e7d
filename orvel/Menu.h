#pragma once
// The main window's payroll menu as data: its tree with captions and what
// each item does, and for a module item the build it starts in a working
// year with the set-up calls that build receives. The main window makes its
// menu from MenuEntries; a new item is one more row there (a module item
// also a row of the build rules in Menu.cpp).
//
// A module command runs as every host runs one: the binding of the build
// made, its candidates (the program folder, then "<M>\", "Dll\",
// "Dll\<M>\") and the missing-module text naming "<M>.so"; load (a missing
// module shows its message and nothing else happens); log folder and level,
// LogDefine, LogEnable, the icon; the set-up calls in their order; Alarm,
// and only when it succeeded the use (Execute unless the caller gives
// another) and Retreat; LogDisable, unload.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllTable.h"
#include "orvel/HeadVar.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"

// ---- The tree ----

enum class TItemKind {
  Group,     // holds sub-items
  Module,    // one module command of the working year's build
  Books,     // a reference book of the outside module QzBs10a
  Dialog,    // a dialog of the program that another unit wires; disabled until then
  Calendar,  // the working month dialog
  Options,   // the parameters dialog
  Exit,      // closes the main window
  None,      // no command
  Line,      // a separator
};

struct TMenuEntry {
  std::string_view Parent;  // the group's item name; empty on the menu bar
  std::string_view Name;
  std::string_view Caption;
  TItemKind Kind;
  bool Alone = false;  // runs inside the guard of commands that must run alone
  std::string_view Hint = {};
  plat::ui::ShortCut Key = 0;
};

// Every item, parents before their sub-items, in menu order.
std::span<const TMenuEntry> MenuEntries();
const TMenuEntry* MenuEntryOf(std::string_view name);

// The captions that follow the working year (ГОД), applied after every change
// of the working period in this order and never undone: from 2010 N29 reads
// "Справочник НБФ"; after 2012 NBlAlt is hidden; from 2016 it is shown again
// as "Прямые выплаты ФСС". item finds a menu item by name.
void YearCaptionsApply(const std::function<plat::ui::MenuItem*(std::string_view)>& item, int year);

// ---- Module commands ----

// One set-up call after the icon.
enum class TSetUp : std::uint8_t {
  Newer,       // PathQzBaseSet(App + "..\"), PathBDSet(Data + "..\..\"), PathSysSet(Sys + "..\"),
               // PathExpSet(Data + "..\..\"), PrnAppSet(viewer)
  App,         // PathAppSet(program folder)
  Data,        // PathDataSet(data folder)
  DataSys,     // PathDataSet(reference folder)
  Sys,         // PathSystemSet(reference folder)
  Adr,         // PathKimsaSet(address folder)
  Lib,         // PathSysDllSet(library folder)
  Stem,        // FileNameSet(the build's stem)
  Year,        // YearSet(working year)
  Month,       // MonthSet(working month)
  Viewer,      // PrnAppSet(ПФ of the machine settings)
  NoViewer,    // PrnAppSet(empty text)
  Prn,         // PrnPathSet(print folder)
  IniM,        // FileIniMSet(machine settings file)
  IniD,        // FileIniDSet(database settings file)
  Account,     // BuhUchSet(СЧ_ЗП)
  MinWage,     // MROTSet(МРТ as a number)
  BestorApp,   // PathAppSet(program folder + "..\Bestor\")
  BestorData,  // PathDataSet(data folder + "..\..\Bestor\Data\")
};

using TDllMake = std::unique_ptr<TLordDll> (*)();

// A module build and how a command sets it up.
struct TModuleBuild {
  std::string_view Module;  // file name without extension
  TDllMake Make;            // its binding class
  std::span<const TSetUp> SetUp;
  std::string_view Stem = {};
  std::string_view Base = {};  // where its candidates lie below the program folder
};

// The build a module item starts in a working year (ГОД); nullptr for an
// item that starts no module.
const TModuleBuild* ModuleBuildOf(std::string_view item, int year);

// The code book the one-time conversions open: Tessar16a from 2016, Tessar12a
// from 2012 (its set-up without the print folder); nullptr before.
const TModuleBuild* ConversionBuildOf(int year);

// The two picks of the parameters dialog: calculation types (Nolve08a) and
// card parameters (Wislo08a), set up with the program and data folders,
// year and month.
const TModuleBuild& FormulaPickBuild();
const TModuleBuild& ParamPickBuild();

// What the program hands its modules.
struct TModuleHostValues {
  const THeadVar* Hv = nullptr;  // folders, log, working year and month
  std::string Viewer;            // ПФ
  std::string Account;           // СЧ_ЗП
  std::int32_t MinWage = 0;      // МРТ
  plat::ui::Bitmap Icon;
};

// One module command of the build. use runs between Alarm and Retreat
// (Execute when empty). True when the module was raised.
bool ModuleRun(const TModuleBuild& build, const TModuleHostValues& host,
               const std::function<void(TLordDll&)>& use = {});

// Several modules bound for one piece of work, each step for all of them in
// the builds' order: made and loaded, log and set-up, raised; then work gets
// the bindings in that order. Whatever succeeded is undone in reverse, step
// by step (Retreat, LogDisable, unload), however it ends. False, with work
// not run, when a module is missing (its message shown) or not raised.
bool ModulesRun(std::span<const TModuleBuild* const> builds, const TModuleHostValues& host,
                const std::function<void(std::span<TLordDll* const>)>& work);

// The calculation run's card and totals modules of a working year: from 2016
// Karsen16a and Soval16a, the newer set-up; before, Karsen08a (its folders,
// year and month) and Soval08a (program and data folders, year, month, viewer).
std::array<const TModuleBuild*, 2> CalculationBuildsOf(int year);
// The dialogs' department book (Parvis08a, newer set-up).
const TModuleBuild& DepartmentsBuild();
// The pay slips' card module: Karsen16a in every year, newer set-up.
const TModuleBuild& SlipCardsBuild();
// The pay slips' timesheet lists: Gendo08a, the folders, year, month and viewer.
const TModuleBuild& TimesheetListsBuild();
// The documents dialog's modules in their order: budgets (Yolan08a) and the
// code book (Tessar10a) with the folders, year, month and viewer; cards
// (Karsen16a) and departments (Parvis08a) with the newer set-up.
std::span<const TModuleBuild* const> DocumentsBuilds();
// The alimony certificate's code book: Tessar12a with the program, reference,
// address, library and data folders, year, month, no viewer and the print folder.
const TModuleBuild& CertificateCodesBuild();

// The certificate of insured earnings' person: one command of the older
// personnel module Dramin08a (a binding outside the common set), its
// candidates under the program folder + "..\Bestor\", set up with that
// folder, the reference, address and library folders, the personnel data
// folder (data folder + "..\..\Bestor\Data\"), year, month, no viewer and
// the print folder; the steps as ModuleRun takes them. True when raised.
bool InsuredPersonRun(const TModuleHostValues& host, const std::function<void(TDllDramin08a&)>& use);

// A book item (N21, N28, N30) of QzBs10a: the books' module from the
// library folder beside the reference folder or the program folder, set up
// with the reference, address and library folders; the book of the working
// year's 1 January shown for looking through (the chosen code is not used).
// False when the item is none of them, the module is missing or not raised.
bool BooksRun(std::string_view item, const TModuleHostValues& host);
