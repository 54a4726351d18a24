#pragma once
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

#include "engine/ModuleMap.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace veltmark {

class Desktop;
class Engine;

// The module map: all 16 pages side by side as lists of the instances on them. The user selects
// instances on any page and moves them to another page, deletes, disables or enables them; a click on a
// page's heading shows that page. A tool window the main window opens and closes; it acts on instances by
// name only, so an instance deleted meanwhile is simply passed over.
class fModMap : public QWidget {
    Q_OBJECT
public:
    enum Function { Move, Delete, Disable, Enable, ClearShow };

    fModMap(Engine& engine, Desktop& desktop, QWidget* parent = nullptr);

    // Rebuilds the map for the current page; nothing while the map itself is changing instances.
    // The main window calls it when the patch is replaced and on the engine's module map notice.
    void UpdateNewPage();
    // Rebuilds when the desktop's page is not the one the map was built for. Called after every page change.
    void ShowNewPage();
    // Set while the map changes instances or handles a click, so that a notice those changes raise cannot
    // rebuild the lists the map is walking; the map rebuilds once at the end.
    bool Inhibit = false;

    QListWidget* pageList(int page) const { return lists_[page]; }
    QPushButton* functionButton(Function f) const { return bFunc_[f]; }
    QCheckBox* tallBox() const { return ckTall_; }
    QCheckBox* wideBox() const { return ckWide_; }
    int pageShown() const { return MapPageShown; }

private:
    void bFunc_Click(Function f);
    void liMap_Click(int page, QListWidgetItem* item);
    void RebuildMap();
    void ApplyModuleMapAction(ModuleMap::Action action, std::int16_t value);
    void CopySelectionToHold();
    void HoldSelection();
    void SelectHeldNames();
    void RestoreSelection();
    void ClearHeadingSelection();
    void MarkModified();
    void ShowDesktopPage(int page);
    void recolour();
    void resizeToView();

    Engine& engine_;
    Desktop& desktop_;
    std::array<QListWidget*, ModuleMap::kPages> lists_{};
    std::array<QPushButton*, 5> bFunc_{};
    QCheckBox* ckTop_;
    QCheckBox* ckTall_;
    QCheckBox* ckWide_;
    QStringList liHold_;
    bool MoveMode = false;
    bool SelectionHeld = false;
    std::int16_t MapPageShown = 0;
};

}  // namespace veltmark
