// Draws a desktop with panels of the test types, the connect, status and channel dialogs and the module
// map into picture files, without a display: what scripts/screenshot.sh shows before a real module type
// exists. Usage: panel_preview <folder>
#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "gui/Desktop.h"
#include "gui/bxc.h"
#include "gui/fChannel.h"
#include "gui/fModMap.h"
#include "gui/fModStatus.h"
#include "gui/widgets/Knob.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/Led.h"
#include "support/TestPanels.h"

namespace veltmark::test {
namespace {

// A value-like panel drawing the shared widgets: a row of knobs, stage lamps, value boxes and a lamp.
class LevelPanel : public PanelOf<LevelInstance> {
public:
    LevelPanel(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
        setPanelSize(2790, 795);
        for (int i = 0; i < 4; ++i) {
            auto* knob = new Knob(this, i % Xtras::KnobStyles);
            knob->move(4 + 25 * i, 16);
            knob->setValue(20 + 30 * i);
            auto* box = new ValueBox(this, ValueBox::Mode::Edit);
            box->setGeometry(104 + 23 * i, 16, 22, 14);
            box->setValue(20 + 30 * i);
        }
        auto* lamps = new LampRow(this, 4, 23, QSize(8, 7));
        lamps->move(110, 36);
        lamps->setLit(2);
        auto* led = new Led(this);
        led->setGeometry(170, 3, 8, 8);
        led->setLit(true);
        out_->setGeometry(138, 1, 22, 14);
    }

protected:
    void read(LevelInstance& instance) override { level_ = instance.level; }
    void showInstance() override { out_->setValue(level_); }

private:
    ValueBox* out_ = new ValueBox(this, ValueBox::Mode::Display);
    int level_ = 0;
};

void save(QWidget& w, const QDir& folder, const QString& name) {
    w.show();
    QApplication::processEvents();
    w.grab().save(folder.filePath(name));
}

int run(const QDir& folder) {
    Engine engine;
    auto& div = install<SumType>(engine, TypeId::Div);
    auto& value = install<LevelType>(engine, TypeId::Value);
    engine.timers.SnapshotCount = 1;
    value.Create();
    value.at(0)->level = 90;
    div.Create();
    div.Create();
    div.at(0)->connectInput(0, static_cast<std::int16_t>(engine.modLists.findSorted("Val-1")));
    div.at(0)->connectInput(1, static_cast<std::int16_t>(engine.modLists.findSorted("~ slider 16")));
    div.Recs[1].On = 0;
    div.Recs[1].Priority = 3;
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(520, 260);
    QPalette back = desktop.palette();
    back.setColor(QPalette::Window, QColor(128, 128, 128));
    desktop.setPalette(back);
    auto place = [&](PanelBase* panel, QPoint at) {
        panel->move(at);
        panel->refresh();
    };
    place(new SumPanel(desktop, TypeId::Div, 0), QPoint(16, 16));
    place(new SumPanel(desktop, TypeId::Div, 1), QPoint(128, 16));
    place(new LevelPanel(desktop, TypeId::Value, 0), QPoint(16, 96));
    save(desktop, folder, QStringLiteral("desktop.png"));

    bxc connect(engine, nullptr);
    connect.setWindowTitle(QStringLiteral("Connect: Div-1 Divisor"));
    save(connect, folder, QStringLiteral("connect.png"));
    fModStatus status({1, true, false}, QStringLiteral("Div-1"), nullptr);
    save(status, folder, QStringLiteral("status.png"));
    fChannel channel(41, QStringLiteral("Voice-1"), nullptr);
    save(channel, folder, QStringLiteral("channel.png"));
    fModMap map(engine, desktop);
    save(map, folder, QStringLiteral("map.png"));
    return 0;
}

}  // namespace
}  // namespace veltmark::test

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!folder.exists()) return 1;
    return veltmark::test::run(folder);
}
