#include "ui/timeline.h"
