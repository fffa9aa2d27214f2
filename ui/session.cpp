#include "ui/session.h"
