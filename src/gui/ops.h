#pragma once
#include <QColor>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "engine/MidiLimits.h"
#include "engine/Options.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QToolButton;

namespace veltmark {

class Engine;
struct ProgramSettings;

// The Options window: the program-wide option boxes, the four MIDI ports with their devices and options,
// clock and latency values, sync and remote modes, program change to snapshots, the lock boxes, erasing
// the snapshots, the desktop colour and the start folder. One instance, loaded with the main window and
// kept while hidden; the main window's Options menu shows and hides it.
//
// Runs on the window thread. It shows the engine's state and changes it through Options (core), taking
// the engine lock briefly for each change and never while a dialog is open or while it sets its widgets.
class ops : public QWidget {
    Q_OBJECT
public:
    // `settings` keeps the MIDI port choices and the start folder.
    ops(Engine& engine, QSettings& settings, QWidget* parent = nullptr);

    // Start-up, after the settings were read: takes the stored options, lists the MIDI devices (with the
    // saved port choices unless `noSavedMidiPorts`), starts the clock and shows every value. The font
    // warning box can be changed only on a screen that is not at 96 dots per inch (`largeFonts`).
    void Form_Load(const ProgramSettings& stored, bool noSavedMidiPorts, bool largeFonts);
    // Shut-down, after the clock stopped: saves the port choices and gives queued output time to leave.
    void Form_Unload();
    // The options for the settings written at exit.
    void storeOptions(ProgramSettings& settings) const;

    // While set, a failing MIDI device shows this window instead of a message box. Form_Load sets it; the
    // main window clears it when its own loading is done.
    void setStartingUp(bool on) { startingUp_ = on; }

    // A module file set the lock boxes and absolute clocks. Call it with the engine lock held (the module
    // file's applySettings hook): the window shows the new values once the lock is released.
    void patchSettingsApplied();
    // File > New: every lock box off.
    void clearPageLocks();

    // A MIDI device failed and its port now shows "None Selected" (the engine's notice).
    void midiDeviceError(const QString& title, const QString& description);
    // No output device is open after start-up: the user should choose one.
    void showMidiOptions();

protected:
    // Opening the window lists the MIDI devices afresh.
    void showEvent(QShowEvent* event) override;

signals:
    // "Lock Page Change": the main window's page buttons, page flip, map menu and function-key pages are
    // locked; the module map closes.
    void pageChangeLocked(bool locked);
    // The tempo controls' maximum (254, or 1000 with "Expanded Tempo") and the tempo, which the limit may
    // have lowered.
    void tempoLimitChanged(int maximum, int tempo);
    // "MIDI Sync": 0 None, 1 Master, 2 Slave (the tempo lamp shows greyed while the clock is a slave).
    void syncModeChanged(int mode);
    // "ProgChg -> Snapshots": while on, the composer's Play button is disabled.
    void programChangeSnapshotsChanged(bool on);
    // Around "Erase Snaps": the composer pauses before and resumes after; the snapshot bar refreshes after.
    void erasingSnapshots();
    void snapshotsErased();
    // The desktop's new background colour.
    void backColorChosen(const QColor& colour);

private:
    // What the window shows, read under the engine lock and shown after it is released.
    struct View {
        std::int32_t SysFlags = 0;
        std::array<std::int32_t, kMidiPorts> MIDIFlags{};
        std::array<bool, 3> lockOn{};  // by kLockBoxes
        std::array<bool, 3> lockEnabled{};
        bool pageChangeLocked = false;
        bool TriggersOff = false;
        bool RunPrgChg = false;
        std::int16_t RunPrgChgChan = 0;
        int syncMode = 0;
        int remoteMode = 0;
        std::array<int, kMidiPorts> outShown{};
        std::array<int, kMidiPorts> inShown{};
        std::int32_t Latency = 0;
        std::int32_t AbsClockA = 0;
        std::int32_t AbsClockB = 0;
        std::int16_t RanSeed = 0;
        std::int16_t WholeDelay = 0;
        std::int16_t Tempo = 0;
        std::int16_t tempoLimit = 0;
    };

    QWidget* buildPortTabs();
    QWidget* buildClockGroup();
    QWidget* buildBoxGroup(const QString& title, OptionGroup group, int columns);
    QWidget* buildLockGroup();
    QWidget* buildModeGroup(const QString& title, const char* name, const std::array<const char*, 3>& captions,
                            QButtonGroup*& group);
    QWidget* buildProgramChangeGroup();
    QWidget* buildButtons();

    View readView() const;
    // Runs `edit` under the engine lock, then shows the engine's new state and returns it.
    template <class F>
    View change(F&& edit);
    View refresh();
    void showView(const View& v);
    void showTexts(const View& v);
    void fillDeviceLists(const std::vector<std::string>& outs, const std::vector<std::string>& ins);
    void refreshDeviceLists();
    void cmdClearPatches_Click();
    void ChooseBackColor();
    void ChooseStartDir();
    void showBackColor();

    Engine& engine_;
    QSettings& settings_;
    std::vector<QCheckBox*> sysFlagBoxes_;  // by kSysFlagBoxes
    std::array<std::array<QCheckBox*, 4>, kMidiPorts> portBoxes_{};
    std::array<QCheckBox*, 3> lockBoxes_{};  // by kLockBoxes
    QCheckBox* chkTrigs_ = nullptr;
    QCheckBox* chkProgChg_ = nullptr;
    QComboBox* cbChan_ = nullptr;
    std::array<QComboBox*, kMidiPorts> cbMIDIOut_{};
    std::array<QComboBox*, kMidiPorts> cbMIDIIn_{};
    QLabel* lbNoDevices_ = nullptr;  // shown while the system has no MIDI device
    QLineEdit* txLatency_ = nullptr;
    std::array<QLineEdit*, 2> txAbsClk_{};
    QLineEdit* bxRanSeed_ = nullptr;
    QLineEdit* bxWholeDelay_ = nullptr;
    QButtonGroup* Option1_ = nullptr;
    QButtonGroup* Option2_ = nullptr;
    QToolButton* PicBtn1_ = nullptr;

    QColor backColor_{0x80, 0x80, 0x80};
    bool largeFonts_ = false;
    bool startingUp_ = false;
    bool pageLockShown_ = false;
    bool progChgShown_ = false;
};

}  // namespace veltmark
