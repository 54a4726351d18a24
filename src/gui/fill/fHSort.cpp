/*
 * Lays out a fixed-size grid. The top row holds OK and read-only copies of the current key and its
 * description. Below it, each of the kHSortKeys keys has a radio button, a key box and a
 * description box. ShowKey copies a key from the engine's HSort table into its boxes, and StoreKey
 * copies the boxes back; each takes the engine lock for that copy alone. chooseKey does both,
 * fills the top row and records the current key. It runs on a radio click, when a key box loses
 * the focus, and once at construction. OK stores every key and sets WantSaveHSort before closing.
 */
#include "gui/fill/fHSort.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <mutex>

#include "engine/Engine.h"
#include "modules/steps/FillRandomSource.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

// The first three keys are shown but cannot be edited.
constexpr int kBuiltInKeys = 3;
constexpr int kKeyWidth = 200;
constexpr int kDocWidth = 340;

// The look of a box the user cannot edit.
void makeReadOnly(QLineEdit* box) {
    box->setReadOnly(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QColor(224, 224, 224));
    box->setPalette(pal);
}

}  // namespace

fHSort::fHSort(Engine& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      engine_(engine), random_(makeFillRandomSource()) {
    setWindowTitle(QStringLiteral("Harmonic Sort Keys"));
    // Lets the dialog itself hold the focus, which ParkFocus relies on to take it off a box.
    setFocusPolicy(Qt::ClickFocus);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setVerticalSpacing(3);

    auto* bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setToolTip(QStringLiteral("Save and Exit"));
    // With no auto-default button, Enter in a box does not press OK.
    bOK->setAutoDefault(false);
    connect(bOK, &QPushButton::clicked, this, &fHSort::bOK_Click);
    txKeyCurrent_ = new QLineEdit(this);
    txDocCurrent_ = new QLineEdit(this);
    txKeyCurrent_->setObjectName(QStringLiteral("txKeyCurrent"));
    txDocCurrent_->setObjectName(QStringLiteral("txDocCurrent"));
    grid->addWidget(bOK, 0, 0);
    grid->addWidget(txKeyCurrent_, 0, 1);
    grid->addWidget(txDocCurrent_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sort Keys"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 2);

    for (int k = 0; k < kHSortKeys; ++k) {
        opKey_[k] = new QRadioButton(QString::number(k + 1), this);
        txKey_[k] = new QLineEdit(this);
        txDoc_[k] = new QLineEdit(this);
        opKey_[k]->setObjectName(QStringLiteral("opKey%1").arg(k));
        txKey_[k]->setObjectName(QStringLiteral("txKey%1").arg(k));
        txDoc_[k]->setObjectName(QStringLiteral("txDoc%1").arg(k));
        // The dialog watches each key box for losing the focus and for double clicks.
        txKey_[k]->installEventFilter(this);
        if (k < kBuiltInKeys) {
            makeReadOnly(txKey_[k]);
            makeReadOnly(txDoc_[k]);
        }
        grid->addWidget(opKey_[k], k + 2, 0);
        grid->addWidget(txKey_[k], k + 2, 1);
        grid->addWidget(txDoc_[k], k + 2, 2);
        // clicked, unlike toggled, fires only on the user's click, not on the setChecked call
        // below.
        connect(opKey_[k], &QRadioButton::clicked, this, [this, k] {
            chooseKey(k);
            ParkFocus();
        });
    }
    for (QLineEdit* box : {txKeyCurrent_, txDocCurrent_}) makeReadOnly(box);
    for (QLineEdit* box : txKey_) box->setFixedWidth(kKeyWidth);
    for (QLineEdit* box : txDoc_) box->setFixedWidth(kDocWidth);
    txKeyCurrent_->setFixedWidth(kKeyWidth);
    txDocCurrent_->setFixedWidth(kDocWidth);

    // All boxes are filled from the table before a current key is chosen, because chooseKey first
    // stores its key's boxes back.
    for (int k = 0; k < kHSortKeys; ++k) ShowKey(k);
    int current = 0;
    {
        std::lock_guard lock(engine_.mutex);
        std::int32_t& key = engine_.state<UpdateSeq>().HSort.HSortCurrentKey;
        // An out-of-range current key is reset to 0 in the table itself, which also keeps
        // opKey_[current] a valid index.
        if (key < 0 || key >= kHSortKeys) key = 0;
        current = key;
    }
    opKey_[current]->setChecked(true);
    chooseKey(current);
}

fHSort::~fHSort() = default;

void fHSort::ShowKey(int k) {
    std::lock_guard lock(engine_.mutex);
    const HSortTable& t = engine_.state<UpdateSeq>().HSort;
    txKey_[k]->setText(QString::fromStdString(t.keyText(k)));
    txDoc_[k]->setText(QString::fromStdString(t.HSortKeyNames[k]));
    txKey_[k]->setCursorPosition(0);
    txDoc_[k]->setCursorPosition(0);
}

void fHSort::StoreKey(int k) {
    std::lock_guard lock(engine_.mutex);
    HSortTable& t = engine_.state<UpdateSeq>().HSort;
    t.storeKeyText(k, txKey_[k]->text().toStdString());
    t.HSortKeyNames[k] = txDoc_[k]->text().toStdString();
}

void fHSort::RandomKey(int k) {
    std::string text;
    {
        std::lock_guard lock(engine_.mutex);
        // Only the boxes get the random text; the table changes when the key is stored later, by
        // losing the focus or by OK.
        text = engine_.state<UpdateSeq>().HSort.randomKeyText(*random_);
    }
    txKey_[k]->setText(QString::fromStdString(text));
    txDoc_[k]->setText(QStringLiteral("Random"));
}

void fHSort::ParkFocus() {
    // Moving the focus to the dialog makes a focused key box get FocusOut. Hidden windows are
    // skipped.
    if (isVisible()) setFocus();
}

void fHSort::chooseKey(int k) {
    // Storing first means the typed text reaches the table before ShowKey reads it back, so the
    // boxes show the key as the table holds it.
    StoreKey(k);
    ShowKey(k);
    txKeyCurrent_->setText(txKey_[k]->text());
    txDocCurrent_->setText(txDoc_[k]->text());
    txKeyCurrent_->setCursorPosition(0);
    txDocCurrent_->setCursorPosition(0);
    // The lock is taken here only after StoreKey and ShowKey have released theirs.
    std::lock_guard lock(engine_.mutex);
    engine_.state<UpdateSeq>().HSort.HSortCurrentKey = k;
}

bool fHSort::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(txKey_.begin(), txKey_.end(), watched);
    // Objects other than the key boxes pass straight through.
    if (found == txKey_.end()) return QDialog::eventFilter(watched, event);
    const int k = static_cast<int>(found - txKey_.begin());
    if (event->type() == QEvent::FocusOut) {
        // Leaving a key box stores it and makes it current; the window losing the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) chooseKey(k);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Built-in keys get no random text but still lose the focus below.
        if (k >= kBuiltInKeys) {
            RandomKey(k);
            txKeyCurrent_->setText(txKey_[k]->text());
            txDocCurrent_->setText(txDoc_[k]->text());
        }
        ParkFocus();  // the box loses the focus, which stores the key and makes it current
        // Consuming the double click keeps the line edit from acting on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void fHSort::bOK_Click() {
    // Every key is stored, so edits in boxes that never lost the focus are kept as well.
    for (int k = 0; k < kHSortKeys; ++k) StoreKey(k);
    {
        std::lock_guard lock(engine_.mutex);
        // Only marks the table for saving; the writing is not done here.
        engine_.state<UpdateSeq>().HSort.WantSaveHSort = true;
    }
    accept();
}

}  // namespace veltmark
