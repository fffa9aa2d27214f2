// The programs' own portable headers that the window tests and the driver read: the tools and
// their texts, the ids of the main window's controls, the row dialog's layout and the scale.
// None of them includes a Windows header.
#pragma once

#include "texts/tools.h"
#include "ui/main_window.h"
#include "ui/row_dialog.h"
#include "ui/scale.h"
