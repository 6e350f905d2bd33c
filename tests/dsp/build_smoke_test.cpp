/*
 * Passes once the test program has been built and started.
 */
#include <gtest/gtest.h>

TEST(Build, TestRunnerStarts) { SUCCEED(); }
