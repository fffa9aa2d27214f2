#include "files/csv.h"
