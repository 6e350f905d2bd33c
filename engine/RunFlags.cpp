#include "engine/RunFlags.h"

RunFlags RunState;
