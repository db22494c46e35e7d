/*
 * Sends each settings file name to the export named like the method.
 */
#include "library/modules/bindings/DllVesto08a.h"

TDllVesto08a::~TDllVesto08a() = default;

void TDllVesto08a::FileIniMSet(const std::string& file) { CallCloneText("FileIniMSet", file); }
void TDllVesto08a::FileIniDSet(const std::string& file) { CallCloneText("FileIniDSet", file); }
