#include <gtest/gtest.h>
#include "texts/tools.h"
TEST(ToolTexts, Placeholder) { EXPECT_EQ(toolKey(ToolKind::Stock), std::string("stock")); }
