#pragma once
#include <QDialog>

namespace veltmark {

// The About box: title, version, copyright and the program's web address.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    static QString versionText();  // "1.0.000"
};

}  // namespace veltmark
