#pragma once
// The list's edit job of the 2008 build: the family's, the record through
// the editor's model; nothing but the record goes with a delete.
#include "modules/Brenik/EditorForm.h"

namespace brenik08 {

using TMainJob = brenik::TEditorJob;

}  // namespace brenik08
