#pragma once
#include <QHash>
#include <QPair>
#include <QTimer>
#include <QWidget>

#include "engine/TypeId.h"

namespace veltmark {

class Engine;
class PanelBase;

inline constexpr int kTwipsPerPixel = 15;

// The desktop of the main window: the parent of every module panel. Panels are placed in twips / 15
// pixels and only those of the current page are shown. It creates, shows and removes panels when the
// engine says so (through EngineBridge, always on the window thread) and redraws the shown panels on a
// display timer, so a tick never waits for drawing.
class Desktop : public QWidget {
    Q_OBJECT
public:
    explicit Desktop(Engine& engine, QWidget* parent = nullptr);

    Engine& engine() { return engine_; }
    PanelBase* panel(TypeId type, int index) const { return panels_.value(key(type, index), nullptr); }

    // The one road to a page change from a panel (dragged past an edge) or a dialog.
    void requestPage(int page) { emit pageRequested(page); }
    // The engine cleared the patch (from EngineBridge): windows that edit patch state close.
    void announcePatchCleared() { emit patchCleared(); }

    void instanceCreated(TypeId type, int index);
    void instanceRemoved(TypeId type, int index);
    void instanceVisibilityChanged(TypeId type, int index);
    void instanceChanged(TypeId type, int index);

signals:
    void pageRequested(int page);
    void patchCleared();
    // A click on the empty desktop, position in twips: repeat creation (with a modifier) or the popup
    // Modules menu (right button).
    void desktopPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint twips, QPoint global);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QPair<int, int> key(TypeId type, int index) { return {static_cast<int>(type), index}; }
    void refreshShown();

    Engine& engine_;
    QHash<QPair<int, int>, PanelBase*> panels_;
    QTimer displayTimer_;
};

}  // namespace veltmark
