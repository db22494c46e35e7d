// Gendo08a: the list of the working month's timesheets (Gendo<MM>.QzB) and
// the person's timesheets for the pay slips and the calculations. Every
// export answers false (0), and touches nothing, for a clone not open.
#include "modules/Gendo08a/Gendo.h"
#include "modules/common/timesheet/TimesheetExports.h"

namespace {

using gendo::TGendoItem;
using timesheet::TShowKind;
using timesheet::TextIn;

gendo::TGendoModule& Module() { return QzThisModuleAs<gendo::TGendoModule>(); }

// Common body of the three show exports, which differ only in kind. The incoming *length serves as
// the capacity that ShowTable cuts a saved count to.
QzBool Show(TShowKind kind, std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
            char* buffer, std::int32_t* length) {
  return timesheet::ShowTableExport<TGendoItem>(
      clone, edited, buffer, length, [&](TGendoItem& c, std::uint8_t& saved, std::string& text) {
        return Module().ShowTable(c, kind, TextIn(key), TextIn(tabNumber), *length, saved, text);
      });
}

}  // namespace

QZ_FRAME_CORE(gendo::TGendoModule, KARSEN08)
QZ_EXPORT_EXECUTE()

QZ_EXPORT QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  return timesheet::StemGet(clone, buffer, length);
}

// Show is handed to the macro by name, so its parameter order must stay the one the macro's
// exports call it with.
QZ_TIMESHEET_SHOW_EXPORTS(Show)

QZ_EXPORT QzBool ListTableNameDayHourOf(std::int32_t clone, const char* key, const char* tabNumber,
                                        const char* separator, char* buffer, std::int32_t* length) {
  // The entry text arrives in text and the entries are appended to it. *length is still the
  // caller's capacity when the lambda reads it, and the method needs it to stop at a whole entry.
  return timesheet::AnswerFromEntry<TGendoItem>(clone, buffer, length, [&](TGendoItem& c, std::string& text) {
    return Module().ListTableNameDayHourOf(c, TextIn(key), TextIn(tabNumber), TextIn(separator), *length, text);
  });
}

// No capacity goes to the method here, unlike the list export above: a single value is not
// assembled piece by piece, so there is no entry boundary to respect.
QZ_EXPORT QzBool FindValueOf_K_KKarsen_KFerrin(std::int32_t clone, const char* sheet, const char* key,
                                               const char* column, char* buffer, std::int32_t* length) {
  return timesheet::AnswerFromEntry<TGendoItem>(clone, buffer, length, [&](TGendoItem& c, std::string& value) {
    return Module().FindValueOf(c, TextIn(sheet), TextIn(key), TextIn(column), value);
  });
}
