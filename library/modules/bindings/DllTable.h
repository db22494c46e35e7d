#pragma once
// The binding classes that are nothing but their family under the module's
// name, one line each. A module whose binding adds methods of its own keeps
// its class in Dll<module>.h.

#include "library/modules/bindings/Bestor16.h"
#include "library/modules/bindings/DllFamily.h"

// Modules driven through the common protocol alone.
using TDllBrenik08a = TDllOf<TLordDll, "Brenik08a">;  // sick leave, working years before 2010
using TDllBrenik10a = TDllOf<TLordDll, "Brenik10a">;  // sick leave 2010; alternative before 2016
using TDllBrenik11a = TDllOf<TLordDll, "Brenik11a">;  // sick leave, working years 2011 to 2015
using TDllCalvo08a = TDllOf<TLordDll, "Calvo08a">;    // other accruals and deductions
using TDllFenwo08a = TDllOf<TLordDll, "Fenwo08a">;    // material benefit on loans
using TDllJelko08a = TDllOf<TLordDll, "Jelko08a">;    // rules of the month change
using TDllLumev08a = TDllOf<TLordDll, "Lumev08a">;    // vacation pay, working years before 2010
using TDllMadrel12a = TDllOf<TLordDll, "Madrel12a">;  // average earnings
using TDllQuorin10a = TDllOf<TLordDll, "Quorin10a">;  // piece-work orders
using TDllSolim08a = TDllOf<TLordDll, "Solim08a">;    // length-of-service table

// The dBase reference module outside the suite, only loaded and given the log settings.
using TDllLisko08a = TDllOf<TQzDllFrm, "Lisko08a">;

// The generic code list whose file the host names.
using TDllTarlo08a = TDllOf<TDllTarloCodes<TDllCalls<TLordDll>>, "Tarlo08a">;

// Code lists that answer as Tarlo08a.
using TDllDrovan16a = TDllOf<TTarloModule, "Drovan16a">;  // contribution rates
using TDllMirel14a = TDllOf<TTarloModule, "Mirel14a">;    // older tariff codes, outside the suite
using TDllMirel16a = TDllOf<TTarloModule, "Mirel16a">;    // contribution tariff codes
using TDllVilta10a = TDllOf<TTarloModule, "Vilta10a">;    // social-insurance rates of 2010

// Employee payroll cards of working years before 2016.
using TDllKarsen08a = TDllOf<TKarsenCards, "Karsen08a">;

// Accrual and deduction code books.
using TDllTessar08a = TDllOf<TTessarBook, "Tessar08a">;  // up to 2009
using TDllTessar10a = TDllOf<TTessarBook, "Tessar10a">;  // 2010 and 2011
using TDllTessar12a = TDllOf<TTessarBook, "Tessar12a">;  // 2012 to 2015

// Payroll totals and the monthly calculation.
using TDllSoval08a = TDllOf<TSovalTotals, "Soval08a">;  // working years up to 2015
using TDllSoval16a = TDllOf<TSovalTotals, "Soval16a">;  // working years from 2016

// Vacation pay and sick leave that tell a document's payment and tax dates.
using TDllLumev10a = TDllOf<TLeaveDocuments, "Lumev10a">;    // vacation pay, from 2010
using TDllBrenik16a = TDllOf<TLeaveDocuments, "Brenik16a">;  // sick leave, from 2016

// Fund contributions run by the stand-alone contributions program.
using TDllTiral10a = TDllOf<TTiralCards, "Tiral10a">;  // 2010 to 2013
using TDllTiral14a = TDllOf<TTiralCards, "Tiral14a">;  // 2014
using TDllTiral15a = TDllOf<TTiralCards, "Tiral15a">;  // 2015
using TDllTiral16a = TDllOf<TTiralCards, "Tiral16a">;  // 2016
using TDllTiral17a = TDllOf<TTiralCards, "Tiral17a">;  // from 2017

// Older personnel card files, outside the suite.
using TDllDramin07a = TDllOf<TOlderPersonnel, "Dramin07a">;  // of the 2008 vacation module
using TDllDramin08a = TDllOf<TOlderPersonnel, "Dramin08a">;

// HR-document modules of the personnel card file.
using TDllBolmi09a = TDllOf<TBestorDocuments, "Bolmi09a">;    // scientific worker's record card
using TDllDunal09a = TDllOf<TBestorDocuments, "Dunal09a">;    // HR documents without a menu
using TDllFosti09a = TDllOf<TBestorDocuments, "Fosti09a">;    // travel certificate
using TDllGamur09a = TDllOf<TBestorDocuments, "Gamur09a">;    // business-trip assignment
using TDllHemar09a = TDllOf<TBestorDocuments, "Hemar09a">;    // employment contract
using TDllHulvo09a = TDllOf<TBestorDocuments, "Hulvo09a">;    // business-trip order
using TDllKastu09a = TDllOf<TBestorDocuments, "Kastu09a">;    // transfer order
using TDllKovri09a = TDllOf<TBestorDocuments, "Kovri09a">;    // numbered orders
using TDllLosmi09a = TDllOf<TBestorDocuments, "Losmi09a">;    // numbered orders
using TDllLumev09a = TDllOf<TBestorDocuments, "Lumev09a">;    // vacation order
using TDllMervi08a = TDllOf<TBestorDocuments, "Mervi08a">;    // vacation calculation note
using TDllNesti09a = TDllOf<TBestorDocuments, "Nesti09a">;    // numbered orders
using TDllOlvar09a = TDllOf<TBestorDocuments, "Olvar09a">;    // work acceptance act
using TDllPilsa09a = TDllOf<TBestorDocuments, "Pilsa09a">;    // numbered orders
using TDllPradi09a = TDllOf<TBestorDocuments, "Pradi09a">;    // reward order
using TDllRanvi09a = TDllOf<TBestorDocuments, "Ranvi09a">;    // numbered orders
using TDllSefri09a = TDllOf<TBestorDocuments, "Sefri09a">;    // numbered orders
using TDllTovmar09a = TDllOf<TBestorDocuments, "Tovmar09a">;  // civil servant's personal card
using TDllTovrin09a = TDllOf<TBestorDocuments, "Tovrin09a">;  // personal card
using TDllTulep09a = TDllOf<TBestorDocuments, "Tulep09a">;    // numbered orders
using TDllVorlo09a = TDllOf<TBestorDocuments, "Vorlo09a">;    // HR documents without a menu
using TDllWenki09a = TDllOf<TBestorDocuments, "Wenki09a">;    // termination calculation note
using TDllYemra09a = TDllOf<TBestorDocuments, "Yemra09a">;    // termination order
using TDllZesta09a = TDllOf<TBestorDocuments, "Zesta09a">;    // hiring order
