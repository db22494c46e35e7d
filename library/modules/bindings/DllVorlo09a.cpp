/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllVorlo09a.h"

TDllVorlo09a::~TDllVorlo09a() = default;
