/*
 * Writes a value through QtSettingsStore and lets that QSettings object go out of scope so the INI
 * file is written. It then reads the value back, both raw under the group prefix and through a new
 * store.
 */
#include "platform/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace veltmark {
namespace {

TEST(QtSettingsStore, KeepsValuesInItsGroupAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("veltmark.ini");
    {
        QSettings ini(path, QSettings::IniFormat);
        QtSettingsStore store(ini, "Settings");
        // An absent key yields the default passed in.
        EXPECT_EQ(store.value("MidiOutPort0", "None Selected"), "None Selected");
        store.setValue("MidiOutPort0", "JACK: synth:midi in");
    }
    QSettings ini(path, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Settings/MidiOutPort0").toString(), "JACK: synth:midi in");
    QtSettingsStore store(ini, "Settings");
    EXPECT_EQ(store.value("MidiOutPort0", "None Selected"), "JACK: synth:midi in");
}

}  // namespace
}  // namespace veltmark
