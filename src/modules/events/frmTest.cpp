/*
 * Builds a combo list of the tests named in TestInstance::kTests. Picking an entry passes its
 * index to the module through withModule and refreshes the panel. read takes the test the module
 * reports, and showInstance moves the list to it when it differs.
 */
#include "modules/events/frmTest.h"

#include <QComboBox>

namespace veltmark {

frmTest::frmTest(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, EventsFace::kTest), list_(new QComboBox(this)) {
    list_->setGeometry(PanelStyle::twips(915, 375, 570, 285));
    list_->setToolTip(QStringLiteral("menu of available tests"));
    list_->setStyleSheet(QStringLiteral("QComboBox { color: black; background: rgb(192, 255, 255); }"));
    for (const char* item : TestInstance::kTests) list_->addItem(QString::fromLatin1(item));
    connect(list_, &QComboBox::activated, this, [this](int entry) {
        withModule([&](TestInstance& test) { test.choose(entry); });
        // The focus leaves the list, so that keys typed next do not change the choice.
        list_->clearFocus();
        refresh();
    });
}

void frmTest::read(TestInstance& test) {
    InputColumnPanel::read(test);
    shown_ = test.shownTest();
}

void frmTest::showInstance() {
    InputColumnPanel::showInstance();
    if (list_->currentIndex() != shown_) {
        // The blocker keeps signals such as currentIndexChanged from firing for a change the user
        // did not make.
        const QSignalBlocker quiet(list_);
        list_->setCurrentIndex(shown_);
    }
}

}  // namespace veltmark
