/*
 * Implements the harmonic sort key table: reading one key out of the interleaved byte array,
 * seeding the built-in keys into a blank table, turning keys into the dialog's text and back,
 * drawing a random key, and reading and writing the key file. Keys reach the dialog as
 * space-separated class numbers made by joinClasses, and storeKeyText parses the typed text back
 * into the table. LoadHSortFile fills the table field by field and stops at the first short read,
 * so the fields already read stay. SaveHSortFile builds the whole file in memory before handing it
 * to replaceFile.
 */
#include "modules/steps/HSortTable.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

#include "modules/steps/FillRandomSource.h"
#include "platform/FileBytes.h"

namespace veltmark {
namespace {

constexpr int kBuiltInKeys = 3;

struct BuiltInKey {
    HSortTable::Key classes;
    const char* description;
};
constexpr BuiltInKey kBuiltIn[kBuiltInKeys] = {
    {{0, 7, 5, 4, 3, 9, 8, 2, 10, 6, 11, 1}, "Harmonic order (Common)"},
    {{0, 7, 5, 4, 3, 9, 8, 2, 10, 11, 1, 6}, "Harmonic order (Tritone at end)"},
    {{0, 7, 4, 10, 2, 6, 8, 11, 1, 3, 5, 9}, "Harm. series (1, 3, 5, 7,  9,11,13, 15,17,19,21, 27)"},
};

// Empty positions are skipped rather than ending the text, so a key starting 0, 255, 3 with the
// rest empty gives "0 3".
std::string joinClasses(const HSortTable::Key& key) {
    std::string text;
    for (std::uint8_t c : key) {
        if (c == kHSortEmpty) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(c);
    }
    return text;
}

}  // namespace

HSortTable::Key HSortTable::key(int k) const {
    Key out{};
    // An index outside 0..11 reads the nearest key: 15 reads key 11, -2 reads key 0.
    const int index = std::clamp(k, 0, kHSortKeys - 1);
    for (int p = 0; p < kHSortKeys; ++p) out[p] = entry(index, p);
    return out;
}

void HSortTable::fillDefaultsIfEmpty() {
    // A built-in first key has class 4 at its fourth position, so a seeded table is left alone; a
    // table whose first key has 0 there is seeded again.
    if (entry(0, 3) != 0) return;
    for (int k = 0; k < kHSortKeys; ++k) {
        // Keys from the fourth on become all empty.
        for (int p = 0; p < kHSortKeys; ++p) entry(k, p) = k < kBuiltInKeys ? kBuiltIn[k].classes[p] : kHSortEmpty;
        if (k < kBuiltInKeys) HSortKeyNames[k] = kBuiltIn[k].description;
    }
}

std::string HSortTable::keyText(int k) const { return joinClasses(key(k)); }

void HSortTable::storeKeyText(int k, std::string_view text) {
    // Each run of digits is one number, taken modulo 12 digit by digit so that no length overflows.
    std::vector<std::uint8_t> classes;
    bool inNumber = false;
    for (char ch : text) {
        const bool digit = ch >= '0' && ch <= '9';
        if (digit) {
            // A digit after any other character starts a new number at 0.
            if (!inNumber) classes.push_back(0);
            // Keeping only the remainder after each digit gives the whole number's remainder: "27"
            // gives 2, then 27 % 12 = 3.
            classes.back() = static_cast<std::uint8_t>((classes.back() * 10 + (ch - '0')) % 12);
        }
        inNumber = digit;
    }
    // Numbers past the twelfth are dropped, and duplicates are stored as typed.
    for (int p = 0; p < kHSortKeys; ++p)
        entry(k, p) = p < static_cast<int>(classes.size()) ? classes[p] : kHSortEmpty;
}

std::string HSortTable::randomKeyText(FillRandomSource& random) const {
    Key key;
    key.fill(kHSortEmpty);
    for (int p = 0; p < kHSortKeys; ++p) {
        // Even odds: on 0 the position is left open.
        if (random.between(0, 1) == 0) continue;
        // The built-in keys are read as the table now holds them, so edits to keys 1 to 3 carry
        // into the draw.
        const std::uint8_t c = entry(random.between(0, kBuiltInKeys - 1), p);
        // An empty position in the chosen key leaves this one open too.
        if (c < 12) key[p] = c;
    }
    // Open positions draw among the classes not used yet, so the key ends up with twelve entries.
    for (std::uint8_t& position : key) {
        if (position != kHSortEmpty) continue;
        std::vector<std::uint8_t> unused;
        for (std::uint8_t c = 0; c < 12; ++c)
            if (std::find(key.begin(), key.end(), c) == key.end()) unused.push_back(c);
        // The list is never empty, because the filled positions use at most as many distinct
        // classes as there are filled positions, which is fewer than twelve while a position is
        // open.
        position = unused[random.between(0, static_cast<int>(unused.size()) - 1)];
    }
    return joinClasses(key);
}

bool LoadHSortFile(HSortTable& table, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 current = 0;
    in >> current;
    // An empty file leaves the whole table as it was and still counts as read.
    if (in.status() != QDataStream::Ok) return true;
    table.HSortCurrentKey = std::clamp<qint32>(current, 0, kHSortKeys - 1);
    // The keys are read into a copy first, so a short key block leaves the old keys whole.
    decltype(table.HSortKeys) keys;
    if (in.readRawData(reinterpret_cast<char*>(keys.data()), static_cast<int>(keys.size())) != static_cast<int>(keys.size()))
        return true;
    table.HSortKeys = keys;
    for (std::string& name : table.HSortKeyNames) {
        quint16 length = 0;
        in >> length;
        if (in.status() != QDataStream::Ok) return true;
        QByteArray text(length, '\0');
        if (in.readRawData(text.data(), length) != length) return true;
        // Each description is replaced as soon as it is read in full; a short one stops the load,
        // so the later descriptions keep their text.
        name = QString::fromLatin1(text).toStdString();
    }
    return true;
}

bool SaveHSortFile(const HSortTable& table, const QString& path) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << static_cast<qint32>(table.HSortCurrentKey);
    out.writeRawData(reinterpret_cast<const char*>(table.HSortKeys.data()), static_cast<int>(table.HSortKeys.size()));
    for (const std::string& name : table.HSortKeyNames) {
        // The cut keeps the byte count within the 16-bit length field.
        const QByteArray text = QString::fromStdString(name).toLatin1().left(0xFFFF);
        out << static_cast<quint16>(text.size());
        out.writeRawData(text.constData(), static_cast<int>(text.size()));
    }
    // The file is replaced only when the whole stream was written.
    return out.status() == QDataStream::Ok &&
           replaceFile(path.toStdString(), {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size())});
}

}  // namespace veltmark
