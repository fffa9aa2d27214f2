#include "ui/row_editing.h"
