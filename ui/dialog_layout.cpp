#include "ui/dialog_layout.h"
