#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "modules/steps/HSortTable.h"

class QLineEdit;
class QRadioButton;

namespace veltmark {

class Engine;
class FillRandomSource;

// "Harmonic Sort Keys": shows the twelve keys of engine.state<UpdateSeq>().HSort, chooses the current one, lets the
// user type keys 4 to 12 and their descriptions (a double click draws a random key), and with "OK" stores
// every key and marks the table to be written at exit. Keys 1 to 3 are built in and read-only.
// Window thread; takes the engine lock briefly for each change of the table.
class fHSort : public QDialog {
    Q_OBJECT
public:
    fHSort(Engine& engine, QWidget* parent = nullptr);
    ~fHSort() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowKey(int k);
    void StoreKey(int k);
    void RandomKey(int k);
    void ParkFocus();
    // Stores and shows key k again and makes it the current key.
    void chooseKey(int k);
    void bOK_Click();

    Engine& engine_;
    std::unique_ptr<FillRandomSource> random_;
    std::array<QRadioButton*, kHSortKeys> opKey_{};
    std::array<QLineEdit*, kHSortKeys> txKey_{};
    std::array<QLineEdit*, kHSortKeys> txDoc_{};
    QLineEdit* txKeyCurrent_ = nullptr;
    QLineEdit* txDocCurrent_ = nullptr;
};

}  // namespace veltmark
