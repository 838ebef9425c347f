/*
 * Proves that the library links by calling one function declared by hand.
 */
#include <gtest/gtest.h>

namespace quindle::platform {
const char* engineName();
}

TEST(Smoke, LibraryLinks) { EXPECT_STREQ(quindle::platform::engineName(), "quindle"); }
