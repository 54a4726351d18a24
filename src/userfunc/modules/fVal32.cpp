/*
 * Builds and runs the slider settings dialog. The constructor lays out one row per slider in
 * blocks of sixteen, edit boxes with Set buttons, five colour buttons, a sensitivity and a count
 * slider, and the closing buttons. Every edit changes only area_, the dialog's own copy of the
 * settings, and only for ticked rows, through forTicked, which then refreshes each touched row
 * with showRow. setCount hides rows past the count and unticks every row. The colour table here
 * also supplies the bar and background colours for each colour number.
 */
#include "userfunc/modules/fVal32.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace veltmark::userfunc {

namespace {

// Rows per block; each block uses four grid columns (tick, range, offset, sense) and three header
// labels.
constexpr int kBlock = 16;

// Per colour number, the first three values are the background RGB and the last three the bar RGB.
constexpr std::array<std::array<int, 6>, 5> kColours = {{
    {128, 128, 0, 255, 255, 0},  // olive / yellow
    {0, 0, 128, 0, 128, 255},    // navy / azure
    {128, 0, 0, 255, 0, 0},      // maroon / red
    {0, 128, 0, 0, 255, 0},      // dark green / green
    {0, 128, 128, 0, 255, 255},  // teal / cyan
}};

// A number as the dialog's text boxes take it: the whole text, with a dot for the decimals.
bool numberOf(const QString& text, float& value) {
    // On false, value is left as it was.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = static_cast<float>(v);
    return true;
}

// Sets both the Button and Window roles so the colour shows on push buttons and check boxes alike;
// auto-fill makes the widget paint the Window colour itself.
void paintBack(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Window, colour);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

// Colour button k: a right (or middle) press flips the ticks of its colour instead of colouring.
class ColourButton final : public QPushButton {
public:
    ColourButton(fVal32* dialog, int k) : QPushButton(dialog), dialog_(dialog), k_(k) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A non-left press flips ticks and returns before the base handler, so the button is not
        // pressed and clicked never fires; a left press takes the normal path, whose click calls
        // setColour.
        if (event->button() != Qt::LeftButton) {
            dialog_->invertColour(k_);
            return;
        }
        QPushButton::mousePressEvent(event);
    }

private:
    fVal32* dialog_;
    int k_;
};

}  // namespace

QColor sliderBarColour(int colour) {
    // The range check keeps the kColours index in bounds.
    if (colour < 0 || colour > 4) return Qt::black;
    const auto& c = kColours[colour];
    return {c[3], c[4], c[5]};
}

QColor sliderBackColour(int colour) {
    if (colour < 0 || colour > 4) return Qt::black;
    const auto& c = kColours[colour];
    return {c[0], c[1], c[2]};
}

fVal32::fVal32(const UFSliderSettings& settings, QWidget* owner) : QDialog(owner), area_(settings) {
    setWindowTitle(QStringLiteral("UF Slider Control Settings"));
    auto* all = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    all->addLayout(grid);
    for (int block = 0; block < kUFSliders / kBlock; ++block) {
        const int column = block * 4;
        const char* heads[] = {"Range", "Ofst", "Sens"};
        for (int h = 0; h < 3; ++h) {
            // Header index block * 3 + h: "Range", "Ofst" and "Sens" for each block in turn.
            headers_[block * 3 + h] = new QLabel(QString::fromLatin1(heads[h]), this);
            grid->addWidget(headers_[block * 3 + h], 0, column + 1 + h);
        }
        for (int r = 0; r < kBlock; ++r) {
            const int i = block * kBlock + r;
            Row& row = rows_[i];
            row.tick = new QCheckBox(QString::number(i), this);
            row.range = new QLabel(this);
            row.offset = new QLabel(this);
            row.sense = new QLabel(this);
            grid->addWidget(row.tick, r + 1, column);
            grid->addWidget(row.range, r + 1, column + 1);
            grid->addWidget(row.offset, r + 1, column + 2);
            grid->addWidget(row.sense, r + 1, column + 3);
            // clicked fires only on a user click, not on setChecked; that click loads this
            // slider's text, range and offset into the edit boxes.
            connect(row.tick, &QCheckBox::clicked, this, [this, i] { rowTicked(i); });
            showRow(i);
        }
    }

    auto* edits = new QGridLayout;
    all->addLayout(edits);
    const auto addEdit = [&](int line, QLineEdit*& box, QPushButton*& button, const char* tip) {
        box = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Set"), this);
        button->setToolTip(QString::fromLatin1(tip));
        edits->addWidget(box, line, 0);
        edits->addWidget(button, line, 1);
    };
    addEdit(0, txRange_, bSetRange_, "Set Range for all selected sliders.");
    addEdit(1, txOfst_, bSetOfst_, "Set offset for all selected sliders.");
    addEdit(2, txDoc_, bSetDoc_, "Save documentation text in all selected sliders.");
    connect(bSetRange_, &QPushButton::clicked, this, [this] { setRange(); });
    connect(bSetOfst_, &QPushButton::clicked, this, [this] { setOffset(); });
    connect(bSetDoc_, &QPushButton::clicked, this, [this] { setDoc(); });

    auto* colours = new QHBoxLayout;
    all->addLayout(colours);
    for (int k = 0; k < 5; ++k) {
        bColor_[k] = new ColourButton(this, k);
        bColor_[k]->setToolTip(
            QStringLiteral("Set color for all selected sliders. Right-Click to Select/Unselect by color"));
        paintBack(bColor_[k], sliderBarColour(k));
        connect(bColor_[k], &QPushButton::clicked, this, [this, k] { setColour(k); });
        colours->addWidget(bColor_[k]);
    }

    auto* sliders = new QHBoxLayout;
    all->addLayout(sliders);
    Slider1_ = new QSlider(Qt::Horizontal, this);
    Slider1_->setToolTip(QStringLiteral("Sensitivity"));
    Slider1_->setRange(1, 100);
    // The value is set before the connect, so opening the dialog writes no sensitivity; only a
    // later change reaches the ticked rows.
    Slider1_->setValue(25);
    connect(Slider1_, &QSlider::valueChanged, this, [this](int v) { setSense(v); });
    Slider2_ = new QSlider(Qt::Horizontal, this);
    Slider2_->setToolTip(QStringLiteral("Sliders"));
    Slider2_->setRange(kUFSlidersMin, kUFSliders);
    lblSliders_ = new QLabel(this);
    // Clamped first so that area_ agrees with the slider, which would otherwise clamp the value
    // silently.
    area_.count = static_cast<std::int16_t>(std::clamp<int>(area_.count, kUFSlidersMin, kUFSliders));
    Slider2_->setValue(area_.count);
    lblSliders_->setText(QString::number(area_.count));
    // The label follows the thumb during a drag; valueChanged then runs setCount.
    connect(Slider2_, &QSlider::sliderMoved, lblSliders_, [this](int v) { lblSliders_->setText(QString::number(v)); });
    connect(Slider2_, &QSlider::valueChanged, this, [this](int v) { setCount(v); });
    sliders->addWidget(Slider1_);
    sliders->addWidget(Slider2_);
    sliders->addWidget(lblSliders_);

    auto* closing = new QHBoxLayout;
    all->addLayout(closing);
    bClear_ = new QPushButton(QStringLiteral("Clear"), this);
    bClear_->setToolTip(QStringLiteral("Deselect all sliders; click again to select all."));
    connect(bClear_, &QPushButton::clicked, this, [this] { clearOrTickAll(); });
    auto* bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setToolTip(QStringLiteral("Keep changes and exit."));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setToolTip(QStringLiteral("Discard changes and exit."));
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    closing->addWidget(bClear_);
    closing->addWidget(bOK);
    closing->addWidget(bCancel);
    // Applies the starting count to the rows' visibility; this also unticks every row.
    setCount(area_.count);
}

void fVal32::showRow(int i) {
    Row& row = rows_[i];
    row.range->setText(QString::number(area_.ranges[i]));
    row.offset->setText(QString::number(area_.offsets[i]));
    row.sense->setText(QString::number(area_.senses[i]));
    paintBack(row.tick, sliderBarColour(area_.colours[i]));
}

void fVal32::rowTicked(int i) {
    txDoc_->setText(QString::fromStdString(area_.texts[i]));
    txRange_->setText(QString::number(area_.ranges[i]));
    txOfst_->setText(QString::number(area_.offsets[i]));
}

template <class F>
void fVal32::forTicked(F&& f) {
    // Goes over every row, hidden ones included; rows past the count get ticked only through
    // clearOrTickAll or invertColour.
    for (int i = 0; i < kUFSliders; ++i) {
        if (!rows_[i].tick->isChecked()) continue;
        f(i);
        showRow(i);
    }
}

void fVal32::setRange() {
    float r = 0;
    if (!numberOf(txRange_->text(), r)) return;
    // The sign is dropped and 0.1 is the floor: -5 stores 5, while 0 or 0.02 stores 0.1.
    r = std::max(std::abs(r), 0.1f);
    forTicked([&](int i) { area_.ranges[i] = r; });
}

void fVal32::setOffset() {
    float o = 0;
    if (!numberOf(txOfst_->text(), o)) return;
    // Any finite offset is kept, negatives included.
    forTicked([&](int i) { area_.offsets[i] = o; });
}

void fVal32::setDoc() {
    // An empty box stores empty text in each ticked slider.
    const std::string text = txDoc_->text().toStdString();
    forTicked([&](int i) { area_.texts[i] = text; });
}

void fVal32::setColour(int k) {
    forTicked([&](int i) { area_.colours[i] = static_cast<std::uint8_t>(k); });
}

void fVal32::invertColour(int k) {
    // Flips every row whose colour is k, hidden rows included, whether or not they were ticked.
    for (int i = 0; i < kUFSliders; ++i)
        if (area_.colours[i] == k) rows_[i].tick->setChecked(!rows_[i].tick->isChecked());
}

void fVal32::setSense(int value) {
    // The sensitivity slider's range of 1..100 fits in a byte.
    forTicked([&](int i) { area_.senses[i] = static_cast<std::uint8_t>(value); });
}

void fVal32::setCount(int count) {
    area_.count = static_cast<std::int16_t>(count);
    lblSliders_->setText(QString::number(count));
    for (int i = 0; i < kUFSliders; ++i) {
        Row& row = rows_[i];
        // Every count change unticks all rows, so a later Set reaches only rows ticked after the
        // change.
        row.tick->setChecked(false);
        const bool shown = i < count;
        row.tick->setVisible(shown);
        row.range->setVisible(shown);
        row.offset->setVisible(shown);
        row.sense->setVisible(shown);
    }
    // Header triple h/3 shows when its block's first row, (h/3) * 16, is below the count: a count
    // of 17 shows blocks 0 and 1.
    for (int h = 0; h < static_cast<int>(headers_.size()); ++h) headers_[h]->setVisible((h / 3) * kBlock < count);
}

void fVal32::clearOrTickAll() {
    // If any row is ticked, all rows are unticked; if none is, every row is ticked, including
    // those hidden past the count.
    bool any = false;
    for (const Row& row : rows_) any = any || row.tick->isChecked();
    for (Row& row : rows_) row.tick->setChecked(!any);
}

}  // namespace veltmark::userfunc
