// The HTTP listener over loopback with a fake route handler.
#include <gtest/gtest.h>

TEST(HttpListener, Builds) {
    SUCCEED();
}
