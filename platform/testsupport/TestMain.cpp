#include "TestSupport.h"

#include "platform/RecordFile.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Restores the platform defaults before every test, so no test sees another's hooks.
class PlatformReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetPlatform(); }
};
}  // namespace

int main(int argc, char** argv) {
    platform::reportFileSizeLimitAsFullDisk();  // as the program does at start-up
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlatformReset);
    return RUN_ALL_TESTS();
}
