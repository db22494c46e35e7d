/*
 * Runs the module's chooser with one string as both starting code and result.
 */
#include "library/modules/bindings/DllNubra08a.h"

TDllNubra08a::~TDllNubra08a() = default;

bool TDllNubra08a::ExecuteNubra(std::string& code) { return FuncCloneBuffer("ExecuteNubra", code, kDllText); }
