// The document session: every way a document arrives, and the language and table switches.
// Each ends in one refresh of every view.
#pragma once

#include <string>

// Rebuilds every view from the document state: the window's refresh, set by start-up (tests set
// their own). Does nothing until then.
extern void (*refreshView)(int rowToSelect);

// Parses (or, for an empty text, makes a new document), calculates, then commits and refreshes.
// Fails with a UserError and changes nothing.
void loadDocument(const std::string& text, const std::u16string& path, bool sample);

// The data file read whole and loaded as the document's file, remembered as read, so that a
// later save over it can tell whether another program changed it meanwhile. Fails with a
// UserError and changes nothing.
void openDocumentFile(const std::u16string& path);

// Work kept at the end of a Windows session: read and calculated like a file, then committed as
// that file with unsaved changes. Fails with a UserError and changes nothing.
void loadRecoveredDocument(const std::string& text, const std::u16string& path);

// The language selector chose item index; the untouched sample is re-read in the new language.
void switchLanguage(int index, int selectedRow);

// Undo (or Redo): the document before the last change (after the last undone one) comes back
// with its report, and every view is refreshed with the row the change concerns selected.
// Fails with an internal error and changes nothing when there is nothing to take.
void undoChange(bool redo);

// Shows input table 0 or 1 (payments).
void switchTable(int table);
