#pragma once
// What the card editor's tests share: a row dialog answering from a script
// (each showing takes the next answer: the values typed, or a cancel) and a
// card file of the 2017 fixture with a record class over it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "modules/Karsen/CardEditor.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// The answers of the dialogs a list opens and what they were given.
struct DialogScript {
  struct Answer {
    bool ok;
    std::vector<std::string> values;  // typed over what the dialog holds; ignored on a cancel
  };
  std::deque<Answer> answers;
  std::vector<std::vector<std::string>> filled;  // every ValuesSet
  int made = 0, runs = 0;
  karsen::TGroupIndex group = karsen::kGroupCount;
  std::int32_t clone = -2;
  std::string cardKey;

  DialogScript& Then(bool ok, std::vector<std::string> values = {}) {
    answers.push_back({ok, std::move(values)});
    return *this;
  }
  // The maker an editor takes.
  karsen::TRowDialogMaker Maker();
};

class ScriptedDialog : public karsen::TRowDialog {
 public:
  explicit ScriptedDialog(DialogScript& script) : script_(script) {}
  void ValuesSet(const std::vector<std::string>& values) override {
    script_.filled.push_back(values);
    held_ = values;
  }
  std::vector<std::string> ValuesGet() override { return held_; }
  bool Run() override {
    ++script_.runs;
    if (script_.answers.empty()) {
      ADD_FAILURE() << "a row dialog nobody answers";
      return false;
    }
    DialogScript::Answer a = std::move(script_.answers.front());
    script_.answers.pop_front();
    if (a.ok) held_ = std::move(a.values);
    return a.ok;
  }

 private:
  DialogScript& script_;
  std::vector<std::string> held_;
};

inline karsen::TRowDialogMaker DialogScript::Maker() {
  return [this](karsen::TGroupIndex g, std::int32_t c, const std::string& key) -> std::unique_ptr<karsen::TRowDialog> {
    ++made;
    group = g;
    clone = c;
    cardKey = key;
    return std::make_unique<ScriptedDialog>(*this);
  };
}

// The 2017 fixture as a card file of the test's own, its record class over it.
class FixtureCards {
 public:
  FixtureCards() : use(karsen::TCardFields::Newer) {
    file = dir / "Karsen03.QzB";
    MakeCards(file, karsen::TCardFields::Newer, Cards2017());
    use.SetFileName(file);
  }
  KarsenBuild build;
  TempDir dir;
  std::string file;
  karsen::TMainUse use;
};

// A card of these fields loaded into an editor's model.
inline void LoadCard(karsen::TCardEditor& editor, const Fields& card) {
  TQzBase record;
  FieldsSet(record, card);
  karsen::CardLoad(record, editor.Model);
}

// A card with these tax-deduction rows (name, code, sum, flag each).
inline Fields CardWithDeductions(int count) {
  Fields card = {{S(karsen::kKey), "1"}, {S(karsen::kTabNumber), "1"}};
  const auto& codes = karsen::kGroups[karsen::kTaxDeductions].Codes;
  for (int i = 0; i < count; ++i) {
    card.emplace_back(S(codes[0]), "d" + std::to_string(i));
    card.emplace_back(S(codes[1]), std::to_string(100 + i));
    card.emplace_back(S(codes[2]), "1400");
    card.emplace_back(S(codes[3]), " ");
  }
  return card;
}

}  // namespace qztest
