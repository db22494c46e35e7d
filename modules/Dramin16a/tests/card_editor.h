#pragma once
// The card editor's model over a clone opened in the test process: the
// personnel file of 2017 with two cards, the four reference stand-ins loaded
// for the editor's displays and checks (the System books of the staged tree,
// the contribution-code book of the test), and a card with nothing wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "modules/Dramin16a/VantorCardModel.h"
#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace qztest {

class CardEditorFile : public CardFile {
 protected:
  void SetUp() override {
    CardFile::SetUp();
    MakePersonnel(File(), {{{S("К"_cp), "20171"},
                            {S("П"_cp), " "},
                            {S("ФН"_cp), "7"},
                            {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                            {S("ФИ"_cp), S("АННА"_cp)},
                            {S("ФО"_cp), S("СЕРГЕЕВНА"_cp)},
                            {S("ФИНН"_cp), "500100732259"}},
                           {{S("К"_cp), "20172"},
                            {S("П"_cp), " "},
                            {S("ФН"_cp), "8"},
                            {S("ФФ"_cp), S("КУЗНЕЦОВ"_cp)},
                            {S("ФИ"_cp), S("ОЛЕГ"_cp)},
                            {S("ФИНН"_cp), "500100732259"}}});
    PlaceReferences();
    // code 01 valid in two adjoining periods, 02 only in 2016
    const std::string book = root_ + "System/Tiralv.QzB";
    std::filesystem::remove(book);
    MakeCoded(book,
              {{{S("К"_cp), "1"},
                {S("КОД"_cp), "01"},
                {S("НАЗ"_cp), S("ОСНОВНОЙ ТАРИФ"_cp)},
                {S("СТР"_cp), "2010"},
                {S("КОН"_cp), "2016"}},
               {{S("К"_cp), "2"}, {S("КОД"_cp), "01"}, {S("НАЗ"_cp), S("ОСНОВНОЙ ТАРИФ"_cp)}, {S("СТР"_cp), "2017"}},
               {{S("К"_cp), "3"},
                {S("КОД"_cp), "02"},
                {S("НАЗ"_cp), S("ЛЬГОТНЫЙ"_cp)},
                {S("СТР"_cp), "2016"},
                {S("КОН"_cp), "2016"}}});
    item_ = &Open(2017);
    modules_ = std::make_unique<vantor::TReferenceModules>(*item_);
    ASSERT_TRUE(modules_->Load());
  }
  void TearDown() override {
    modules_.reset();
    CardFile::TearDown();
  }

  // An editor of a new card with nothing wrong: a passport, a Russian
  // citizen with an address, an open resident status and contribution code.
  std::unique_ptr<vantor::TCardEditor> Clean() {
    auto e = std::make_unique<vantor::TCardEditor>(item_);
    e->Today = "20170601";
    vantor::TCardValues& v = e->V;
    v.Number = "9";
    v.Surname = S("СИДОРОВ"_cp);
    v.Name = S("ПЁТР"_cp);
    v.Patronymic = S("ИВАНОВИЧ"_cp);
    v.Inn = "773370857141";
    v.Pfn = "112-233-445 95";
    v.BirthDate = "15.01.1980";
    v.DocCode = "21";
    v.DocSeries = "45 01";
    v.DocNumber = "123456";
    v.Citizen = "643";
    v.AddressRus[1] = S("РОССИЯ"_cp);
    v.AddressRus[3] = "77";
    v.AddressRus[4] = S("МОСКВА"_cp);
    v.AddressRus[18] = "5";
    v.Lists[vantor::kListStatus].Rows = {{"20170101", "", "1"}};
    v.Lists[vantor::kListTiralv].Rows = {{"20170101", "", "01", "1", "1", "1"}};
    e->ShowAll();
    return e;
  }

  TDraminItem* item_ = nullptr;
  std::unique_ptr<vantor::TReferenceModules> modules_;
};

}  // namespace qztest
