#include "tests/gui_test_support.h"

#include <gtest/gtest.h>

TEST(RuntimeSmoke, Starts) { SUCCEED(); }
