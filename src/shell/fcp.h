#pragma once
#include <QDialog>
#include <QWidget>
#include <array>

#include "engine/FloatingSliderControls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace veltmark {

class Engine;

// The floating sliders' window: sixteen sliders for "~ slider  1" .. "~ slider 16", their labels (the
// tool tips, and a panel beside the sliders), and the boxes that send them as MIDI controllers. A tool
// window of the main window, created once at start-up; the main toolbar shows and hides it.
//
// Runs on the window thread. Public operations take the engine lock themselves, so call them without
// it. The window draws from the patch's slider settings on a display timer while it is shown, so a
// cleared or loaded patch shows without a notice.
class fcp : public QWidget {
    Q_OBJECT
public:
    fcp(Engine& engine, QWidget* mainWindow);

    int LabelIndex = 0;  // the slider whose label the label dialog edits

    // After a module file was read: keeps its box values in range, puts the window where the file says
    // (when it says), and puts every slider on the bus and out (UpdateFCP).
    void LoadFromPatch();
    // Every slider's value goes on the bus again, and out as MIDI where it differs from what was sent.
    void UpdateFCP();
    void UpdateLabels();

    // The file parts of the label buttons.
    void LoadLabels(const QString& file);
    bool SaveLabels(const QString& file);

signals:
    // The user closed the window: the toolbar's "Floating Control" button is released.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWindow();
    void redraw();
    void editLabel(int slider);
    void cmdShow_Click();
    void cmdLoad_Click();
    void cmdSave_Click();

    Engine& engine_;
    FloatingSliderControls controls_;
    std::array<QSlider*, kFloatingSliders> GSlider1{};
    std::array<QLabel*, kFloatingSliders> lblFCP{};
    QCheckBox* Check1;
    QLineEdit* Text1;
    std::array<QLineEdit*, 2> Text2{};
    QPushButton* cmdShow;
    QTimer* displayTimer_;
};

// The dialog that edits one slider's label.
class fcpTip : public QDialog {
    Q_OBJECT
public:
    fcpTip(int slider, const QString& label, QWidget* sliders);
    QString label() const;

private:
    QLineEdit* Text1;
};

}  // namespace veltmark
