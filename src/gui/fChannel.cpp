/*
 * Builds the channel dialog from two framed rows of radio buttons: sixteen channels and four
 * ports. Each row is its own exclusive group, so one channel and one port are checked together.
 * The constructor checks the options for the clamped slot. slot() reads the checked options back
 * and joins them with channelSlot. ask runs the dialog beside the panel and returns the slot only
 * when the user accepted it.
 */
#include "gui/fChannel.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/ChannelSlot.h"
#include "gui/DialogPlace.h"
#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// A framed row of options, captioned by index, filled into `options` in order.
template <std::size_t N>
void addOptionRow(QLayout* into, const QString& frame, std::array<QRadioButton*, N>& options,
                  QString (*caption)(int)) {
    // The QButtonGroup belongs to this row's box, so exclusivity holds within a row only and the
    // group is deleted with the box.
    auto* box = new QGroupBox(frame);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < N; ++i) {
        // Captions come from the index: the channel row shows 1..16 for indices 0..15, and the
        // port row shows A..D for 0..3.
        options[i] = new QRadioButton(caption(static_cast<int>(i)));
        row->addWidget(options[i]);
        group->addButton(options[i]);
    }
    row->addStretch();
    into->addWidget(box);
}

}  // namespace

fChannel::fChannel(int slot, const QString& name, QWidget* parent) : QDialog(parent) {
    // The slot is clamped before channelOf and portOf index channels_ and ports_, whose sizes are
    // 16 and 4.
    slot = clampChannelSlot(slot);
    setWindowTitle(QStringLiteral("Set: ") + name);
    setFont(PanelStyle::smallFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    addOptionRow(layout, QStringLiteral("MIDI Channel"), channels_, [](int c) { return QString::number(c + 1); });

    auto* bottom = new QHBoxLayout;
    addOptionRow(bottom, QStringLiteral("MIDI Port"), ports_, [](int p) { return QString(QChar('A' + p)); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Example: slot 35 is port 2 (shown C) and channel 3 (shown "4"), since a slot is port * 16 +
    // channel.
    channels_[channelOf(slot)]->setChecked(true);
    ports_[portOf(slot)]->setChecked(true);
    // No option keeps a focus mark: the choice is read when OK is pressed.
    ok_->setDefault(true);
    ok_->setFocus();
}

std::int16_t fChannel::slot() const {
    // These stay 0 when no option in a row is checked.
    int channel = 0;
    int port = 0;
    for (int c = 0; c < 16; ++c)
        if (channels_[c]->isChecked()) channel = c;
    for (int p = 0; p < 4; ++p)
        if (ports_[p]->isChecked()) port = p;
    return channelSlot(port, channel);
}

std::optional<std::int16_t> fChannel::ask(int slot, const QString& name, QPoint panel, QWidget* parent) {
    fChannel dialog(slot, name, parent);
    placeBesidePanel(dialog, panel);
    // Cancel and closing the window both count as not accepted.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.slot();
}

}  // namespace veltmark
