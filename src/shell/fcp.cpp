/*
 * Builds a tool window of kFloatingSliders rows, each a 0..127 slider with a hidden label beside
 * it, plus a send box, a channel box, two controller-group boxes and three label buttons. User
 * edits go one way, through controls_ under engine_.mutex. The display goes the other way: redraw
 * copies engine_.settings.sliders under the lock and writes only changed values into the widgets,
 * with signals blocked or focused boxes skipped so nothing echoes back. A timer repeats that
 * redraw while the window is shown, and every move stores the window's place in the settings in
 * twips. A right click on a slider opens an fcpTip dialog that edits that slider's label.
 */
#include "shell/fcp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <mutex>

#include "engine/Engine.h"
#include "engine/ProgramVersion.h"
#include "gui/Desktop.h"

namespace veltmark {
namespace {

const QString kTitle = QString::fromLatin1(kProgramTitle);
// Where the window opens, from the main window's top left corner (twips), and its widths.
constexpr int kLeftTwips = 510;
constexpr int kTopTwips = 1500;
constexpr int kWidthTwips = 4905;
// The difference, 1695 twips, is the label column's minimum width, so switching between the two
// widths adds or removes exactly that column.
constexpr int kWidthWithLabelsTwips = 6600;
// The label dialog opens this far right of and below the sliders' window.
constexpr int kTipOffsetTwips = 600;
// Interval of the redraw timer while shown, about 30 redraws a second.
constexpr int kDisplayMs = 33;
// Shared by the load and save dialogs.
const QString kLabelFilter = QStringLiteral("Text Files (*.txt)");

// A narrow line edit owned by parent, named so it can be found by object name.
QLineEdit* numberBox(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    box->setMaximumWidth(40);
    return box;
}

// Shows a value in a box the user is not typing into.
void showNumber(QLineEdit* box, int value) {
    const QString text = QString::number(value);
    // The timer redraws about every 33 ms, so writing into a focused box would wipe out a
    // half-typed number; the equality test also skips setText when nothing changed.
    if (!box->hasFocus() && box->text() != text) box->setText(text);
}

}  // namespace

// The timer is only connected here; showEvent starts it, so nothing polls before the window is
// first shown.
fcp::fcp(Engine& engine, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), engine_(engine), controls_(engine),
      displayTimer_(new QTimer(this)) {
    buildWindow();
    // The twips offset is turned into pixels before it is added to the main window's position;
    // without a main window the window stays where Qt puts it.
    if (mainWindow) move(mainWindow->pos() + QPoint(kLeftTwips, kTopTwips) / kTwipsPerPixel);
    connect(displayTimer_, &QTimer::timeout, this, &fcp::redraw);
    {
        std::lock_guard lock(engine_.mutex);
        // Run under the engine lock like every controls_ call, and before the first redraw reads
        // the settings.
        controls_.ApplySendSettings();
    }
    redraw();
}

void fcp::buildWindow() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    for (int i = 0; i < kFloatingSliders; ++i) {
        auto* number = new QLabel(QString::number(i + 1), this);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("GSlider1_%1").arg(i));
        // The MIDI controller value range, so the cast to std::uint8_t below never truncates.
        slider->setRange(0, 127);
        // Lets eventFilter catch right clicks on each slider for label editing.
        slider->installEventFilter(this);
        // Fires only for real changes; redraw blocks this signal while it copies stored values in,
        // so they are not sent back to controls_.
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) {
            std::lock_guard lock(engine_.mutex);
            controls_.SetSlider(i, static_cast<std::uint8_t>(value));
        });
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblFCP_%1").arg(i));
        label->setMinimumWidth((kWidthWithLabelsTwips - kWidthTwips) / kTwipsPerPixel);
        // Hidden until Show Labels is checked.
        label->hide();
        grid->addWidget(number, i, 0);
        grid->addWidget(slider, i, 1);
        grid->addWidget(label, i, 2);
        GSlider1[i] = slider;
        lblFCP[i] = label;
    }

    Check1 = new QCheckBox(QStringLiteral("Send"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Check to send MIDI Ctrl "));
    // clicked, unlike toggled, is not emitted by redraw's setChecked, so drawing never re-sends
    // the setting; the redraw afterwards shows what was actually stored.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        {
            std::lock_guard lock(engine_.mutex);
            controls_.SetSendCtrl(on);
        }
        redraw();
    });
    Text1 = numberBox(this, "Text1", QStringLiteral("MIDI channel"));
    Text2[0] = numberBox(this, "Text2_0", QStringLiteral("1st group of 8 ctrl #s"));
    Text2[1] = numberBox(this, "Text2_1", QStringLiteral("2nd group of 8 ctrl #s"));
    // Each change applies at once; the box shows the value kept when the user leaves it.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        std::lock_guard lock(engine_.mutex);
        controls_.SetChannelText(text.toStdString());
    });
    for (int g = 0; g < 2; ++g) {
        connect(Text2[g], &QLineEdit::textEdited, this, [this, g](const QString& text) {
            std::lock_guard lock(engine_.mutex);
            controls_.SetGroupText(g, text.toStdString());
        });
        // Clearing focus lets showNumber write again, so the redraw replaces the typed text with
        // the stored value.
        connect(Text2[g], &QLineEdit::editingFinished, this, [this, g] {
            Text2[g]->clearFocus();
            redraw();
        });
    }
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        Text1->clearFocus();
        redraw();
    });

    cmdShow = new QPushButton(QStringLiteral("Show Labels"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    // Its checked state, not a separate flag, decides whether cmdShow_Click shows the label
    // column.
    cmdShow->setCheckable(true);
    connect(cmdShow, &QPushButton::clicked, this, &fcp::cmdShow_Click);
    auto* cmdLoad = new QPushButton(QStringLiteral("Load"), this);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad->setToolTip(QStringLiteral("Load labels from text file"));
    connect(cmdLoad, &QPushButton::clicked, this, &fcp::cmdLoad_Click);
    auto* cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save labels to text file"));
    connect(cmdSave, &QPushButton::clicked, this, &fcp::cmdSave_Click);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Check1);
    boxes->addWidget(Text1);
    boxes->addWidget(Text2[0]);
    boxes->addWidget(Text2[1]);
    boxes->addStretch();
    boxes->addWidget(cmdShow);
    boxes->addWidget(cmdLoad);
    boxes->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(boxes);
    // Width from twips; height from the layout, so all rows fit.
    resize(kWidthTwips / kTwipsPerPixel, sizeHint().height());
}

// The lock is held only for the copy, so widget updates run without blocking the engine.
void fcp::redraw() {
    FloatingSliders s;
    {
        std::lock_guard lock(engine_.mutex);
        s = engine_.settings.sliders;
    }
    for (int i = 0; i < kFloatingSliders; ++i) {
        if (GSlider1[i]->value() != s.Values[i]) {
            // Without the blocker, valueChanged would call SetSlider and store the displayed value
            // again.
            const QSignalBlocker block(GSlider1[i]);
            GSlider1[i]->setValue(s.Values[i]);
        }
        const QString label = QString::fromStdString(s.Labels[i]);
        // The tooltip is where the label lives in the window; UpdateLabels copies it to the panel,
        // so it must run after this loop.
        if (GSlider1[i]->toolTip() != label) GSlider1[i]->setToolTip(label);
    }
    UpdateLabels();
    Check1->setChecked(s.SendCtrl != 0);
    showNumber(Text1, s.Channel);
    showNumber(Text2[0], s.CtrlGroup1);
    showNumber(Text2[1], s.CtrlGroup2);
    setWindowTitle(QString::fromStdString(SliderCaption(s)));
}

// The panel mirrors the tooltips, not the settings, so it is only as current as the last redraw.
void fcp::UpdateLabels() {
    for (int i = 0; i < kFloatingSliders; ++i)
        if (lblFCP[i]->text() != GSlider1[i]->toolTip()) lblFCP[i]->setText(GSlider1[i]->toolTip());
}

// The lock is released before redraw, which takes it again itself.
void fcp::UpdateFCP() {
    {
        std::lock_guard lock(engine_.mutex);
        controls_.UpdateFCP();
    }
    redraw();
}

void fcp::LoadFromPatch() {
    QPoint place;
    {
        std::lock_guard lock(engine_.mutex);
        controls_.ApplySendSettings();
        const FloatingSliders& s = engine_.settings.sliders;
        // Stored twips are turned into pixels while the lock is still held.
        place = QPoint(s.Left, s.Top) / kTwipsPerPixel;
    }
    // A stored place of 0,0 counts as none, so Left 0 and Top 0 leave the window where it is;
    // moveEvent takes the same lock, so the move happens after it is released.
    if (!place.isNull()) move(place);
    UpdateFCP();
}

// ---- labels ---------------------------------------------------------------------------------------

bool fcp::eventFilter(QObject* watched, QEvent* event) {
    // A right press on a slider is consumed, so the slider does not also jump; every other event
    // goes on to the base handler.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        for (int i = 0; i < kFloatingSliders; ++i) {
            if (watched != GSlider1[i]) continue;
            editLabel(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void fcp::editLabel(int slider) {
    // Kept in LabelIndex, which is the slider the result is stored for.
    LabelIndex = slider;
    // Prefilled from the tooltip, i.e. the label as last drawn.
    fcpTip tip(slider, GSlider1[slider]->toolTip(), this);
    // Cancel leaves the label untouched.
    if (tip.exec() != QDialog::Accepted) return;
    {
        std::lock_guard lock(engine_.mutex);
        controls_.SetLabel(LabelIndex, tip.label().toStdString());
    }
    redraw();
}

void fcp::cmdShow_Click() {
    const bool shown = cmdShow->isChecked();
    // The visibility is taken from the button, so a second click hides the column again.
    for (QLabel* label : lblFCP) label->setVisible(shown);
    UpdateLabels();
    // Only the width changes, between the two constants; the height is kept.
    resize((shown ? kWidthWithLabelsTwips : kWidthTwips) / kTwipsPerPixel, height());
}

void fcp::cmdLoad_Click() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Load Label Names"), QString(), kLabelFilter);
    // An empty name means the user cancelled.
    if (!file.isEmpty()) LoadLabels(file);
}

void fcp::cmdSave_Click() {
    QFileDialog dialog(this, QStringLiteral("Save Label Names"), QString(), kLabelFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .txt.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().front();
    if (!SaveLabels(file)) QMessageBox::information(this, kTitle, QStringLiteral("Can't save ") + file);
}

void fcp::LoadLabels(const QString& file) {
    const auto labels = ReadLabelFile(file.toStdString());
    // A file that cannot be read changes no label and shows no message.
    if (!labels) return;
    {
        std::lock_guard lock(engine_.mutex);
        // One SetLabel per label read, from slider 0 onward, all in a single hold of the lock.
        for (int i = 0; i < static_cast<int>(labels->size()); ++i) controls_.SetLabel(i, (*labels)[i]);
    }
    redraw();
}

bool fcp::SaveLabels(const QString& file) {
    std::array<std::string, kFloatingSliders> labels;
    {
        std::lock_guard lock(engine_.mutex);
        labels = engine_.settings.sliders.Labels;
    }
    // The file is written after the lock is released, so file work never holds up the engine.
    return WriteLabelFile(file.toStdString(), labels);
}

// ---- window ---------------------------------------------------------------------------------------

void fcp::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Emitted after the base handler; the header names what the toolbar does with it.
    emit closed();
}

void fcp::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    std::lock_guard lock(engine_.mutex);
    // Kept in twips, e.g. x() 100 stores 100 * kTwipsPerPixel, so LoadFromPatch can divide back to
    // the same place.
    engine_.settings.sliders.Left = x() * kTwipsPerPixel;
    engine_.settings.sliders.Top = y() * kTwipsPerPixel;
}

void fcp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw();
    // Redraws at once, then on the timer, so a shown window picks up cleared or loaded settings
    // without being told.
    displayTimer_->start(kDisplayMs);
}

void fcp::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden window stops polling the settings.
    displayTimer_->stop();
}

// ---- the label dialog -----------------------------------------------------------------------------

fcpTip::fcpTip(int slider, const QString& label, QWidget* sliders) : QDialog(sliders), Text1(new QLineEdit(this)) {
    // Slider numbers are shown from 1, so slider 0 is "Slider 1".
    setWindowTitle(QStringLiteral("Label: Slider %1").arg(slider + 1));
    Text1->setObjectName(QStringLiteral("Text1"));
    // Labels longer than kSliderLabelLength cannot be typed.
    Text1->setMaxLength(kSliderLabelLength);
    Text1->setText(label);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // Enter accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);

    // Beside the sliders, pulled back onto the screen where it would pass an edge.
    adjustSize();
    QPoint place = sliders->pos() + QPoint(kTipOffsetTwips, kTipOffsetTwips) / kTwipsPerPixel;
    if (const QScreen* screen = sliders->screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the right and bottom edges inside the available area: with area.right() 1919 and a
        // frame 300 wide, x is at most 1620.
        place.setX(std::min(place.x(), area.right() + 1 - frameGeometry().width()));
        place.setY(std::min(place.y(), area.bottom() + 1 - frameGeometry().height()));
    }
    move(place);
}

// The text exactly as typed, untrimmed.
QString fcpTip::label() const { return Text1->text(); }

}  // namespace veltmark
