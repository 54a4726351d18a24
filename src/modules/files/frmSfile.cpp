/*
 * Builds File's panel on the shared input-column face and adds a row of three buttons and an
 * address label under the inputs. Each click handler chooses between a dialog and the clipboard by
 * the Shift key, then hands the answer to a take or save method. Methods that change the data do
 * so inside withModule, mark the patch modified and refresh. Disk and clipboard reads finish
 * before the module is entered. Saves copy the data out first and write after that. read copies
 * the address and showInstance shows it.
 */
#include "modules/files/frmSfile.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "platform/FileBytes.h"
#include "platform/Windows1252.h"
#include "modules/files/fSfileNew.h"

namespace veltmark {
namespace {

// Row index of the button row on the shared face; the panel ends at the top of the next row.
constexpr int kButtonRow = 4;

constexpr InputFace kSfileFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 345,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = {},
};

// With no selected filter given, the dialogs start on the first entry, all files.
const QString kFilter = QStringLiteral("All Files (*.*);;Binary File (*.bin);;Text Files (*.txt)");

QPushButton* addButton(QWidget* panel, const char* text, const char* tip, QRect place) {
    auto* button = new QPushButton(QString::fromLatin1(text), panel);
    button->setGeometry(place);
    button->setToolTip(QString::fromLatin1(tip));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Shift alone, as the button was pressed.
bool shiftAlone() { return QGuiApplication::keyboardModifiers() == Qt::ShiftModifier; }

}  // namespace

frmSfile::frmSfile(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kSfileFace) {
    using PanelStyle::twips;
    const int top = kSfileFace.rowTop(kButtonRow);
    // The height is the top of the row after the buttons, so the panel ends just below them.
    setPanelSize(kSfileFace.width, kSfileFace.rowTop(kButtonRow + 1));
    btnNew_ = addButton(this, "N", "Create a new sequence", twips(30, top, 270, 270));
    btnGet_ = addButton(this, "O", "Open a file to read; Shift-Click to read from Clipboard", twips(315, top, 270, 270));
    btnSave_ = addButton(this, "S", "Save the sequencer data to a file; Shift-Click to copy to Clipboard",
                         twips(600, top, 270, 270));
    // Shows "0" until showInstance writes the module's address.
    bxAdr_ = addLabel(QStringLiteral("0"), twips(900, top, 390, 270), Qt::AlignCenter);
    bxAdr_->setFont(PanelStyle::smallFont(true));
    bxAdr_->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kValueText));
    connect(btnNew_, &QAbstractButton::clicked, this, [this] { newClicked(); });
    connect(btnGet_, &QAbstractButton::clicked, this, [this] { getClicked(); });
    connect(btnSave_, &QAbstractButton::clicked, this, [this] { saveClicked(); });
}

void frmSfile::newClicked() {
    const std::optional<NewDataRequest> request =
        fSfileNew::ask(QStringLiteral("New Data: ") + nameLabel()->text(), window());
    // Nothing changes unless the dialog returns a request.
    if (request) takeNewData(*request);
}

void frmSfile::getClicked() {
    // Only Shift with no other modifier counts, so Shift+Ctrl opens the file dialog.
    if (shiftAlone()) {
        takeClipboard();
        return;
    }
    takeFile(QFileDialog::getOpenFileName(window(), QStringLiteral("Select File to Load into Sequencer"), QString(), kFilter));
}

void frmSfile::saveClicked() {
    if (shiftAlone()) {
        copyToClipboard();
        return;
    }
    saveFile(QFileDialog::getSaveFileName(window(), QStringLiteral("Save Sequeencer Data to File"), QString(), kFilter));
}

void frmSfile::takeNewData(const NewDataRequest& request) {
    // The note about the cap is shown first and does not stop the new data from being made.
    if (request.capped)
        engine_.observer().showMessage("The sequence size is capped at " +
                                       std::to_string(SfileInstance::kMaxDataBytes) + " bytes.");
    withModule([&](SfileInstance& file) {
        file.newData(request);
        engine_.utilities.SetModified(true);
    });
    refresh();
}

// The file is read without the engine lock, so the clock plays on; its bytes replace the data in one step.
void frmSfile::takeFile(const QString& path) {
    if (path.isEmpty()) return;
    std::optional<std::vector<std::uint8_t>> bytes = readDataFile(engine_, path.toStdString());
    // A failed read returns no bytes and leaves the module's data as it was.
    if (!bytes) return;
    withModule([&](SfileInstance& file) {
        // The vector is moved in, so the whole file replaces the data in a single call.
        file.takeData(std::move(*bytes));
        engine_.utilities.SetModified(true);
    });
    refresh();
}

void frmSfile::takeClipboard() {
    // The clipboard text is passed as UTF-8; no bytes means the data is left unchanged.
    std::optional<std::vector<std::uint8_t>> bytes = dataFromText(engine_, QApplication::clipboard()->text().toStdString());
    if (!bytes) return;
    withModule([&](SfileInstance& file) {
        file.takeData(std::move(*bytes));
        engine_.utilities.SetModified(true);
    });
    refresh();
}

void frmSfile::saveFile(const QString& path) {
    if (path.isEmpty()) return;
    std::vector<std::uint8_t> bytes;
    // The bytes are copied out inside withModule so that the file write runs after it; if
    // withModule returns false, nothing is written.
    if (!withModule([&](SfileInstance& file) { bytes.assign(file.data().begin(), file.data().end()); })) return;
    if (!replaceFile(path.toStdString(), bytes)) engine_.observer().showMessage("Unable to Save: " + path.toStdString());
}

void frmSfile::copyToClipboard() {
    std::string text;
    if (!withModule([&](SfileInstance& file) {
            // Each data byte becomes one char, with no conversion at this point.
            text.assign(reinterpret_cast<const char*>(file.data().data()), file.data().size());
        }))
        return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The bytes are converted from Windows-1252 before they become clipboard text.
    clipboard->setText(QString::fromStdString(fromWindows1252(text)));
}

void frmSfile::read(SfileInstance& file) {
    InputColumnPanel::read(file);
    address_ = file.address();
}

void frmSfile::showInstance() {
    InputColumnPanel::showInstance();
    const QString shown = QString::number(address_);
    // The label is set only when the text differs.
    if (bxAdr_->text() != shown) bxAdr_->setText(shown);
}

}  // namespace veltmark
