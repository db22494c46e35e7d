#pragma once
// The list's edit job of the 2010 build: the family's, the record through
// the editor's model; before a delete the build's lines removed.
#include "modules/Brenik/EditorForm.h"

namespace brenik10 {

using TMainJob = brenik::TEditorJob;

}  // namespace brenik10
