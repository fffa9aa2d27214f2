#include "files/tsv.h"
