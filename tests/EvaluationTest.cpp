/*
 * Checks one case of WindowSymbol: arguments 20 and 1 give Symbol::Pyramid.
 */
#include <gtest/gtest.h>

#include "evaluation/ReelStrip.h"

namespace velquara {
namespace {

TEST(ReelStrip, Placeholder) {
  EXPECT_EQ(WindowSymbol(20, 1), Symbol::Pyramid);
}

}  // namespace
}  // namespace velquara
