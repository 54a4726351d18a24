/*
 * Dialog that imports a MIDI file as a .mfx translation: the user picks a file, a track, a channel
 * and a message kind, then saves what MidiImport extracted for that choice. The choices cascade
 * through signals. Loading fills the track list and selects row 0; that enables the track's
 * channels and checks the first; that lists its message kinds and selects row 0; that extracts.
 * Each stage clears the lists below it first. trackOfLine_ and kindOfLine_ map list rows back to
 * track and kind.
 */
#include "modules/files/frmMIDIFileRead.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "engine/ProgramVersion.h"

namespace veltmark {

// Shared by every dialog for the life of the program. It is set only when the user picks a file,
// and each new dialog reopens it if it still exists.
QString frmMIDIFileRead::LastMidiImport;

namespace {

// Converts a path to the local 8-bit file-name encoding for APIs that take std::string;
// defaultName converts back with QFile::decodeName.
std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

frmMIDIFileRead::frmMIDIFileRead(QWidget* parent)
    : QDialog(parent),
      btnGetName_(new QPushButton(QStringLiteral("Get MIDI File"), this)),
      lblMFName_(new QLabel(this)),
      lblBPM_(new QLabel(this)),
      lstTracks_(new QListWidget(this)),
      channelGroup_(new QButtonGroup(this)),
      lstMMsgs_(new QListWidget(this)),
      btnSave_(new QPushButton(QStringLiteral("Save"), this)),
      btnExit_(new QPushButton(QStringLiteral("Exit"), this)) {
    setWindowTitle(QStringLiteral("Read MIDI File"));
    btnGetName_->setObjectName(QStringLiteral("btnGetName"));
    btnGetName_->setToolTip(QStringLiteral("Select MIDI (.mid) file to import"));
    lblMFName_->setObjectName(QStringLiteral("lblMFName"));
    lblMFName_->setFrameShape(QFrame::Panel);
    lblMFName_->setFrameShadow(QFrame::Sunken);
    lblBPM_->setObjectName(QStringLiteral("lblBPM"));
    lblBPM_->setFrameShape(QFrame::Panel);
    lblBPM_->setFrameShadow(QFrame::Sunken);
    lblBPM_->setMinimumWidth(48);
    lstTracks_->setObjectName(QStringLiteral("lstTracks"));
    lstTracks_->setToolTip(QStringLiteral("Select Track to import"));
    lstMMsgs_->setObjectName(QStringLiteral("lstMMsgs"));
    lstMMsgs_->setToolTip(QStringLiteral("Select MIDI Message to save (dbl click to select & save)"));
    btnSave_->setObjectName(QStringLiteral("btnSave"));
    btnSave_->setToolTip(QStringLiteral("Save currently selected MIDI message sequence"));
    btnSave_->setEnabled(false);
    btnExit_->setObjectName(QStringLiteral("btnExit"));

    auto* channels = new QGroupBox(QStringLiteral("Channel"), this);
    auto* channelGrid = new QGridLayout(channels);
    // Sixteen channel options in two rows of eight: option i sits at row i / 8, column i % 8, is
    // labelled i + 1 and has button id i. All start disabled until a track enables them.
    for (int i = 0; i < 16; ++i) {
        auto* option = new QRadioButton(QStringLiteral("%1").arg(i + 1, 2), channels);
        option->setObjectName(QStringLiteral("opChan%1").arg(i));
        option->setToolTip(QStringLiteral("Select MIDI channel to import"));
        option->setEnabled(false);
        channelGroup_->addButton(option, i);
        channelGrid->addWidget(option, i / 8, i % 8);
        opChan_[static_cast<std::size_t>(i)] = option;
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(btnGetName_, 0, 0);
    grid->addWidget(lblMFName_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Tempo"), this), 0, 3, Qt::AlignRight);
    grid->addWidget(lblBPM_, 0, 4);
    grid->addWidget(lstTracks_, 1, 0, 1, 2);
    grid->addWidget(lstMMsgs_, 1, 2, 1, 3);
    grid->addWidget(channels, 2, 0, 1, 5);
    grid->addWidget(btnSave_, 3, 3);
    grid->addWidget(btnExit_, 3, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    resize(560, 380);

    connect(btnGetName_, &QAbstractButton::clicked, this, &frmMIDIFileRead::btnGetName_Click);
    connect(btnSave_, &QAbstractButton::clicked, this, &frmMIDIFileRead::btnSave_Click);
    connect(btnExit_, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(lstTracks_, &QListWidget::currentRowChanged, this, &frmMIDIFileRead::chooseTrack);
    // Unchecking also fires this signal; only a newly checked channel lists its kinds.
    connect(channelGroup_, &QButtonGroup::idToggled, this, [this](int channel, bool checked) {
        if (checked) chooseChannel(channel);
    });
    connect(lstMMsgs_, &QListWidget::currentRowChanged, this, &frmMIDIFileRead::chooseKind);
    // A double click picks the kind and saves at once; chooseKind runs again so extracted_ matches
    // the clicked row before the save dialog opens.
    connect(lstMMsgs_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        chooseKind(lstMMsgs_->row(item));
        btnSave_Click();
    });

    // A remembered file that has gone is skipped without a word.
    if (!LastMidiImport.isEmpty() && QFileInfo(LastMidiImport).isFile()) loadFile(LastMidiImport);
}

void frmMIDIFileRead::showModal(QWidget* parent) {
    // The unique_ptr deletes the dialog when exec returns, which also removes it from the parent's
    // children.
    const auto window = std::make_unique<frmMIDIFileRead>(parent);
    window->exec();
}

void frmMIDIFileRead::btnGetName_Click() {
    // Lists, channels and Save are reset before the file dialog opens, so a cancel leaves the
    // dialog empty.
    clearLists();
    clearChannels();
    btnSave_->setEnabled(false);
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select MIDI File to Translate"), QString(),
                                                      QStringLiteral("MIDI Files (*.mid)"));
    if (path.isEmpty()) return;
    LastMidiImport = path;
    loadFile(path);
}

void frmMIDIFileRead::loadFile(const QString& path) {
    clearLists();
    clearChannels();
    path_ = path;
    lblMFName_->setText(path);
    // A missing file leaves the lists empty and shows a message with its path.
    if (!QFileInfo(path).isFile()) {
        message(QStringLiteral("File not found: ") + path);
        return;
    }
    lblBPM_->clear();
    std::string failure;
    if (!import_.open(local(path), failure)) {
        message(QString::fromStdString(failure));
        return;
    }
    // Without a tempo in the file, the BPM label stays blank.
    if (import_.tempoFound()) lblBPM_->setText(QString::number(import_.sourceTempo()));
    for (const auto& [track, line] : import_.trackLines()) {
        // The row map grows together with the list, so every row chooseTrack receives has a track.
        trackOfLine_.push_back(track);
        lstTracks_->addItem(QString::fromStdString(line));
    }
    // Selecting row 0 calls chooseTrack through currentRowChanged, which starts the cascade down
    // to a chosen kind.
    if (lstTracks_->count() > 0) lstTracks_->setCurrentRow(0);
}

void frmMIDIFileRead::clearLists() {
    trackOfLine_.clear();
    kindOfLine_.clear();
    lstTracks_->clear();
    lstMMsgs_->clear();
}

void frmMIDIFileRead::clearChannels() {
    // An exclusive group keeps one option checked; it lets go only while it is not exclusive.
    channelGroup_->setExclusive(false);
    for (QRadioButton* option : opChan_) {
        option->setChecked(false);
        option->setEnabled(false);
    }
    channelGroup_->setExclusive(true);
    channel_ = -1;
}

void frmMIDIFileRead::chooseTrack(int row) {
    if (row < 0 || row >= static_cast<int>(trackOfLine_.size())) return;
    track_ = trackOfLine_[static_cast<std::size_t>(row)];
    clearChannels();
    kindOfLine_.clear();
    lstMMsgs_->clear();
    // Bit c of the mask marks channel c as used by the track; e.g. 0x0005 enables the options
    // labelled 1 and 3.
    const std::uint16_t used = import_.channels(track_);
    for (int c = 0; c < 16; ++c) opChan_[static_cast<std::size_t>(c)]->setEnabled((used >> c) & 1);
    for (QRadioButton* option : opChan_) {
        if (option->isEnabled()) {
            // Checking the first usable channel emits idToggled, which lists that channel's kinds.
            // A track with no used channel leaves every option disabled and the kind list empty.
            option->setChecked(true);
            break;
        }
    }
}

void frmMIDIFileRead::chooseChannel(int channel) {
    channel_ = channel;
    kindOfLine_.clear();
    lstMMsgs_->clear();
    for (const KindLine& line : MidiImport::kindLines(import_.count(track_, channel))) {
        kindOfLine_.push_back(line.kind);
        lstMMsgs_->addItem(QString::fromStdString(line.text));
    }
    // Save is enabled only once there is a kind to save; selecting row 0 extracts it through
    // chooseKind.
    if (lstMMsgs_->count() == 0) return;
    lstMMsgs_->setCurrentRow(0);
    btnSave_->setEnabled(true);
}

void frmMIDIFileRead::chooseKind(int row) {
    if (row < 0 || row >= static_cast<int>(kindOfLine_.size())) return;
    kind_ = kindOfLine_[static_cast<std::size_t>(row)];
    // The extract is kept so that Save writes exactly what the selected row gave.
    extracted_ = import_.extract(track_, channel_, kind_);
}

QString frmMIDIFileRead::defaultName() const {
    return QFile::decodeName(MidiImport::defaultName(local(path_), track_, kind_).c_str());
}

void frmMIDIFileRead::btnSave_Click() {
    if (kind_ < 0) return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Current Table File"), defaultName(),
                                                      QStringLiteral("MIDI File Translation (*.mfx)"));
    if (path.isEmpty()) return;
    saveTo(path);
}

bool frmMIDIFileRead::saveTo(const QString& path) {
    // Success is silent; a failed write shows the path in a message.
    if (writeTranslation(local(path), extracted_)) return true;
    message(QStringLiteral("Could not save: ") + path);
    return false;
}

void frmMIDIFileRead::message(const QString& text) {
    QMessageBox::information(this, QString::fromLatin1(kProgramTitle), text);
}

}  // namespace veltmark
