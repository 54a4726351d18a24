/*
 * Runs the modal connect window. The constructor builds a top-to-bottom wrapping list and starts a
 * 100 ms timer. On each tick, Update compares the engine's sorted name list with the copy in
 * shown_ and refills and re-lays out the list only when the names changed. PopUp builds the
 * dialog, preselects the input's current position, places the window and runs it. A click or
 * activation calls choose, which records the position and name and accepts. The engine lock is
 * held only while the names are copied, and everything after that reads shown_.
 */
#include "gui/bxc.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

#include "engine/ConnectList.h"
#include "engine/Engine.h"
#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// Height of each uniform grid cell; ConnectListLayout::kRows of these fix the list's height.
constexpr int kRowPixels = 13;
constexpr int kWatchIntervalMs = 100;

// Large fonts: a screen that is not at 96 dots per inch widens the columns.
bool largeFonts(const QWidget& w) { return w.logicalDpiX() != 96; }

}  // namespace

bxc::bxc(Engine& engine, QWidget* parent)
    : QDialog(parent), engine_(engine), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Connect"));
    list_->setFont(PanelStyle::smallFont());
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_);
    // Clicks and activations (Enter or a double click) both choose, and both close the window at
    // once.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
    connect(&watch_, &QTimer::timeout, this, &bxc::Update);
    watch_.start(kWatchIntervalMs);
    // Filled before PopUp sets the current row, which needs the rows to exist.
    Update();
}

void bxc::Update() {
    {
        std::lock_guard lock(engine_.mutex);
        // Nothing to redraw; the copy is taken under the lock, and the widgets are changed only
        // after it is released.
        if (engine_.modLists.SortedNames == shown_) return;
        shown_ = engine_.modLists.SortedNames;
    }
    // The selection is kept by text, not by row, because added or removed names shift the rows.
    const QListWidgetItem* current = list_->currentItem();
    const QString selected = current ? current->text() : QString();
    list_->clear();
    for (const std::string& name : shown_) list_->addItem(QString::fromStdString(name));
    if (!selected.isEmpty()) {
        const QList<QListWidgetItem*> found = list_->findItems(selected, Qt::MatchExactly);
        if (!found.isEmpty()) list_->setCurrentItem(found.front());
    }

    // The standard column width is the least; a wider font widens the columns to fit the longest name.
    const ConnectListLayout layout = connectListLayout(static_cast<int>(shown_.size()), largeFonts(*this));
    // The starting width is listWidth / (columns + 1) in twips, turned into pixels. The cells are
    // uniform, so one name whose advance plus 8 pixels is wider than that widens every column.
    int column = layout.listWidth / (layout.columns + 1) / kTwipsPerPixel;
    for (const std::string& name : shown_)
        column = std::max(column, list_->fontMetrics().horizontalAdvance(QString::fromStdString(name)) + 8);
    list_->setGridSize(QSize(column, kRowPixels));
    const int frame = 2 * list_->frameWidth();
    const int scroll = list_->horizontalScrollBar()->sizeHint().height();
    // A fixed height of kRows rows plus the frame and the sideways scroll bar makes the names wrap
    // into new columns instead of growing downward.
    list_->setFixedHeight(ConnectListLayout::kRows * kRowPixels + frame + scroll);
    // The window never grows past the screen; the list scrolls sideways instead.
    const QRect screen = this->screen()->availableGeometry();
    list_->setFixedWidth(std::min((layout.columns + 1) * column + frame, screen.width() - 16));
    adjustSize();
}

void bxc::choose(int row) {
    // Rows outside shown_ are ignored, so a stale row can never index past the copy.
    if (row < 0 || row >= static_cast<int>(shown_.size())) return;
    choice_ = Choice{static_cast<std::int16_t>(row), shown_[row]};
    accept();
}

std::optional<bxc::Choice> bxc::PopUp(Engine& engine, const QString& caption, int connectValue, QPoint place,
                                      QWidget* parent) {
    bxc dialog(engine, parent);
    dialog.setWindowTitle(caption);
    // A position outside the list, such as a negative value, leaves nothing selected.
    if (connectValue >= 0 && connectValue < dialog.list_->count()) {
        dialog.list_->setCurrentRow(connectValue);
        dialog.list_->scrollToItem(dialog.list_->currentItem());
    }
    // Beside the panel; pulled back toward the main window when it would reach past the screen.
    const QRect screen = dialog.screen()->availableGeometry();
    const QRect main = parent ? parent->window()->geometry() : screen;
    const QSize size = dialog.sizeHint();
    // Example: with the main window at left 100 and width 800, a window that would reach past the
    // right edge of the screen moves to x = 300.
    if (place.x() + size.width() > screen.right()) place.setX(main.left() + main.width() / 4);
    if (place.y() + size.height() > screen.bottom()) place.setY(main.top() + main.height() / 2);
    dialog.move(place);
    dialog.exec();
    // Only choose sets choice_, so closing the window any other way returns nothing.
    return dialog.choice_;
}

}  // namespace veltmark
