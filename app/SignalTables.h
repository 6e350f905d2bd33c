// The first-show tables live with the run's stages, which read them.
#pragma once

#include "engine/SignalTables.h"
