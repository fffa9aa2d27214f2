#include "ui/paint_model.h"
