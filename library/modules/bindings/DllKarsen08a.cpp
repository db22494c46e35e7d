/*
 * Defines the destructor alone; the binding adds no call to TKarsenCards.
 */
#include "library/modules/bindings/DllKarsen08a.h"

TDllKarsen08a::~TDllKarsen08a() = default;
