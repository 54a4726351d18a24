#pragma once
#include <QMainWindow>

class QMdiArea;

namespace veltmark {

class Engine;

// The main window: the desktop on which module panels live.
class fMain : public QMainWindow {
    Q_OBJECT
public:
    explicit fMain(Engine& engine, QWidget* parent = nullptr);

private:
    Engine& engine_;
    QMdiArea* desktop_;
};

}  // namespace veltmark
