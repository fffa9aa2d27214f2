#include "ui/view_state.h"
