// The open and save dialogs, saving, and the question before unsaved changes are dropped.
#pragma once

#include <string>

std::u16string chooseFile(bool save, bool csv);  // empty when cancelled
bool saveFile(bool csv);                         // true when a file was written
bool confirmDiscard();                           // true when the document may be dropped
