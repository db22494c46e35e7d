#pragma once
// Taking a card of another year into the card list, once it was picked: a
// card whose key is free keeps it; a taken key asks three questions before
// the card is added under a new key. The add is the list's quiet add with the
// picked card as the robot's source, so the new card gets the first free
// number, only the group the list shows, and only the fields the card editor
// carries. Only the key is compared.

#include <string>

class TQzBase;
class TVantorView;

namespace vantor {

// FIO of a card: ФФ, ФИ and ФО joined by single blanks, each join trimmed.
std::string OtherYearFio(TQzBase& card);

// The source added to the list (its К removed first when it is taken and the
// user insists); the new card's key, empty when nothing was added. The
// messages and log lines as the card-file window shows them.
std::string OtherYearAdd(TVantorView& view, TQzBase& source);

}  // namespace vantor
