#pragma once
#include <QFileDialog>
#include <QString>
#include <QWidget>

#include "modules/files/TranslationFields.h"

// What the panels of MIDI File and MIDI File Slave share about their translation.
namespace veltmark {

inline QString askTranslationFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select File to Load into Set buffer"), QString(),
                                        QStringLiteral("MIDI File Translation (*.mfx)"));
}

// "Get" until a translation is loaded, then its tag.
inline QString getCaption(const TranslationFields& t) {
    return t.hasTranslation() ? QString::fromLatin1(t.KindTag) : QStringLiteral("Get");
}

inline QString titleCaption(const TranslationFields& t) {
    return t.hasTranslation() ? QString::fromLatin1(t.FileTitle).trimmed() : QString();
}

}  // namespace veltmark
