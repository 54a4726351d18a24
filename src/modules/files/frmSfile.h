#pragma once
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "gui/InputColumnPanel.h"
#include "modules/files/Sfile.h"

namespace veltmark {

// File's panel: the four inputs, the address and the output, and the buttons "N" (a new data set), "O"
// (read a file; with Shift the clipboard's text) and "S" (write a file; with Shift to the clipboard).
class frmSfile final : public InputColumnPanel<SfileInstance> {
public:
    frmSfile(Desktop& desktop, TypeId type, int index);

    QPushButton* newButton() const { return btnNew_; }
    QPushButton* getButton() const { return btnGet_; }
    QPushButton* saveButton() const { return btnSave_; }
    QLabel* addressBox() const { return bxAdr_; }

    // What the buttons do once their dialog has answered; an empty path (cancelled) changes nothing.
    void takeNewData(const NewDataRequest& request);
    void takeFile(const QString& path);
    void takeClipboard();
    void saveFile(const QString& path);
    void copyToClipboard();

protected:
    void read(SfileInstance& file) override;
    void showInstance() override;

private:
    void newClicked();
    void getClicked();
    void saveClicked();

    QPushButton* btnNew_;
    QPushButton* btnGet_;
    QPushButton* btnSave_;
    QLabel* bxAdr_;
    std::int32_t address_ = 0;
};

}  // namespace veltmark
