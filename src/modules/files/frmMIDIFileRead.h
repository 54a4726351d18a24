#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "modules/files/MidiImport.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace veltmark {

// "Read MIDI File": opens a MIDI file, lists its usable tracks, the channels of the chosen track and the
// message kinds on the chosen channel, and saves the chosen kind as a translation (.mfx). Each choice
// redoes the ones below it: a new file chooses its first track, a track its lowest channel, a channel its
// first kind. Window thread only; it touches no engine state.
class frmMIDIFileRead : public QDialog {
    Q_OBJECT
public:
    explicit frmMIDIFileRead(QWidget* parent = nullptr);

    // The MIDI file last chosen here, for the whole run of the program; reopening the window reopens it.
    static QString LastMidiImport;

    // The window over parent, modal, until "Exit"; it is gone afterwards.
    static void showModal(QWidget* parent);

    // Opens the file: tracks listed and the first chosen. "File not found: " or "Cound Not Open " with the
    // path when it cannot be read; nothing is listed then.
    void loadFile(const QString& path);
    // The default name the save dialog offers for the chosen kind.
    QString defaultName() const;
    // Writes the extracted kind to path; "Could not save: " with the path on failure.
    bool saveTo(const QString& path);

    const MidiTranslation& extracted() const { return extracted_; }

private:
    void btnGetName_Click();
    void btnSave_Click();
    void clearLists();
    void clearChannels();
    void chooseTrack(int row);
    void chooseChannel(int channel);
    void chooseKind(int row);
    void message(const QString& text);

    QPushButton* btnGetName_;
    QLabel* lblMFName_;
    QLabel* lblBPM_;
    QListWidget* lstTracks_;
    QButtonGroup* channelGroup_;
    std::array<QRadioButton*, 16> opChan_{};
    QListWidget* lstMMsgs_;
    QPushButton* btnSave_;
    QPushButton* btnExit_;

    MidiImport import_;
    QString path_;
    std::vector<int> trackOfLine_;
    std::vector<int> kindOfLine_;
    int track_ = -1;
    int channel_ = -1;
    int kind_ = -1;
    MidiTranslation extracted_;
};

}  // namespace veltmark
