/*
 * Shows one text set at a time in a read-only window, with lines numbered from 1 and optionally
 * each line's hash. The constructor builds a radio button per set, the hash checkbox and an Exit
 * button. It then copies ShowHashes and which sets have lines under the engine lock, enables only
 * the filled sets and checks the first, whose toggled handler calls showSet. showSet copies the
 * chosen set's lines and hashes under the lock and builds the text after releasing it, so the
 * engine is not held while the widget fills.
 */
#include "userfunc/library/fTxShow.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

fTxShow::fTxShow(Engine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
    setWindowTitle(QStringLiteral("Show Text"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(560, 440);

    auto* choices = new QHBoxLayout;
    for (int k = 0; k < kTextSets; ++k) {
        QRadioButton*& button = bTxtSet[static_cast<std::size_t>(k)];
        button = new QRadioButton(QString::number(k), this);
        button->setObjectName(QStringLiteral("bTxtSet%1").arg(k));
        choices->addWidget(button);
        // toggled fires both for the button switching off and the one switching on; only the
        // button switching on shows its set.
        connect(button, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) showSet(k);
        });
    }
    choices->addStretch();
    chHash = new QCheckBox(QStringLiteral("Show Hash"), this);
    chHash->setObjectName(QStringLiteral("chHash"));
    choices->addWidget(chHash);
    bExit = new QPushButton(QStringLiteral("Exit"), this);
    bExit->setObjectName(QStringLiteral("bExit"));
    choices->addWidget(bExit);
    // Takes the focus after a choice, so that no button keeps a focus frame.
    Dummy = new QPushButton(this);
    Dummy->setObjectName(QStringLiteral("Dummy"));
    Dummy->hide();

    txShow = new QPlainTextEdit(this);
    txShow->setObjectName(QStringLiteral("txShow"));
    txShow->setReadOnly(true);
    txShow->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(txShow);

    connect(bExit, &QPushButton::clicked, this, &QDialog::accept);
    // The choice is stored in the shared ShowHashes under the lock, and the current set is redrawn
    // with or without the column.
    connect(chHash, &QCheckBox::toggled, this, [this](bool on) {
        {
            std::lock_guard lock(engine_.mutex);
            engine_.state<UserFunctions>().texts.ShowHashes = on;
        }
        if (const int k = selectedSet(); k >= 0) showSet(k);
    });

    std::array<bool, kTextSets> filled{};
    bool showHashes = false;
    {
        std::lock_guard lock(engine_.mutex);
        const TextSets& texts = engine_.state<UserFunctions>().texts;
        showHashes = texts.ShowHashes;
        for (int k = 0; k < kTextSets; ++k) filled[static_cast<std::size_t>(k)] = !texts.Sets[static_cast<std::size_t>(k)].Lines.empty();
    }
    {
        // The blocker keeps setChecked from running the handler above, which would write
        // ShowHashes back and redraw before any set is chosen.
        const QSignalBlocker block(chHash);
        chHash->setChecked(showHashes);
    }
    bool chosen = false;
    // Sets without lines stay disabled, and the first filled set is checked, which shows it. When
    // all ten are empty, nothing is checked and the text stays blank.
    for (int k = 0; k < kTextSets; ++k) {
        QRadioButton* button = bTxtSet[static_cast<std::size_t>(k)];
        button->setEnabled(filled[static_cast<std::size_t>(k)]);
        if (filled[static_cast<std::size_t>(k)] && !chosen) {
            chosen = true;
            button->setChecked(true);
        }
    }
}

// Returns -1 when no button is checked, which the hash handler takes as nothing to redraw.
int fTxShow::selectedSet() const {
    for (int k = 0; k < kTextSets; ++k)
        if (bTxtSet[static_cast<std::size_t>(k)]->isChecked()) return k;
    return -1;
}

void fTxShow::showSet(int k) {
    if (k < 0 || k >= kTextSets) return;
    std::vector<std::string> lines;
    std::vector<std::int32_t> hashes;
    {
        std::lock_guard lock(engine_.mutex);
        const TextSet& set = engine_.state<UserFunctions>().texts.Sets[static_cast<std::size_t>(k)];
        lines = set.Lines;
        hashes = set.Hashes;
    }
    // An empty set leaves the previous text and title in place.
    if (lines.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("Showing Text Set %1").arg(k));
    const bool withHashes = chHash->isChecked();
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += QString::number(i + 1);
        if (withHashes) {
            // Lines read since the last hash have no number of their own yet.
            text += QStringLiteral(". [%1] ").arg(i < hashes.size() ? hashes[i] : 0);
        } else {
            text += QStringLiteral(". ");
        }
        text += QString::fromStdString(lines[i]);
        text += QLatin1Char('\n');
    }
    txShow->setPlainText(text);
    txShow->moveCursor(QTextCursor::Start);
    QApplication::restoreOverrideCursor();
    // Skipped during construction, while the window is not yet visible.
    if (isVisible()) Dummy->setFocus();
}

}  // namespace veltmark::userfunc
