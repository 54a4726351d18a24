/*
 * Converts the 128 fill values to and from clipboard text, one Latin-1 character per value.
 */
#include "modules/steps/FillText.h"

#include <QByteArray>
#include <algorithm>

namespace veltmark {

QString FillValuesToText(const FillValues& values) {
    return QString::fromLatin1(reinterpret_cast<const char*>(values.data()), kFillValues);
}

void FillValuesFromText(const QString& text, FillValues& values) {
    const QByteArray codes = text.left(kFillValues).toLatin1();
    std::copy(codes.begin(), codes.end(), values.begin());
    // The mask covers all 128 values, including those a short text left unchanged.
    for (std::uint8_t& v : values) v &= 127;
}

}  // namespace veltmark
