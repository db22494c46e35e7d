#pragma once
// Binding of Gavro08a: the organisation directory, outside the suite. A card
// is named by a selector whose first character is its separator: either the
// organisation code as the directory gave it, or backslash, blank, backslash
// and the organisation key (which method takes which is said below).

#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllGavro08a : public TDllOf<TDllOlderSetUp<TDllCalls<TQzDllFrm>>, "Gavro08a"> {
 public:
  ~TDllGavro08a() override;

  // The directory's record file, opened and closed around a report run.
  void FileMainQzBSet(const std::string& file);
  void MainQzBCreate();
  void MainQzBFree();

  // The directory's card window in choosing mode, started at the organisation
  // code (the root when empty); true with the chosen card's code.
  bool ExecuteCard(std::string& orgCode);
  // Two texts of the card of that code, taken over only on true.
  bool FindNamesOfCard(const std::string& orgCode, std::string& text1, std::string& text2);
  // The card's type text (0 legal entity, 1 individual entrepreneur) of the
  // code as given; FindCardType builds the selector from the key.
  std::string FindTypeOfCard(const std::string& orgCode);
  std::string FindCardType(const std::string& key);

  // Text queries by organisation key; empty when the directory does not answer.
  // full name of a legal entity
  std::string FindUNameOfCard(const std::string& key);
  // surname of an individual entrepreneur
  std::string FindFNameOfCard(const std::string& key);
  // first name of an individual entrepreneur
  std::string FindFName1OfCard(const std::string& key);
  // patronymic of an individual entrepreneur
  std::string FindFName2OfCard(const std::string& key);
  // taxpayer number (INN)
  std::string FindINNOfCard(const std::string& key);
  // registration reason code (KPP)
  std::string FindKPPOfCard(const std::string& key);
  // four-digit code of the tax inspection
  std::string FindFNSCodeOfCard(const std::string& key);
  // telephone
  std::string FindSenderTelOfCard(const std::string& key);
  // position of the person who signs for an individual entrepreneur
  std::string FindSenderJobOfCard(const std::string& key);
  // surname of that person
  std::string FindSenderNameOfCard(const std::string& key);
  // first name of that person
  std::string FindSenderName1OfCard(const std::string& key);
  // patronymic of that person
  std::string FindSenderName2OfCard(const std::string& key);
  // position of the head of a legal entity
  std::string FindBossJobOfCard(const std::string& key);
  // surname of the head
  std::string FindBossNameOfCard(const std::string& key);
  // first name of the head
  std::string FindBossName1OfCard(const std::string& key);
  // patronymic of the head
  std::string FindBossName2OfCard(const std::string& key);
  // empty when the tax agent signs itself, else the representative's kind (0 legal entity, 1 individual)
  std::string FindAgentTypeOfCard(const std::string& key);
  // name of the representing organisation
  std::string FindAgentFirmOfCard(const std::string& key);
  // surname of the representative
  std::string FindAgentNameOfCard(const std::string& key);
  // first name of the representative
  std::string FindAgentName1OfCard(const std::string& key);
  // patronymic of the representative
  std::string FindAgentName2OfCard(const std::string& key);
  // the document that authorises the representative
  std::string FindAgentDocOfCard(const std::string& key);
  // non-empty when the representative's INN and KPP go into the file name
  std::string FindAgentINNforFileOfCard(const std::string& key);
  // the representative's INN
  std::string FindAgentINNOfCard(const std::string& key);
  // the representative's KPP
  std::string FindAgentKPPOfCard(const std::string& key);
  // territory code OKTMO
  std::string FindOKTMOOfCard(const std::string& key);
  // registration number in the pension fund
  std::string FindRNROfCard(const std::string& key);

  // The display name of the card: an individual entrepreneur's surname, first
  // name and patronymic joined by single blanks, else the legal entity's full
  // name; empty when the type cannot be asked.
  std::string FindOrgNameOfCard(const std::string& key);
  // The same with the entrepreneur's names each lower-cased and given an
  // upper-case first letter.
  std::string FindNameKOfCard(const std::string& key);

 private:
  std::string CardText(const char* name, const std::string& key);
  // Type of the card, or false when the directory does not answer.
  bool CardType(const std::string& key, std::string& type);
  std::string CardName(const std::string& key, bool capitalise);
};
