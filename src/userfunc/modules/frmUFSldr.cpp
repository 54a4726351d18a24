/*
 * Builds a slider-bank panel. The bars are painted directly onto the panel from values and colours
 * copied out of the instance's record, and widgets below the bank show the stage, the reading,
 * Fill and Setup buttons, and a doc line. Hovering over a column selects it. A press starts a drag
 * in the instance, each move with a button held calls dragTo and marks the project modified, and
 * the release ends the drag. selected_ decides which reading and doc read copies, so select calls
 * refresh to re-read them. Setup edits a copy of the settings in an fVal32 dialog and applies it
 * only if the dialog is accepted.
 */
#include "userfunc/modules/frmUFSldr.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "gui/Desktop.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/StatusIcon.h"
#include "userfunc/modules/fVal32.h"

namespace veltmark::userfunc {

namespace {

constexpr int kBankLeft = 2;
constexpr int kRowsTop = 92;
constexpr int kPanelHeight = 2025;  // twips: the bank, the reading row, the buttons and the text line

// Each slider adds 165 twips plus a fixed 30, so 16 sliders give 2670.
int panelWidth(int count) { return count * 165 + 30; }

// A reading with at most three decimals, as "0.###" shows it (without a trailing dot).
QString readingText(float value) {
    // The text always has three decimals here, so the loop stops at the dot at the latest. 0.5
    // gives "0.500", which becomes "0.5", and 2 gives "2.000", which becomes "2".
    QString text = QString::number(static_cast<double>(value), 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    // A tiny negative value rounds to "-0.000" and trims to "-0", which is shown as "0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

}  // namespace

frmUFSldr::frmUFSldr(Desktop& desktop, TypeId type, int index) : PanelOf<UFSldrInstance>(desktop, type, index) {
    setStatusForm(StatusForm::DeleteQuestion);
    statusIcon()->setToolTip(QStringLiteral("Delete module."));
    bxStage_ = new QLabel(this);
    bxStage_->setGeometry(kBankLeft, kRowsTop, 18, 13);
    bxStage_->setToolTip(QStringLiteral("Current stage"));
    bxOut1_ = new QLabel(this);
    bxOut1_->setGeometry(kBankLeft + 20, kRowsTop, 44, 13);
    bxOut1_->setAutoFillBackground(true);
    bxOut1_->setPalette(PanelStyle::palette(Qt::black, PanelStyle::kValueText));
    btnFill_ = new QPushButton(QStringLiteral(" Fill "), this);
    btnFill_->setGeometry(kBankLeft, kRowsTop + 15, 30, 13);
    connect(btnFill_, &QPushButton::clicked, this,
            [this] { openFillEditor(desktop_, type_, index_, nameLabel()->text()); });
    bSetup_ = new QPushButton(QStringLiteral("Setup"), this);
    bSetup_->setGeometry(kBankLeft + 32, kRowsTop + 15, 32, 13);
    bSetup_->setToolTip(QStringLiteral("Click for Setup Menu"));
    connect(bSetup_, &QPushButton::clicked, this, [this] { setup(); });
    lbDoc_ = new QLabel(this);
    lbDoc_->setGeometry(kBankLeft, kRowsTop + 30, 600, 13);
    // Tracking sends moves to mouseMoveEvent even with no button held, which is how hovering
    // selects a slider.
    setMouseTracking(true);
}

int frmUFSldr::sliderAt(QPoint p) {
    // Points outside the bank's band give -1. Inside it, the column is (x - 2) / kColumn and may
    // lie past the last slider, so callers also check it against count_.
    if (p.x() < 3 || p.x() >= 705 || p.y() < kTop || p.y() >= kBottom) return -1;
    return (p.x() - 2) / kColumn;
}

int frmUFSldr::barHeight(int i) const {
    // A value of 0 gives no bar and 1 gives a full bar. Values outside that range are pinned to
    // empty or full.
    return std::clamp(static_cast<int>(std::lround(values_[i] * kBarHeight)), 0, kBarHeight);
}

void frmUFSldr::read(UFSldrInstance& inst) {
    const UFSliderRecord& r = inst.rec();
    count_ = inst.count();
    values_ = r.SliderValue;
    colours_ = r.SliderColour;
    // Only the selected slider's reading and doc are copied.
    reading_ = inst.reading(selected_);
    doc_ = r.SliderDoc[selected_];
}

void frmUFSldr::showInstance() {
    PanelOf<UFSldrInstance>::showInstance();
    // The panel is resized only when the slider count changes. The doc line then spans the width
    // minus the left and right margins.
    if (count_ != shownCount_) {
        shownCount_ = count_;
        setPanelSize(panelWidth(count_), kPanelHeight);
        lbDoc_->setFixedWidth(width() - 2 * kBankLeft);
    }
    bxOut1_->setText(readingText(reading_));
    bxStage_->setText(QString::number(selected_ + 1));
    lbDoc_->setText(QString::fromStdString(doc_));
    // The bars are painted rather than made of widgets, so a repaint is needed to show new values.
    update();
}

void frmUFSldr::paintEvent(QPaintEvent* event) {
    PanelOf<UFSldrInstance>::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < count_; ++i) {
        // Each column is kColumn wide from x 2: a background 64 pixels tall from y 16, and a
        // 9-pixel bar rising from y 78.
        const int x = kColumn * i + kBankLeft;
        painter.fillRect(x, 16, kColumn, 64, sliderBackColour(colours_[i]));
        painter.setPen(Qt::NoPen);
        const int h = barHeight(i);
        painter.fillRect(x + 1, 78 - h, 9, h, sliderBarColour(colours_[i]));
        // The slider being dragged is outlined in white.
        if (dragging_ && i == selected_) {
            painter.setPen(Qt::white);
            painter.drawRect(x + 1, 78 - h, 8, h);
        }
        painter.setPen(PanelStyle::kText);
        painter.drawText(QRect(x, 79, kColumn, 11), Qt::AlignCenter, QString::number(i));
    }
}

void frmUFSldr::select(int i) {
    selected_ = i;
    refresh();
}

void frmUFSldr::mousePressEvent(QMouseEvent* event) {
    const int i = sliderAt(event->position().toPoint());
    if (i < 0 || i >= count_) {
        PanelOf<UFSldrInstance>::mousePressEvent(event);  // drags the panel
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The screen height is converted from pixels to twips, with 768 pixels assumed if no screen is
    // found.
    const int screenTwips = (screen ? screen->geometry().height() : 768) * kTwipsPerPixel;
    const int y = event->position().toPoint().y();
    // The drag starts in the instance before select refreshes, so the refresh already reads the
    // drag's state.
    withModule([&](UFSldrInstance& inst) { inst.beginDrag(i, y, screenTwips); });
    dragging_ = true;
    select(i);
}

void frmUFSldr::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && event->buttons() != Qt::NoButton) {
        const int y = event->position().toPoint().y();
        withModule([&](UFSldrInstance& inst) {
            inst.dragTo(y);
            engine_.utilities.SetModified(true);
        });
        refresh();
        return;
    }
    const int i = sliderAt(event->position().toPoint());
    // Hovering selects a slider only when no drag is in progress. Moves elsewhere fall through to
    // the base class.
    if (!dragging_ && i >= 0 && i < count_) {
        select(i);
        return;
    }
    PanelOf<UFSldrInstance>::mouseMoveEvent(event);
}

void frmUFSldr::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no slider drag in progress belongs to the panel drag the base class started.
    if (!dragging_) {
        PanelOf<UFSldrInstance>::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    withModule([](UFSldrInstance& inst) { inst.endDrag(); });
    refresh();
}

void frmUFSldr::setup() {
    UFSliderSettings settings;
    // If withModule returns false, no dialog opens.
    if (!withModule([&](UFSldrInstance& inst) { settings = inst.settings(); })) return;
    fVal32 dialog(settings, window());
    // A cancelled dialog leaves the instance unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    withModule([&](UFSldrInstance& inst) { inst.applySettings(dialog.settings()); });
    refresh();
}

}  // namespace veltmark::userfunc
