#include "calc/calculation.h"
