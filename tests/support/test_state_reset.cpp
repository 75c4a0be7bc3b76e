// Every test starts on the default screen size with no toast showing, whatever the
// tests before it left behind when the whole suite runs in one process (as CI does):
// a device made current sets the screen size, and a toast lasts seconds.
#include <gtest/gtest.h>

#include "platform/present/screen.h"
#include "platform/present/ui/toast.h"

namespace {

class ResetSharedState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        present::Screen::Set(present::Screen::kDefault);
        present::Toast::Reset();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSharedState);
    return true;
}();

}  // namespace
