#pragma once
// The work orders' three documents, each built whole as one RTF text
// (code page 1251, every value through RtfEscape) before its file is made,
// so a document is never left half written: the order sheet and the
// detailed order sheet from the card as loaded (its rows in the order the
// lists show them), the department summary of the one-worker orders. The
// names of models and operations come from the piece-work catalogue through
// TCatalogueNames; the caller brackets the calls as each document asks.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modules/Quorin10a/OrderCard.h"

class TDllHovak10a;

namespace quorin {

// What the documents ask the catalogue: the key and name of a model by its
// code, the name of an operation of a model's key (empty when not found;
// none given: all names empty).
struct TCatalogueNames {
  std::function<std::pair<std::string, std::string>(const std::string& code)> Model;
  std::function<std::string(const std::string& modelKey, const std::string& operation)> Operation;
};
// The catalogue's answers as they are, the caller holding its Alarm.
TCatalogueNames CatalogueDirect(TDllHovak10a& catalogue);
// Each answer a guarded call of its own (its missing-module text under
// "Сообщение" with "Отмена" every time, the names empty).
TCatalogueNames CatalogueGuarded(TDllHovak10a& catalogue);

// "<data folder>Quorinyd_<number>.rtf" and "<data folder>QuorinIt_<number>.rtf"
// of the trimmed number; empty when the number is not one plain file-name
// component (nothing may be made or removed under it). The summary's
// "<data folder>QuorinIt_.rtf".
std::string OrderSheetFile(const std::string& dataFolder, const std::string& number);
std::string OrderDetailFile(const std::string& dataFolder, const std::string& number);
std::string SummaryFile(const std::string& dataFolder);

// The order sheet: the workers' and the operations' tables with the sum's total.
std::string OrderSheetWrite(const TOrderCard& card);
// The detailed order sheet: the operations by model and operation with their
// totals, the order's earnings, time and hour rate, the workers with their
// shares.
std::string OrderDetailWrite(const TOrderCard& card, const TCatalogueNames& names);

// One operation of the summary: model, operation, quantity, sum, and the
// worker's tab number and name, as the order holds them.
struct TSummaryEntry {
  std::string Model, Operation, Quantity, Sum, Worker;
  // "КМД\ОПК\КЛВ\ОПСМ\ТНМ ФИО", what the entries are sorted by.
  std::string Text() const;
};
// The entries of the orders (in list order) that have exactly one worker,
// of `department`: one per operation row, sorted by their texts with the
// Cyrillic-aware comparison, case ignored, equal ones in list order.
std::vector<TSummaryEntry> SummaryEntries(const std::vector<TOrderCard>& orders, const std::string& department);
// The department summary: "Отдел" and its name, then the entries by model and
// operation with their totals.
std::string SummaryWrite(const std::string& departmentName, const std::vector<TSummaryEntry>& entries,
                         const TCatalogueNames& names);

}  // namespace quorin
