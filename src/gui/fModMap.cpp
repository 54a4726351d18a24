/*
 * Shows the module map tool window, with one list of module names per page. Bank 1 stands below
 * the function buttons, and three more banks form a grid that is visible only in the wide view.
 * RebuildMap copies ModuleMap::BuildModuleMap under the engine lock and refills every list. The
 * function buttons and list clicks act on the selected names through ApplyModuleMapAction, then
 * rebuild the map, show a desktop page and mark the patch modified. liHold_ and SelectionHeld keep
 * selected names across rebuilds, and the Clear/Show button toggles between holding and restoring
 * them. Inhibit is set around actions so that UpdateNewPage and list clicks do nothing until an
 * action ends.
 */
#include "gui/fModMap.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "engine/Engine.h"
#include "gui/Desktop.h"
#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

using PanelStyle::twips;

// Each button's index is cast to Function, so the order of kFunctions must match that enum: Move,
// Delete, Disable, Enable, ClearShow.
struct FunctionButton {
    const char* caption;
    const char* tip;
};
constexpr FunctionButton kFunctions[5] = {
    {"Move", "Move selected modules to target page"},
    {"Delete", "Delete selected modules; can not undo"},
    {"Disable", "Disable selected modules"},
    {"Enable", "Enable selected modules"},
    {"Clear", "Clear/Restore selected modules"},
};
// Example: button i stands at left 60 + 705 * i, which puts Clear (i = 4) at 2880. The TOP, Tall
// and Wide boxes at slots 5..7 stand at 3585, 4290 and 4995.
constexpr int kButtonPitch = 705;  // twips between the lefts of the buttons and boxes in the top row
const QString kCaption = QStringLiteral("Module Map");

// Twips: bank 1 stands below the buttons; banks 2..4 form a grid to the right, seen only when wide.
constexpr int kBank1Lefts[4] = {60, 1515, 2955, 4395};
constexpr int kGridLefts[4] = {5880, 7320, 8760, 10200};
constexpr int kGridTops[3] = {60, 2880, 5700};
constexpr int kListWidth = 1410;
constexpr int kBank1Top = 405;
constexpr int kBank1Height = 5130;
constexpr int kBank1TallHeight = 8055;
constexpr int kGridHeight = 2790;
constexpr int kNarrowWidth = 5880;  // bank 2 starts just beyond the narrow window
constexpr int kWideWidth = 11776;
constexpr int kMargin = 60;

const QColor kPageColour(255, 255, 255);
const QColor kShownPageColour(255, 255, 224);

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

fModMap::fModMap(Engine& engine, Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Tool), engine_(engine), desktop_(desktop) {
    setWindowTitle(kCaption);
    setFont(PanelStyle::smallFont());
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kFunctions[i].caption), this);
        b->setToolTip(QString::fromLatin1(kFunctions[i].tip));
        b->setGeometry(twips(60 + kButtonPitch * i, 60, 675, 285));
        connect(b, &QPushButton::clicked, this, [this, i] { bFunc_Click(static_cast<Function>(i)); });
        bFunc_[i] = b;
    }
    auto makeBox = [this](int slot, const char* caption, const char* tip) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setToolTip(QString::fromLatin1(tip));
        box->setGeometry(twips(60 + kButtonPitch * slot, 60, 675, 285));
        // The boxes never keep the focus, so no focus mark stays on them after a click.
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    ckTop_ = makeBox(5, "TOP", "Make Module Map always on top");
    ckTall_ = makeBox(6, "Tall", "Display Tall view");
    ckWide_ = makeBox(7, "Wide", "Display wide view");
    // Changing a window flag hides a shown window, so the window is shown again only when it was
    // visible before.
    connect(ckTop_, &QCheckBox::toggled, this, [this](bool on) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown) show();
    });
    // RebuildMap drops every selection. When no selection is held, the names last copied to
    // liHold_ are selected again.
    connect(ckTall_, &QCheckBox::toggled, this, [this] {
        resizeToView();
        RebuildMap();
        if (!SelectionHeld) RestoreSelection();
    });
    // The wide view only resizes the window, because the grid lists are always filled.
    connect(ckWide_, &QCheckBox::toggled, this, &fModMap::resizeToView);

    for (int k = 0; k < ModuleMap::kPages; ++k) {
        auto* list = new QListWidget(this);
        // Extended selection lets names be picked in several lists, and every selected name in
        // every list takes part in an action.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setAutoFillBackground(true);
        connect(list, &QListWidget::itemClicked, this, [this, k](QListWidgetItem* item) { liMap_Click(k, item); });
        lists_[k] = list;
    }
    // The lists are laid out before the first fill.
    resizeToView();
    {
        std::lock_guard lock(engine_.mutex);
        MapPageShown = engine_.modLists.CurrentPage;
    }
    RebuildMap();
}

void fModMap::resizeToView() {
    const int bank1Height = ckTall_->isChecked() ? kBank1TallHeight : kBank1Height;
    for (int direction = 0; direction < 4; ++direction) {
        // Bank 1 fills lists 0..3, and grid bank b fills list b * 4 + direction. Example: bank 2,
        // direction 1 is list 9, at left 7320 and top 2880.
        lists_[direction]->setGeometry(twips(kBank1Lefts[direction], kBank1Top, kListWidth, bank1Height));
        for (int bank = 1; bank < 4; ++bank)
            lists_[bank * 4 + direction]->setGeometry(
                twips(kGridLefts[direction], kGridTops[bank - 1], kListWidth, kGridHeight));
    }
    const int width = ckWide_->isChecked() ? kWideWidth : kNarrowWidth;
    // Example: the narrow, short view is 5880 by 405 + 5130 + 60 = 5595 twips.
    setFixedSize(twips(0, 0, width, kBank1Top + bank1Height + kMargin).size());
}

void fModMap::UpdateNewPage() {
    // Page changes that arrive during an action are dropped; the action rebuilds the map itself.
    if (Inhibit) return;
    {
        std::lock_guard lock(engine_.mutex);
        MapPageShown = engine_.modLists.CurrentPage;
    }
    RebuildMap();
}

void fModMap::ShowNewPage() {
    std::int16_t current = 0;
    {
        std::lock_guard lock(engine_.mutex);
        current = engine_.modLists.CurrentPage;
    }
    // The map is rebuilt only when the engine's page differs from the one marked.
    if (current != MapPageShown) UpdateNewPage();
}

void fModMap::RebuildMap() {
    ModuleMap::Pages pages;
    {
        std::lock_guard lock(engine_.mutex);
        // The map is copied under the lock, and the lists are filled after it is released.
        pages = ModuleMap::BuildModuleMap(engine_);
    }
    for (int k = 0; k < ModuleMap::kPages; ++k) {
        lists_[k]->clear();
        for (const std::string& name : pages[k]) lists_[k]->addItem(text(name));
    }
    recolour();
}

void fModMap::recolour() {
    for (int k = 0; k < ModuleMap::kPages; ++k) {
        QPalette p = lists_[k]->palette();
        // The shown page's list gets the pale yellow base and all others white.
        p.setColor(QPalette::Base, k == MapPageShown ? kShownPageColour : kPageColour);
        lists_[k]->setPalette(p);
    }
}

void fModMap::bFunc_Click(Function f) {
    // Move only arms MoveMode and changes the caption; the next list click chooses the destination
    // page.
    if (f == Move) {
        setWindowTitle(QStringLiteral("Click on destination page to place"));
        MoveMode = true;
        return;
    }
    // While a selection is held, the button restores it. Otherwise the button holds the current
    // selection and rebuilds, which clears the lists.
    if (f == ClearShow) {
        setWindowTitle(kCaption);
        MoveMode = false;
        if (SelectionHeld) {
            RestoreSelection();
        } else {
            HoldSelection();
            RebuildMap();
        }
        return;
    }
    // Delete alone asks first, and any answer but Ok ends the click.
    if (f == Delete && QMessageBox::warning(this, QApplication::applicationName(),
                                            QStringLiteral("Confirm Delete Modules - Can Not Undo"),
                                            QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    Inhibit = true;
    // The names are held before the action, so that the rebuild which follows can be undone with
    // Show.
    HoldSelection();
    // Function is cast to ModuleMap::Action, so Delete, Disable and Enable must share their
    // numbers in both enums.
    ApplyModuleMapAction(static_cast<ModuleMap::Action>(f), 0);
    RebuildMap();
    ShowDesktopPage(MapPageShown);
    MarkModified();
    Inhibit = false;
}

void fModMap::liMap_Click(int page, QListWidgetItem* item) {
    if (Inhibit) return;
    Inhibit = true;
    QListWidget* list = lists_[page];
    if (MoveMode) {
        // The destination's own entries never move.
        list->clearSelection();
        HoldSelection();
        // The clicked list's index is the destination page.
        ApplyModuleMapAction(ModuleMap::Move, static_cast<std::int16_t>(page));
        MarkModified();
        MapPageShown = static_cast<std::int16_t>(page);
        RebuildMap();
        ShowDesktopPage(page);
        setWindowTitle(kCaption);
        MoveMode = false;
    } else if (list->row(item) == 0) {
        MapPageShown = static_cast<std::int16_t>(page);
        ClearHeadingSelection();
        ShowDesktopPage(page);
        if (!SelectionHeld) SelectHeldNames();
    } else {
        // Clicking a name ends any hold; a held selection is first replaced by the current one.
        if (SelectionHeld) CopySelectionToHold();
        SelectionHeld = false;
        bFunc_[ClearShow]->setText(QStringLiteral("Clear"));
    }
    Inhibit = false;
}

void fModMap::ApplyModuleMapAction(ModuleMap::Action action, std::int16_t value) {
    // The names are read from the widgets before the lock is taken.
    std::vector<std::string> names;
    for (QListWidget* list : lists_)
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected()) names.push_back(list->item(row)->text().toStdString());
    std::lock_guard lock(engine_.mutex);
    ModuleMap::ApplyModuleMapAction(engine_, names, action, value);
}

void fModMap::CopySelectionToHold() {
    liHold_.clear();
    for (QListWidget* list : lists_)
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected()) liHold_.append(list->item(row)->text());
}

void fModMap::HoldSelection() {
    SelectionHeld = true;
    bFunc_[ClearShow]->setText(QStringLiteral("Show"));
    CopySelectionToHold();
}

// Headings are never selected. A name found in several lists is selected in each of them, from row
// 1 on.
void fModMap::SelectHeldNames() {
    for (const QString& name : std::as_const(liHold_)) {
        for (QListWidget* list : lists_) {
            list->item(0)->setSelected(false);
            for (int row = 1; row < list->count(); ++row)
                if (list->item(row)->text() == name) list->item(row)->setSelected(true);
        }
    }
}

void fModMap::RestoreSelection() {
    SelectionHeld = false;
    bFunc_[ClearShow]->setText(QStringLiteral("Clear"));
    SelectHeldNames();
}

void fModMap::ClearHeadingSelection() {
    for (QListWidget* list : lists_) list->item(0)->setSelected(false);
    recolour();
}

// Every action that changes modules marks the patch as modified.
void fModMap::MarkModified() {
    std::lock_guard lock(engine_.mutex);
    engine_.utilities.SetModified(true);
}

// Shows the panels of the current page again whatever the map changed, then asks the main window for
// `page` (nothing more happens there when it is already current).
void fModMap::ShowDesktopPage(int page) {
    {
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.ShowPageAll();
    }
    desktop_.requestPage(page);
}

}  // namespace veltmark
