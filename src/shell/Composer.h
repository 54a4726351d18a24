#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "engine/ComposerTransport.h"
#include "platform/ExternalPlayers.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
template <class T>
class QFutureWatcher;
class QToolButton;

namespace veltmark {

class Engine;
class Led;

// The play list composer's window: the transport, the snapshot list and the play list with their editing
// commands, saving the recorded file under another name and the external MIDI players. It is created
// once at start-up as a tool window of the main window and shown only while switched on.
//
// Runs on the window thread. Every public operation takes the engine lock itself, so call them without
// it; the window never holds the lock while a dialog is open or while it sets widgets. What the clock
// changes (the step, the transport after the list's end) is drawn by a display timer.
class Composer : public QWidget {
    Q_OBJECT
public:
    Composer(Engine& engine, QWidget* mainWindow);
    ~Composer() override;

    // ---- for the main window --------------------------------------------------------------------
    bool ComposerIsOn() const;
    // The toolbar's composer button: off when on; else the live panels go into snapshot 0, then on.
    void ComposerOnOff();
    void ComposerOn();
    void ComposerOff();
    // Around file dialogs and module-file loads: off for a while, then on again if it was on.
    void ComposerOffTempIf();
    void ComposerOnIf();
    void btnPlay_Click();
    void btnStop_Click();
    void btnPause_Click();
    // Shows the snapshot list and the play list afresh.
    void WakeUp();
    // Whether the main toolbar's Run/Stop button is down; "~ Run" follows it when the composer goes
    // off. Unset, it counts as up.
    std::function<bool()> runStopPressed;

    // The players the user chose, entries 1 and 2 (program paths), kept in the program settings.
    void setCustomPlayers(const QString& first, const QString& second);
    QString customPlayer(int index) const { return MidiPlayers[index].program; }

    // ---- the window's own commands, past their dialogs ------------------------------------------
    // Copies the recorded file to `name`, which the players play from then on.
    void SaveMidiFileTo(const QString& name);
    // Starts player `index` on the last MIDI file; the clock and every MIDI port are given up, and the
    // windows hidden, until it ends.
    void RunPlayer(int index);
    bool playerRunning() const { return playerRunning_; }

signals:
    // The composer went on or off: the toolbar's composer button follows, and Run/Stop is disabled
    // while it is on.
    void switchedOn(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWindow();
    // Runs an operation of the transport under the engine lock, then draws what it changed.
    template <class F>
    auto act(F f);
    void edit(PlayListEdit (ComposerTransport::*command)());
    void updateMeasures();
    void redraw();
    bool changedSinceShown() const;
    void showPlayList(bool shown);

    void SaveMidiFileAs();
    void FindDefaultPlayer();
    void TakeDefaultPlayer();
    void ShowPlayerNames();
    void ChooseCustomPlayer();
    void playerButton(int index, Qt::MouseButton button);
    void Timer1_Timer();

    Engine& engine_;
    ComposerTransport transport_;
    std::uint64_t shownRevision_ = 0;
    QStringList shownLines_;
    QStringList shownSnapshots_;

    QToolButton* btnPlay;
    QToolButton* btnStop;
    QToolButton* btnPause;
    QToolButton* btnRecord;
    Led* LEDRecording;
    QPushButton* btnSave;
    std::array<QPushButton*, 3> btnPlayers{};
    QToolButton* btnShowLists;
    QWidget* listPanel_;
    QListWidget* List1;
    QListWidget* List2;
    QLineEdit* txMeasures;
    QLabel* lbMeasures;
    QLabel* bxStep;
    QTimer* displayTimer_;

    // External players: entry 0 the desktop's player for MIDI files, 1 and 2 the user's own.
    std::array<PlayerCommand, 3> MidiPlayers;
    int PlayerIndex = 0;
    std::unique_ptr<PlayerProcess> player_;
    bool playerRunning_ = false;
    Qt::WindowStates SavedMainState;
    QTimer* Timer1;
    QFutureWatcher<PlayerCommand>* defaultPlayer_;  // the desktop's answer for entry 0
    bool defaultPlayerAsked_ = false;
    bool defaultPlayerTaken_ = false;
};

}  // namespace veltmark
