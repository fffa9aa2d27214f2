// The floor of start-up: a bare window that registers a class, is created, painted once and
// waits for input. It imports only what any window needs. Benchmark support, never shipped.
#include <windows.h>

#define ORVEL_FLOOR_BARE_WINDOW
#include "floor_main.h"
