// The main window's pages: the one road to a page change, the page buttons, the desktop's edges and
// the clicks on the empty desktop.
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <mutex>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "gui/Desktop.h"
#include "gui/fModMap.h"
#include "shell/fMain.h"

namespace veltmark {

namespace {

// One page button's label and tooltip; kPageButtons is indexed by direction, 0 to 3, which is the
// same number PageDirection holds as level & 3.
struct PageButton {
    const char* label;
    const char* tip;
};
constexpr PageButton kPageButtons[4] = {{"N", "North"}, {"E", "East"}, {"S", "South"}, {"W", "West"}};

}  // namespace

// A page's level is PageBank * 4 + direction, so the East button in the third bank asks for level
// 9. Each direction button asks NewDisplayLevel for its page within the current bank.
void fMain::buildPageControls(QToolBar* bar) {
    for (int d = 0; d < 4; ++d) {
        auto* b = new QToolButton(bar);
        b->setText(QString::fromLatin1(kPageButtons[d].label));
        b->setToolTip(QString::fromLatin1(kPageButtons[d].tip));
        b->setCheckable(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, d] {
            // By this point the click has already toggled the button, so this puts it back to
            // match the shown page. NewDisplayLevel moves the check only when the page really
            // changes, so clicking the pressed button leaves it pressed.
            pageButtons_[d]->setChecked(PageDirection == d);  // the shown page decides the pressed button
            NewDisplayLevel(PageBank * 4 + d);
        });
        pageButtons_[d] = b;
        bar->addWidget(b);
    }
    pageButtons_[0]->setChecked(true);
    bankButton_ = new QToolButton(bar);
    bankButton_->setText(QStringLiteral("1"));
    bankButton_->setToolTip(QStringLiteral("Change Group of NESW Pages"));
    bankButton_->setAutoRaise(true);
    connect(bankButton_, &QToolButton::clicked, this, [this] {
        // The bank cycles from 0 to 3 and wraps, 3 going to 0, and the direction is kept. From
        // level 13 (bank 3, East) the click asks for level 1.
        PageBank = (PageBank + 1) & 3;
        NewDisplayLevel(PageBank * 4 + PageDirection);
    });
    bar->addWidget(bankButton_);
    flipButton_ = new QToolButton(bar);
    flipButton_->setText(QStringLiteral("#"));
    flipButton_->setToolTip(QStringLiteral("Enable Page Flip on Edges & Screen Resize on Loads"));
    flipButton_->setCheckable(true);
    flipButton_->setAutoRaise(true);
    // Toggles made from code fire this too, so PageFlip always follows the button.
    connect(flipButton_, &QToolButton::toggled, this, [this](bool on) {
        std::lock_guard lock(engine_.mutex);
        engine_.utilities.PageFlip = on;
    });
    bar->addWidget(flipButton_);
}

// Asking for the page already shown changes nothing. Otherwise the buttons and the page source
// move first, then the page is switched under the lock, and the map is told last, after the lock
// is released.
void fMain::NewDisplayLevel(int level) {
    {
        std::lock_guard lock(engine_.mutex);
        if (level == engine_.modLists.CurrentPage) return;
    }
    NewDisplayButton(level);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.CurrentPage = static_cast<std::int16_t>(level);
        engine_.modLists.ShowPageAll();
    }
    QApplication::restoreOverrideCursor();
    moduleMap_->ShowNewPage();
}

// Marks the buttons and the engine's page source for a level without switching the page itself.
// Level 9 gives bank 2, edge pages 8 to 11, direction 1 (East) and the bank label 3.
void fMain::NewDisplayButton(int level) {
    const int bank = level / 4;
    {
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.ValueBus[Source::Page] = static_cast<std::uint8_t>(level & 0xFF);
        engine_.modLists.EdgePages = {static_cast<std::int16_t>(bank * 4), static_cast<std::int16_t>(bank * 4 + 1),
                                      static_cast<std::int16_t>(bank * 4 + 2), static_cast<std::int16_t>(bank * 4 + 3)};
    }
    PageDirection = level & 3;
    PageBank = bank;
    for (int d = 0; d < 4; ++d) pageButtons_[d]->setChecked(d == PageDirection);
    bankButton_->setText(QString::number(bank + 1));
}

// Unlocking enables the controls again but leaves the map hidden.
void fMain::setPageChangeLocked(bool locked) {
    pageChangeLocked_ = locked;
    for (QToolButton* b : pageButtons_) b->setEnabled(!locked);
    bankButton_->setEnabled(!locked);
    flipButton_->setEnabled(!locked);
    mapMenu_->setEnabled(!locked);
    if (locked) moduleMap_->hide();
}

void fMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    std::lock_guard lock(engine_.mutex);
    engine_.modLists.EdgeRight = frameGeometry().width() * kTwipsPerPixel - 180;
    engine_.modLists.EdgeBottom = frameGeometry().height() * kTwipsPerPixel - 1100;
}

// Shift, Ctrl or Alt with any button creates another module of the last type at the click point. A
// plain right click opens the modules menu there, and any other plain click does nothing.
void fMain::onDesktopPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint twips, QPoint global) {
    const bool repeat = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!repeat && button != Qt::RightButton) return;
    {
        std::lock_guard lock(engine_.mutex);
        ModLists& lists = engine_.modLists;
        lists.NewPanelX = twips.x();
        lists.NewPanelY = twips.y();
        lists.PlaceAtMouse = true;
        if (repeat) {
            engine_.modIDs.CreateLastModuleType();
            lists.PlaceAtMouse = false;
            return;
        }
    }
    // The menu runs with the lock released, so a module made from it sees PlaceAtMouse and
    // NewPanelX/Y. The flag is cleared once the menu closes.
    modulesMenu_->exec(global);
    std::lock_guard lock(engine_.mutex);
    engine_.modLists.PlaceAtMouse = false;
}

}  // namespace veltmark
