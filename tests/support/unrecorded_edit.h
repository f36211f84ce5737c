#pragma once

#include "yearfile/workspace.h"

namespace tallyrix {

// The lists of a year changed while a fixture is built: no step is recorded,
// as when a year is read. A test that wants the change recorded ends a
// YearEdit of its own.
inline YearEdit unrecorded(Workspace& ws) {
    return YearEdit(ws, YearEdit::Record::None);
}

}  // namespace tallyrix
