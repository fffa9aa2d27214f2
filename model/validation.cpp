#include "model/validation.h"
