/*
 * Leaves a finished source block unchanged: no sample is read or written.
 */
#include "engine/SourceDataExchange.h"

void ExchangeSourceBlockWithDataFile(float* const*, int, int) {}
