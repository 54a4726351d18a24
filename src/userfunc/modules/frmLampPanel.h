#pragma once
// The controls the lamp panels share with the other user-function panels: the slot chooser, the output
// box and the name's tip, placed in pixels.
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>
#include <string>

#include "gui/PanelBase.h"
#include "gui/PanelStyle.h"

namespace veltmark::userfunc {

template <class OnChoose>
QComboBox* makeSlotChooser(QWidget* panel, QRect place, OnChoose onChoose) {
    auto* cb = new QComboBox(panel);
    for (int slot = 0; slot < kSlots; ++slot) cb->addItem(QString::number(slot));
    cb->setGeometry(place);
    cb->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(cb, &QComboBox::activated, panel, [cb, onChoose](int slot) {
        onChoose(slot);
        cb->clearFocus();  // the keyboard goes back to the desktop
    });
    return cb;
}

inline QLabel* makeOutputBox(QWidget* panel, QRect place) {
    auto* box = new QLabel(QStringLiteral("0"), panel);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setAutoFillBackground(true);
    box->setPalette(PanelStyle::palette(Qt::black, QColor(128, 255, 255)));
    box->setFont(PanelStyle::smallFont(true));
    return box;
}

inline void showSlotAndOutput(PanelBase& panel, QComboBox* cb, QLabel* out, int slot, int value,
                              const std::string& slotTip) {
    if (cb && cb->currentIndex() != slot) {
        const QSignalBlocker quiet(cb);
        cb->setCurrentIndex(slot);
    }
    const QString text = QString::number(value);
    if (out->text() != text) out->setText(text);
    const QString tip = QString::fromStdString(slotTip);
    if (panel.nameLabel()->toolTip() != tip) panel.nameLabel()->setToolTip(tip);
}

}  // namespace veltmark::userfunc
