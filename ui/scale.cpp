#include "ui/scale.h"
