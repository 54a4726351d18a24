// One application object for the whole window test program, made before the first test. The tests never
// need a display: unless told otherwise they draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "gui/GuiTestSupport.h"

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "gui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Ends the modal watchers a test left waiting, so that none outlives the test that set it.
class ModalWatcherCleanup : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (QObject* watcher : veltmark::test::modalWatchers().children()) delete watcher;
    }
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtApplication);
[[maybe_unused]] const bool cleanupListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWatcherCleanup);
    return true;
}();

}  // namespace

QObject& veltmark::test::modalWatchers() {
    static QObject watchers;
    return watchers;
}
