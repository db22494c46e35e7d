/*
 * Supplies the one definition of the binding's virtual destructor.
 */
#include "library/modules/bindings/DllBrenik16a.h"

TDllBrenik16a::~TDllBrenik16a() = default;
