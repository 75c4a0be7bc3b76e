// Every failed misuse check fails the test that is running, where the check sits.
// Tests that misuse on purpose wrap the call in EXPECT_NONFATAL_FAILURE.
#include <gtest/gtest.h>

#include "platform/engine/check.h"

namespace {

const bool installed = [] {
    engine::check::SetHandler([](const char* file, int line, const std::string& message) {
        ADD_FAILURE_AT(file, line) << "misuse: " << message;
    });
    return true;
}();

}  // namespace
