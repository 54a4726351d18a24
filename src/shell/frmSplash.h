#pragma once
#include <QWidget>

namespace veltmark {

// The splash picture shown while the main window loads.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace veltmark
