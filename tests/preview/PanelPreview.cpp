// Draws a desktop with panels of the test types, one with the step and pattern sequencers, one per module
// group (math, process, switches, events, values, with the value label dialogs), one with the
// clock panels, one with the MIDI panels, one with a panel of every installed type, the connect, status and
// channel dialogs, the module map, the Options window and the table editor into picture files, without a
// display, for scripts/screenshot.sh. Usage: panel_preview <folder>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <QSettings>
#include <QTemporaryDir>
#include <mutex>
#include <QStyleFactory>

#include "gui/Desktop.h"
#include "gui/PanelCatalog.h"
#include "gui/bxc.h"
#include "gui/fChannel.h"
#include "gui/fModMap.h"
#include "gui/fModStatus.h"
#include "gui/ops.h"
#include "gui/frmTablaName.h"
#include "userfunc/editor/UserFunctionStore.h"
#include "userfunc/editor/fUCalc.h"
#include "userfunc/library/UserFunctions.h"
#include "gui/widgets/Knob.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/Led.h"
#include "modules/Catalog.h"
#include "modules/patterns/frmGatex.h"
#include "modules/steps/frmStep.h"
#include "platform/LoopbackMidiBackend.h"
#include "gui/ProgramSettings.h"
#include "modules/clocks/Arpeg.h"
#include "modules/clocks/Ball.h"
#include "modules/clocks/BallCtrl.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/clocks/Free.h"
#include "modules/clocks/Rhythm.h"
#include "modules/clocks/Stepper.h"
#include "modules/midi/MIDICCIn.h"
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"
#include "modules/midi/CtrlOut32.h"
#include "modules/midi/MIDICtrl.h"
#include "modules/midi/SysExFile.h"
#include "modules/midi/fCtrl32.h"
#include "gui/PanelCatalog.h"
#include "support/EveryTypePanels.h"
#include "support/TestPanels.h"
#include "modules/math/MathCatalog.h"
#include "modules/process/ProcessCatalog.h"
#include "modules/switch/SwitchCatalog.h"
#include "modules/events/EventsCatalog.h"
#include "modules/display/DisplayCatalog.h"
#include "modules/display/frmInfoButPic.h"
#include "modules/fractals/FractalsCatalog.h"
#include "modules/fractals/fFrac.h"
#include "modules/knobs/KnobCatalog.h"
#include "modules/matrix/MatrixCatalog.h"
#include "modules/values/ValuesCatalog.h"
#include "modules/values/frmBtnLabel.h"
#include "modules/values/frmValLabel.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/library/fTxShow.h"
#include "userfunc/pictures/fPix.h"

namespace veltmark::test {
namespace {

// A value-like panel drawing the shared widgets: a row of knobs, stage lamps, value boxes and a lamp.
class LevelPanel : public PanelOf<LevelInstance> {
public:
    // Lays out four knobs, taking the knob styles in turn with i % Xtras::KnobStyles, and an edit
    // box for each. Both are set to 20 + 30 i, so 20, 50, 80 and 110. A lamp row with lamp 2 lit,
    // a lit Led and the display box out_ follow.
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
    // Copies the instance's level into level_, which showInstance then writes to the display box.
    void read(LevelInstance& instance) override { level_ = instance.level; }
    void showInstance() override { out_->setValue(level_); }

private:
    // Built in the member initialiser, before the constructor body runs, so out_ already exists
    // when the body sets its geometry.
    ValueBox* out_ = new ValueBox(this, ValueBox::Mode::Display);
    int level_ = 0;
};

// Takes the palette by value and returns it with a mid-grey window colour, the background of every
// desktop picture here.
QPalette desktopPalette(QPalette p) {
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    return p;
}

void save(QWidget& w, const QDir& folder, const QString& name) {
    // The widget is shown and pending events are processed before grab, so show, resize and layout
    // events are handled before the picture is taken. QPixmap::save picks the file format from the
    // suffix of the name.
    w.show();
    QApplication::processEvents();
    w.grab().save(folder.filePath(name));
}

// Every step and pattern sequencer, one above the other, with values, steps and a stage other than 0.
void saveSequencers(const QDir& folder) {
    // Each scene builds its own Engine and Desktop, so the modules and names of one picture never
    // reach another.
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    // Looked up when connecting: every new instance's name moves the names after it.
    auto turbo = [&] { return static_cast<std::int16_t>(engine.modLists.findSorted("~ Turbo")); };
    Desktop desktop(engine);
    desktop.resize(752, 428);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int top = 8;
    // Stacks panels down the left edge, each 10 pixels below the last, using the panel's height
    // after refresh.
    auto place = [&](PanelBase* panel) {
        panel->move(8, top);
        panel->refresh();
        top += panel->height() + 10;
    };
    // Called by forEachSize once per step sequencer size, with that size as N. Each type gets one
    // instance, so it is at(0).
    auto step = [&]<int N>(TypeId id) {
        auto& type = dynamic_cast<ModuleType<StepInstance<N>>&>(*engine.type(id));
        type.Create();
        StepInstance<N>& s = *type.at(0);
        // Stage values spread by (i * 37 + 12) % 128: 12, 49, 86, 123, then 160 wraps to 32.
        for (int i = 0; i < N; ++i) s.setStageValue(i, std::to_string((i * 37 + 12) % 128));
        s.connectInput(0, turbo());
        // For N = 8 this picks stage 3.
        s.pickStage(N / 2 - 1);
        place(new frmStep<N>(desktop, id, 0));
    };
    forEachSize<kStepSizes>(step);
    auto pattern = [&]<int N>(TypeId id) {
        auto& type = dynamic_cast<ModuleType<GatexInstance<N>>&>(*engine.type(id));
        type.Create();
        GatexInstance<N>& g = *type.at(0);
        // Steps 0, 3, 6 and so on are set, every third one.
        for (int k = 0; k < N; k += 3) g.setStep(k, true);
        g.connectInput(0, turbo());
        place(new frmGatex<N>(desktop, id, 0));
    };
    forEachSize<kGatexSizes>(pattern);
    save(desktop, folder, QStringLiteral("sequencers.png"));
}

// The MIDI output panels as a new patch shows them after a few ticks: a note played and a program sent.
int drawMidiPanels(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    // Each of these four output types gets one instance, later drawn in a row in this order.
    const TypeId types[] = {TypeId::MIDIKey, TypeId::MIDIVoice, TypeId::MIDITone, TypeId::MIDIChan};
    for (TypeId id : types) engine.type(id)->Create();
    // The position of the source " On (127)" in the sorted module list, fed to input 0 of the key,
    // voice and tone modules.
    const auto on = static_cast<std::int16_t>(engine.modLists.findSorted(" On (127)"));
    for (TypeId id : {TypeId::MIDIKey, TypeId::MIDIVoice, TypeId::MIDITone}) engine.type(id)->instance(0)->connectInput(0, on);
    TableSet& tuning = engine.tables.Tuning;  // tuning table 0: twelve steps, a semitone apart, no bend
    tuning.value(0, 127) = 11;
    for (int j = 0; j < 12; ++j) {
        tuning.value(0, j) = static_cast<std::uint8_t>(j);
        tuning.value(0, 64 + j) = 1;
    }
    engine.utilities.ProgramNames[0] = "Acoustic Grand Piano";
    engine.utilities.BankNames[0] = "GM.txt";
    // The input panels below them, each having seen a message: a chord held, the lowest voice shown.
    const TypeId inputs[] = {TypeId::MIDICCIn, TypeId::MIDIPPIn, TypeId::MIDIPCIn,
                             TypeId::MIDIPBIn, TypeId::MIDIKeyNum, TypeId::MIDIKeyVel};
    for (TypeId id : inputs) engine.type(id)->Create();
    dynamic_cast<MIDIKeyNum&>(*engine.type(TypeId::MIDIKeyNum)).at(0)->setVoice(1);
    dynamic_cast<MIDIKeyVel&>(*engine.type(TypeId::MIDIKeyVel)).at(0)->setVoice(1);
    dynamic_cast<MIDICCIn&>(*engine.type(TypeId::MIDICCIn)).at(0)->typeNumber("7");
    MidiIn& in = engine.midiIn;
    // Input state set by hand for the input panels to show after the tick: a CC entry of 100,
    // program 5, and a held mask 0b111 with its three low bits set, the held note 60 at velocity
    // 96.
    in.MidiInCC[7 * kChannelSlots] = 100;
    in.MidiInProgram[0] = 5;
    in.MidiInHeldMask[0] = 0b111;
    in.MidiInHeldNote[0] = 60;
    in.MidiInHeldVelocity[0] = 96;
    engine.timers.RunStarted = true;
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(560, 290);
    QPalette back = desktop.palette();
    back.setColor(QPalette::Window, QColor(128, 128, 128));
    desktop.setPalette(back);
    int left = 8;
    int bottom = 0;
    // Output panels run left to right, 8 pixels apart. bottom keeps the lowest panel edge so the
    // input rows start below it.
    for (TypeId id : types) {
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->move(left, 8);
        panel->refresh();
        left += panel->width() + 8;
        bottom = std::max(bottom, 8 + panel->height());
    }
    for (int k = 0; k < static_cast<int>(std::size(inputs)); ++k) {
        PanelBase* panel = makePanel(desktop, inputs[k], 0);
        // Four to a row, each spaced by the current panel's size. For k = 5 this gives column 1,
        // row 1, at x = 8 + (width + 8) and y = bottom + 8 + (height + 8).
        panel->move(8 + k % 4 * (panel->width() + 8), bottom + 8 + k / 4 * (panel->height() + 8));
        panel->refresh();
    }
    save(desktop, folder, QStringLiteral("midi.png"));
    // The only return, so the result is 0; run still stops on a nonzero one.
    return 0;
}

// The control output panels after a few ticks: a bend and a controller sent, sliders drawn in three
// colours, a table message and a file sent; and the sliders' settings dialog.
void saveMidiControls(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    const TypeId types[] = {TypeId::MIDIPBend, TypeId::MIDIPoly, TypeId::MIDICtrl, TypeId::SysEx, TypeId::SysExFile};
    for (TypeId id : types) engine.type(id)->Create();
    auto& ctrl = *dynamic_cast<MIDICtrl&>(*engine.type(TypeId::MIDICtrl)).at(0);
    ctrl.setNumber(74);
    auto& sliders = dynamic_cast<CtrlOut32&>(*engine.type(TypeId::CtrlOut32));
    sliders.Create();
    CtrlOut32Instance& bank = *sliders.at(0);
    // Sliders 0 to 23 get colours 1, 2 and 3 in groups of eight (slider 10 gives 1 + 10 / 8 = 2),
    // and the rest get colour 0. Each slider is pressed to (i * 37) % 128.
    for (int i = 0; i < kCtrlSliders; ++i) {
        bank.rec().Sliders.Color[i] = static_cast<std::uint8_t>(i < 24 ? 1 + i / 8 : 0);
        bank.press(i, (i * 37) % 128);
    }
    // Padded with blanks to 20 characters, the width of the other table names set in this preview.
    engine.tables.Tables.Names[0] = "GM Reset            ";
    auto& file = *dynamic_cast<SysExFile&>(*engine.type(TypeId::SysExFile)).at(0);
    file.chooseFile("/data/dumps/bank.syx", "bank.syx");
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(720, 260);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    for (TypeId id : types) {
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->move(left, 8);
        panel->refresh();
        left += panel->width() + 8;
    }
    PanelBase* bankPanel = makePanel(desktop, TypeId::CtrlOut32, 0);
    bankPanel->move(8, 90);
    bankPanel->refresh();
    save(desktop, folder, QStringLiteral("midi-controls.png"));

    // The dialog gets a copy of the bank's slider settings with modes 1 and 2 set on the second
    // and third sliders, so the bank itself is left as drawn.
    CtrlSliderSettings settings = bank.rec().Sliders;
    settings.Mode[1] = 1;
    settings.Mode[2] = 2;
    fCtrl32 dialog(settings, nullptr);
    save(dialog, folder, QStringLiteral("ctrl32.png"));
}

// Every clock panel, in the middle of its work: gates up, counts and steps running, rows drawn, the ball
// in flight, and the marked duration labels.
void saveClocks(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    // A template lambda over the module class. Type cannot be deduced from the TypeId argument, so
    // the calls below name it with .operator()<...>.
    auto make = [&]<class Type>(TypeId id) -> auto& {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        // Returns instance 0, the one just created, as a reference the caller keeps.
        return *type.at(0);
    };
    auto source = [&](const char* name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); };

    ClockInstance& clock = make.operator()<Clock>(TypeId::Clock);
    StepperInstance& stepper = make.operator()<Stepper>(TypeId::Stepper);
    CounterInstance& counter = make.operator()<Counter>(TypeId::Counter);
    FreeInstance& free = make.operator()<Free>(TypeId::Free);
    ArpegInstance& arpeg = make.operator()<Arpeg>(TypeId::Arpeg);
    RhythmInstance& rhythm = make.operator()<Rhythm>(TypeId::Rhythm);
    BallInstance& ball = make.operator()<Ball>(TypeId::Ball);
    BallCtrlInstance& ctrl = make.operator()<BallCtrl>(TypeId::BallCtrl);
    // Duration inputs and the two ball control inputs are wired to sources looked up by name in
    // the sorted list.
    free.connectInput(FreeInstance::kDuration, source("~  24"));
    rhythm.connectInput(RhythmInstance::kDuration, source("~ Turbo"));
    ctrl.connectInput(BallCtrlInstance::kHorizontal, source("~ slider  1"));
    ctrl.connectInput(BallCtrlInstance::kVertical, source("~ slider  2"));
    // The first update puts the gates up; the rest of what the panels show is set by hand.
    engine.modLists.ClockTick();
    // These fields are set after the tick, so the update does not overwrite what the panels are
    // meant to show.
    clock.Out = 127;
    clock.Gate.Duration = 126;
    stepper.Out = 5;
    stepper.Mode = DurationMode::Turbo;
    counter.Out = 3;
    arpeg.Out = 2;
    // Seven rhythm rows. EnableMask 0b0010111 enables rows 0, 1, 2 and 4, and Out 0b0010001 has
    // rows 0 and 4 set.
    rhythm.Rows.Pattern = {0x11111111, 0x24924924, 0x00FF00F0, 0, 0x55, 0, 0};
    rhythm.Rows.Length = {16, 12, 32, 32, 8, 32, 32};
    rhythm.EnableMask = 0b0010111;
    rhythm.CurStep = {4, 4, 20, 0, 4, 0, 0};
    rhythm.Out = 0b0010001;
    rhythm.Mode = DurationMode::Turbo;
    ball.X = 700;
    ball.Y = 900;
    ctrl.BallOut = 4;
    ctrl.ShownHit = 4;

    Desktop desktop(engine);
    desktop.resize(560, 290);
    desktop.setPalette(desktopPalette(desktop.palette()));
    // Places panels at fixed points: five across the top, 106 pixels apart, and three on a second
    // row at y 136.
    auto place = [&](TypeId id, QPoint at) {
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->move(at);
        panel->refresh();
    };
    place(TypeId::Clock, QPoint(8, 8));
    place(TypeId::Stepper, QPoint(114, 8));
    place(TypeId::Counter, QPoint(220, 8));
    place(TypeId::Free, QPoint(326, 8));
    place(TypeId::Arpeg, QPoint(432, 8));
    place(TypeId::Rhythm, QPoint(8, 136));
    place(TypeId::Ball, QPoint(312, 136));
    place(TypeId::BallCtrl, QPoint(432, 136));
    save(desktop, folder, QStringLiteral("clocks.png"));
}

// The twelve math panels, each with its inputs connected and a result; Mult and Minus with their lamps lit.
void saveMath(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    // Feeds the named sources to inputs 0, 1, 2 and on, in the order given. Each name is looked up
    // in the sorted module list at the time of the call.
    auto connect = [&](TypeId id, std::initializer_list<const char*> sources) {
        ModuleInstance& m = *engine.type(id)->instance(0);
        int k = 0;
        for (const char* name : sources) m.connectInput(k++, static_cast<std::int16_t>(engine.modLists.findSorted(name)));
    };
    // Every math type gets its one instance first, so connect can use instance 0. Carry is created
    // but left unconnected.
    MathTypes::forEach([&]<class Type>(TypeId id) { engine.type(id)->Create(); });
    connect(TypeId::Unity, {" mid (64)"});
    connect(TypeId::Mult, {"~  12", "~  11"});
    connect(TypeId::Div, {"~ 100", "~   7"});
    connect(TypeId::Modu, {"~ 100", "~   7"});
    connect(TypeId::Add, {"~  40", "~  20", "~   1"});
    connect(TypeId::Add2, {"~  40", "~  20"});
    connect(TypeId::Percent, {"~ 100", "~  50"});
    connect(TypeId::MulAdd, {"~   3", "~   4", "~   5"});
    connect(TypeId::MulDiv, {"~   3", "~  50", "~ 100"});
    connect(TypeId::AddDiv, {"~  50", "~  30", "~  20", "~   2"});
    connect(TypeId::Minus, {"~  30", "~ 100"});
    dynamic_cast<AddDiv&>(*engine.type(TypeId::AddDiv)).at(0)->setSubtracts(true);
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(392, 292);
    desktop.setPalette(desktopPalette(desktop.palette()));
    const TypeId order[] = {TypeId::Unity, TypeId::Mult,   TypeId::Div,    TypeId::Modu,
                            TypeId::Add,   TypeId::Add2,   TypeId::Percent, TypeId::MulAdd,
                            TypeId::MulDiv, TypeId::AddDiv, TypeId::Minus,  TypeId::Carry};
    int left = 8;
    int top = 8;
    // Fills columns top to bottom. A panel that would pass 8 pixels above the desktop's bottom
    // (292 - 8 = 284) starts a new column 94 pixels to the right.
    for (TypeId id : order) {
        PanelBase* panel = makePanel(desktop, id, 0);
        if (top + panel->height() > desktop.height() - 8) {
            left += 94;
            top = 8;
        }
        panel->move(left, top);
        panel->refresh();
        top += panel->height() + 8;
    }
    save(desktop, folder, QStringLiteral("math.png"));
}

// The process panels on running values: the Level knobs turned, the Mixer sliders apart, XNote naming its
// length.
void saveProcess(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    auto source = [&](const char* name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); };
    ProcessTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        ModuleInstance& m = *type.at(0);
        // Input 0 of every process module gets " mid (64)" and every other input gets "~  15".
        for (std::size_t k = 0; k < m.inputLinks().size(); ++k)
            m.connectInput(static_cast<int>(k), source(k == 0 ? " mid (64)" : "~  15"));
    });
    auto& level = *dynamic_cast<Level&>(*engine.type(TypeId::Level)).at(0);
    level.turnLevel(80);
    level.turnOffset(70);
    auto& mixer = *dynamic_cast<Mixer&>(*engine.type(TypeId::Mixer)).at(0);
    // Slider k is moved to 100 - 20 k, so 100, 80, 60 and on.
    for (int k = 0; k < kMixerSliders; ++k) mixer.moveSlider(k, 100 - 20 * k);
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(480, 200);
    desktop.setPalette(desktopPalette(desktop.palette()));
    const struct {
        TypeId id;
        QPoint at;
    } places[] = {
        {TypeId::Bounds, {8, 8}},      {TypeId::Scaler, {100, 8}}, {TypeId::Octave, {192, 8}},
        {TypeId::Qscale, {284, 8}},    {TypeId::XNote, {376, 8}},  {TypeId::Level, {8, 96}},
        {TypeId::Mixer, {100, 96}},
    };
    for (const auto& p : places) {
        PanelBase* panel = makePanel(desktop, p.id, 0);
        panel->move(p.at);
        panel->refresh();
    }
    save(desktop, folder, QStringLiteral("process.png"));
}

// Every switch panel: the switches on their third input, Latest on its last input, a gated Select and a
// Sel Out reading its multi channel m1.
void saveSwitches(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    auto source = [&](const char* name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); };
    // One instance per switch size, with input N wired to "~   2", where N is the size passed to
    // the lambda.
    forEachSize<kSwitchSizes>([&]<int N>(TypeId id) {
        engine.type(id)->Create();
        engine.type(id)->instance(0)->connectInput(N, source("~   2"));
    });
    SwitchTypes::forEach([&]<class>(TypeId id) { engine.type(id)->Create(); });
    ModuleInstance& latest = *engine.type(TypeId::Latest)->instance(0);
    latest.connectInput(2, source("~  40"));
    auto& select = *dynamic_cast<Selct&>(*engine.type(TypeId::Selct)).at(0);
    select.setGated(true);
    // Select is gated and given both a value source and a select source.
    select.connectInput(SelectInstance::kValue, source("~  60"));
    select.connectInput(SelectInstance::kSelect, source("~   3"));
    dynamic_cast<SelOut&>(*engine.type(TypeId::SelOut)).at(0)->Chan = 17;
    engine.modLists.ClockTick();
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(560, 420);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    auto place = [&](TypeId id, int top) {
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->move(left, top);
        panel->refresh();
        return panel;
    };
    // The sized switches go across the top. left then stands past the last of them, so the other
    // switch panels stack in a column to their right.
    forEachSize<kSwitchSizes>([&]<int>(TypeId id) { left += place(id, 8)->width() + 8; });
    int top = 8;
    SwitchTypes::forEach([&]<class>(TypeId id) { top += place(id, top)->height() + 8; });
    save(desktop, folder, QStringLiteral("switches.png"));
}

// The ten events panels, each with its inputs connected and a result; Kicker with its lamp lit.
void saveEvents(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    auto connect = [&](TypeId id, std::initializer_list<const char*> sources) {
        ModuleInstance& m = *engine.type(id)->instance(0);
        int k = 0;
        for (const char* name : sources) m.connectInput(k++, static_cast<std::int16_t>(engine.modLists.findSorted(name)));
    };
    EventsTypes::forEach([&]<class Type>(TypeId id) { engine.type(id)->Create(); });
    connect(TypeId::Test, {"~  40", "~  30"});
    connect(TypeId::Sample, {"~ 127", "~  64"});
    connect(TypeId::HiLo, {"~  90"});
    connect(TypeId::Slew, {"~ 100", "~  64"});
    connect(TypeId::Diff, {"~  25"});
    connect(TypeId::Tally, {"~ 127", "~   5"});
    connect(TypeId::Delay, {"~  70", "~   0"});
    connect(TypeId::Accum, {"~ 127", "~  10"});
    dynamic_cast<HiLo&>(*engine.type(TypeId::HiLo)).at(0)->setFollowsLowest(true);
    dynamic_cast<Delay&>(*engine.type(TypeId::Delay)).at(0)->setTurbo(true);
    dynamic_cast<veltmark::Test&>(*engine.type(TypeId::Test)).at(0)->choose(2);
    // The count at index 24 is 0 for the first tick and 1 for the second, so the two updates run
    // with different values there.
    engine.timers.DurationCount[24] = 0;
    engine.modLists.ClockTick();
    engine.timers.DurationCount[24] = 1;
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(392, 292);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    int top = 8;
    // The same column filling as the math scene, with columns 102 pixels apart.
    EventsTypes::forEach([&]<class Type>(TypeId id) {
        PanelBase* panel = makePanel(desktop, id, 0);
        if (top + panel->height() > desktop.height() - 8) {
            left += 102;
            top = 8;
        }
        panel->move(left, top);
        panel->refresh();
        top += panel->height() + 8;
    });
    save(desktop, folder, QStringLiteral("events.png"));
}

// The fractals group's panels, the Fractal with a figure drawn in free run, a batch per colour.
void saveFractals(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    engine.ranFunTable.InitFunctionTables();
    FractalsTypes::forEach([&]<class Type>(TypeId id) { engine.type(id)->Create(); });
    auto& fractal = *dynamic_cast<Fractal&>(*engine.type(TypeId::Fractal)).at(0);
    fractal.connectInput(FractalInstance::kSeed, static_cast<std::int16_t>(engine.modLists.findSorted("~  21")));
    // After the left press, 60 ticks let the figure be drawn in batches before the other fractal
    // panels are set.
    fractal.leftPressed();
    for (int i = 0; i < 60; ++i) engine.modLists.ClockTick();
    // The other fractal modules are switched to their shown modes only after that run, then
    // updated by one more tick.
    dynamic_cast<FracOut&>(*engine.type(TypeId::FracOut)).at(0)->setReadsX(true);
    dynamic_cast<Chaos&>(*engine.type(TypeId::Chaos)).at(0)->choose(ChaosInstance::kHenon);
    dynamic_cast<FunGen&>(*engine.type(TypeId::FunGen)).at(0)->choose(FunGenInstance::kTriangle);
    dynamic_cast<NumGen&>(*engine.type(TypeId::NumGen)).at(0)->setTicked(true);
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(800, 300);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    FractalsTypes::forEach([&]<class Type>(TypeId id) {
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->move(left, 8);
        panel->refresh();
        left += panel->width() + 8;
    });
    save(desktop, folder, QStringLiteral("fractals.png"));

    // The drawing dialog on a fresh Mandelbrot set.
    fFrac& dialog = fFrac::of(desktop);
    dialog.newFractal();
    save(dialog, folder, QStringLiteral("fractal-dialog.png"));
    // The dialog is a reference obtained through fFrac::of, not a local, so it is hidden here
    // rather than destroyed.
    dialog.hide();
}

// Every knob sequencer with turned knobs, in each of the three knob picture sets, playing a stage.
void saveKnobs(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    Desktop desktop(engine);
    desktop.resize(660, 1020);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int top = 8;
    // Each pass adds one more instance of every knob sequencer size and shows that instance with
    // picture set number set.
    for (int set = 0; set < Xtras::KnobStyles; ++set) {
        forEachSize<kKnobSizes>([&]<int N>(TypeId id) {
            auto& type = dynamic_cast<KnobSeq<N>&>(*engine.type(id));
            type.Create();
            // The instance made in this pass is the last slot, since every earlier pass added one.
            const int index = type.slotCount() - 1;
            KnobInstance<N>& k = *type.at(index);
            // Values are (i * 37 + 12 + 5 * set) % 128, shifted by 5 per pass: knob 1 in pass 1
            // gets 54.
            for (int i = 0; i < N; ++i) k.pressKnob(i, knobs::kLeftButton, knobs::kShiftKey | knobs::kCtrlKey, (i * 37 + 12 + set * 5) % 128);
            k.releaseKnob();
            // Stepped set times, so pass 2 moves two sets on from the first.
            for (int i = 0; i < set; ++i) k.nextKnobSet();
            k.pressKnob(N / 2, knobs::kMiddleButton, 0, 0);
            k.releaseKnob();
            PanelBase* panel = makePanel(desktop, id, index);
            panel->move(8, top);
            panel->refresh();
            top += panel->height() + 6;
        });
    }
    save(desktop, folder, QStringLiteral("knobs.png"));
}

// Every matrix with a pattern in its cells and a stage chosen, the 8x8 in CA/1D with its rule lamps; then
// a tap of every size on the second of three parents.
void saveMatrices(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    Desktop desktop(engine);
    desktop.resize(980, 720);
    desktop.setPalette(desktopPalette(desktop.palette()));
    QPoint at(8, 8);
    int rowHeight = 0;
    MatrixTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        // Three instances per matrix type, so each tap below can name the second one as parent 1.
        type.Create();
        type.Create();
        type.Create();
        auto& m = *type.at(0);
        // Cells are filled with (i * 37 + 11) % 128: 11, 48, 85, 122, then 159 wraps to 31.
        for (int i = 0; i < m.kCells; ++i) m.cells()[i] = static_cast<std::uint8_t>((i * 37 + 11) % 128);
        m.pressKnob(1, 2, knobs::kMiddleButton, 0, 0);
        m.releaseKnob();
        // Only matrix types whose instance declares kAutomaton get the two type steps and rule 90.
        // if constexpr keeps those calls out of the other instantiations.
        if constexpr (Type::Instance::kAutomaton) {
            m.nextType();
            m.nextType();
            m.setRule(90);
        }
        PanelBase* panel = makePanel(desktop, id, 0);
        // Wraps to a new row when the panel would pass the right edge. rowHeight is the tallest
        // panel placed so far, not the tallest of the current row.
        if (at.x() + panel->width() > desktop.width()) at = QPoint(8, at.y() + rowHeight + 6);
        panel->move(at);
        panel->refresh();
        at.rx() += panel->width() + 6;
        rowHeight = std::max(rowHeight, panel->height());
    });
    MOutTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        // Parent index 1 is the second of the three instances made for each matrix.
        type.at(0)->setParent(1);
        PanelBase* panel = makePanel(desktop, id, 0);
        if (at.x() + panel->width() > desktop.width()) at = QPoint(8, at.y() + rowHeight + 6);
        panel->move(at);
        panel->refresh();
        at.rx() += panel->width() + 6;
    });
    save(desktop, folder, QStringLiteral("matrices.png"));
}

template <class Type>
auto& first(Engine& engine, TypeId id) {
    // Instance 0 of the given type, cast to the module class the caller names.
    return *dynamic_cast<Type&>(*engine.type(id)).at(0);
}

// The value panels, set away from their defaults, and their label dialogs.
void saveValues(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    ValueTypes::forEach([&]<class>(TypeId id) { engine.type(id)->Create(); });
    first<Value>(engine, TypeId::Value).SetKnob(90);
    first<Number>(engine, TypeId::Number).setValue(42);
    first<T127>(engine, TypeId::T127).Step = 12;
    first<Bar>(engine, TypeId::Bar).setPosition(80);
    first<VBar>(engine, TypeId::VBar).applyLabel({"Pan", 127, {}, 0x3080F0});
    first<VBar>(engine, TypeId::VBar).setPosition(40);
    first<Notes>(engine, TypeId::Notes).choose(10);
    first<Button>(engine, TypeId::Button).click();
    first<Strobe>(engine, TypeId::Strobe).applyLabel({"Hit", 127, "Hit", 0x40C040});
    // Each of the eight radio buttons is clicked and given 16 k (0, 16, ..., 112). The click after
    // the loop picks button 3.
    for (int k = 0; k < 8; ++k) {
        first<Radio>(engine, TypeId::Radio).clickButton(k);
        first<Radio>(engine, TypeId::Radio).setSelectedValue(16 * k);
    }
    first<Radio>(engine, TypeId::Radio).clickButton(3);
    // All 24 choices get 5 b, from 0 to 115, and choice 23, the last chosen, stays chosen.
    for (int b = 0; b < 24; ++b) {
        first<Pick24>(engine, TypeId::Pick24).choose(b);
        first<Pick24>(engine, TypeId::Pick24).setChosenValue(5 * b);
    }
    // Keybd is pressed at one point. Mousexy cycles its pucks, makes puck 1 active and moves it.
    first<Keybd>(engine, TypeId::Keybd).press(1300, 600);
    first<Mousexy>(engine, TypeId::Mousexy).cyclePucks();
    first<Mousexy>(engine, TypeId::Mousexy).ActivePuck = 1;
    first<Mousexy>(engine, TypeId::Mousexy).move(1000, 600, 0);
    engine.tables.Tables.value(127, 12) = 64;
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(560, 560);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    int top = 8;
    int rowBottom = 0;
    // Row filling: a panel that would pass 8 pixels from the right edge starts a new row, 8 pixels
    // below the lowest panel so far.
    ValueTypes::forEach([&]<class>(TypeId id) {
        PanelBase* panel = makePanel(desktop, id, 0);
        if (left + panel->width() > desktop.width() - 8) {
            left = 8;
            top = rowBottom + 8;
        }
        panel->move(left, top);
        panel->refresh();
        left += panel->width() + 8;
        rowBottom = std::max(rowBottom, top + panel->height());
    });
    save(desktop, folder, QStringLiteral("values.png"));

    frmValLabel bar({QStringLiteral(" Bar-1"), {"Right click to change label & limit, or to delete", 127, {}, BarInstance::kDefaultColor}, false, true, true},
                    nullptr);
    save(bar, folder, QStringLiteral("value-label.png"));
    frmValLabel strobe({QStringLiteral(" Strobe-1"), {"Hit", 127, "Hit", 0x40C040}, true, true, true}, nullptr);
    save(strobe, folder, QStringLiteral("strobe-label.png"));
    frmBtnLabel button(ButtonLabel{"Right click to change Label & Values, or to delete"}, 0, true, nullptr);
    save(button, folder, QStringLiteral("button-label.png"));
}

// One panel of every installed type, as a new patch shows them.
// The display panels with their inputs connected: a Meter's four bars, a note, bits, a tempo, a table's
// size and a name; a note on the desktop, an Info Button, a picture and a Pic Button with its window.
void saveDisplays(const QDir& folder) {
    // The temporary folder lives until the function returns, so the picture file is still there
    // when the panels and the Pic Button window read it.
    QTemporaryDir pictures;
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, 160));
    // Kept as a std::string because the module calls below take the path in that form.
    const std::string pictureFile = pictures.filePath(QStringLiteral("gradient.png")).toStdString();
    picture.save(QString::fromStdString(pictureFile), "PNG");
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    engine.state<LinkMemory>().Name.clear();  // the preview keeps its link channels to itself
    engine.tables.Tuning.value(0, 127) = 11;
    // Padded to 20 characters like the other table names.
    engine.tables.Tuning.Names[0] = "Twelve tone         ";
    DisplayTypes::forEach([&]<class Type>(TypeId id) { engine.type(id)->Create(); });
    auto connect = [&](TypeId id, std::initializer_list<const char*> sources) {
        ModuleInstance& m = *engine.type(id)->instance(0);
        int k = 0;
        for (const char* name : sources) m.connectInput(k++, static_cast<std::int16_t>(engine.modLists.findSorted(name)));
    };
    connect(TypeId::Meter, {"~  20", "~  64", "~ 100", "~ 127"});
    connect(TypeId::Pitch, {"~  61"});
    connect(TypeId::Bits, {"~  85"});
    connect(TypeId::Tempox, {"~  60"});
    connect(TypeId::IPLink, {"~  33", "~   4"});
    dynamic_cast<Tnames&>(*engine.type(TypeId::Tnames)).Recs[0].TableName[0] = "Strings             ";
    dynamic_cast<Info&>(*engine.type(TypeId::Info)).at(0)->writeText("Bass on channel 2");
    // InfoPic receives both the path and the picture read from it; InfoButPic receives only the
    // path.
    dynamic_cast<InfoPic&>(*engine.type(TypeId::InfoPic)).at(0)->choose(pictureFile, readNamedPicture(pictureFile));
    dynamic_cast<InfoButPic&>(*engine.type(TypeId::InfoButPic)).at(0)->choose(pictureFile);
    engine.modLists.ClockTick();
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(820, 200);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    int top = 8;
    DisplayTypes::forEach([&]<class Type>(TypeId id) {
        PanelBase* panel = makePanel(desktop, id, 0);
        // The same column filling as the math scene, with columns 160 pixels apart.
        if (top + panel->height() > desktop.height() - 8) {
            left += 160;
            top = 8;
        }
        panel->move(left, top);
        panel->refresh();
        top += panel->height() + 8;
    });
    save(desktop, folder, QStringLiteral("displays.png"));
    // The window is given the same picture file and placed at 0, 0.
    frmInfoButPicImage window(nullptr, pictureFile, QPoint(0, 0));
    save(window, folder, QStringLiteral("pic-button-window.png"));
}

// Installs every type, then lets placeEveryType put one panel of each on the desktop.
void saveEveryType(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    Desktop desktop(engine);
    desktop.resize(1000, 600);
    desktop.setPalette(desktopPalette(desktop.palette()));
    placeEveryType(engine, desktop);
    save(desktop, folder, QStringLiteral("types.png"));
}

// The table editor on named tables of a few shapes, two pages highlighted; then on a module's 32 pages,
// whose unused steps are grey.
void saveTableEditor(const QDir& folder) {
    Engine engine;
    // Only the tables are filled, and no module types are installed, since the editor reads the
    // tables directly.
    TableSet& t = engine.tables.Tables;
    const char* names[] = {"Sine", "Ramp Up", "Ramp Down", "Triangle", "Major Scale", "Minor Scale", "Velocity Curve"};
    // The first seven pages get names and the rest an empty name. Pages 4 and 5 are named but keep
    // their values.
    for (int p = 0; p < kTables; ++p) t.Names[p] = TableName(p < 7 ? names[p] : "");
    for (int s = 0; s < kTableSteps; ++s) {
        // Sine over one 128-step period: s = 0 gives 64 (lround takes 63.5 up), s = 32 gives 127
        // and s = 96 gives 0.
        t.value(0, s) = static_cast<std::uint8_t>(std::lround(63.5 + 63.5 * std::sin(s * 2 * M_PI / 128)));
        t.value(1, s) = static_cast<std::uint8_t>(s);
        t.value(2, s) = static_cast<std::uint8_t>(127 - s);
        // Triangle: 2 s rises to 126 at s = 63, then 255 - 2 s falls from 127 at s = 64 to 1 at s
        // = 127.
        t.value(3, s) = static_cast<std::uint8_t>(s < 64 ? 2 * s : 255 - 2 * s);
        // The curve 127 (s / 127)^0.6 rises fast and flattens: s = 32 gives 56 and s = 127 gives
        // 127.
        t.value(6, s) = static_cast<std::uint8_t>(std::lround(127 * std::pow(s / 127.0, 0.6)));
    }
    Desktop desktop(engine);
    frmTablaName store(desktop, 0, nullptr, kTableSteps - 1);
    auto* list = store.findChild<QListWidget*>(QStringLiteral("List1"));
    // List row 3 is selected before the picture is taken.
    list->item(3)->setSelected(true);
    save(store, folder, QStringLiteral("table-editor.png"));
    // accept() ends this dialog before the second editor is built.
    store.accept();

    // The second editor gets a copy of the tables, renamed Page 1, Page 2 and on and passed by
    // pointer, so t keeps its own names.
    TableSet pages = t;
    for (int p = 0; p < kTables; ++p) pages.Names[p] = TableName("Page " + std::to_string(p + 1));
    frmTablaName module(desktop, 6, &pages, 31);
    save(module, folder, QStringLiteral("table-editor-pages.png"));
    module.accept();
}

// The lamp panels of the user functions lit by one slot: a full row, the UFO pad, a UFX column and a
// 32 x 32 matrix of random cells.
void saveUserFuncLamps(const QDir& folder) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    auto& uf = engine.state<userfunc::UserFunctions>();
    uf.RegisterFormulaLibrary();
    // The formula library is registered before parsing, and the parsed expression is stored in
    // slot 0.
    uf.SlotExpr[0] = uf.parser.ucParse("fnEval(nLED(32), nLED(-32), LMRan, LED(LRan), out(64))");
    const TypeId lamps[] = {TypeId::UCalc0, TypeId::UCalc7, TypeId::UCalc5, TypeId::UCalc6};
    for (TypeId id : lamps) engine.type(id)->Create();
    engine.timers.ResetPending = true;  // the UFX evaluates once without a clock
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(1100, 420);
    desktop.setPalette(desktopPalette(desktop.palette()));
    int left = 8;
    for (TypeId id : lamps) {
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->move(left, 8);
        panel->refresh();
        left += panel->width() + 8;
    }
    save(desktop, folder, QStringLiteral("userfunc-lamps.png"));
}

// The user-function editor with a few slots, a sub function and a variable, one slot selected.
void saveUserFunctionEditor(const QDir& folder) {
    Engine engine;
    QTemporaryDir settingsDir;
    QSettings settings(settingsDir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat);
    {
        // The state is filled under the engine mutex. The lock is released at the end of the
        // block, before the editor is built.
        std::lock_guard lock(engine.mutex);
        engine.state<userfunc::UserFunctions>().RegisterFormulaLibrary();
        auto& store = engine.state<userfunc::UserFunctionStore>();
        store.lists.vars = {"COUNT=7", "ROOT=60"};
        store.lists.subs = {"OCT(N) = N + 12 * (Ran > 0.5)"};
        store.lists.slotTexts[0] = "0. Pass = out(in1)";
        store.lists.slotTexts[1] = "1. Octaves = out(Lim(OCT(in1)))  ; up an octave half the time";
        store.lists.slotTexts[2] = "2. Root = out(ROOT + in1 Mod 12)";
        // The editor loads the file the lists were saved to last.
        store.SaveUserFunctionFile(settingsDir.filePath(QStringLiteral("preview.ufn")).toStdString());
    }
    userfunc::fUCalc editor(engine, settings, nullptr);
    editor.Form_Load();
    // Row 1 is the "1. Octaves" slot, which editUserFunction then opens.
    editor.lstModFuncs->setCurrentRow(1);
    editor.editUserFunction();
    save(editor, folder, QStringLiteral("uf-editor.png"));
}

// The Show Text window over two text sets, the second with its hash numbers shown.
void saveTextSets(const QDir& folder) {
    Engine engine;
    userfunc::UserFunctions& library = engine.state<userfunc::UserFunctions>();
    library.RegisterFormulaLibrary();
    library.texts.Sets[2].Lines = {"The quick brown fox", "jumps over", "the lazy dog", "The quick brown fox"};
    library.texts.hash(2, 0, 1);
    library.texts.Sets[5].Lines = {"one", "two"};
    library.texts.ShowHashes = true;
    // Built after both text sets are filled and ShowHashes is set, so it shows them as they stand.
    userfunc::fTxShow window(engine);
    save(window, folder, QStringLiteral("show-text.png"));
}

// A picture frame with a few shapes drawn by expressions.
void savePictureFrame(const QDir& folder) {
    Engine engine;
    // The window set exists before the expression runs. sync afterwards brings it up to date with
    // the frames, and the current frame's id picks the window to save.
    userfunc::fPixWindows windows(engine);
    {
        std::lock_guard lock(engine.mutex);
        auto& uf = engine.state<userfunc::UserFunctions>();
        uf.RegisterFormulaLibrary();
        uf.parser.ucEvaluate(uf.parser.ucParse(
            "fnEval(PixOn, PixFill(15790320), PixFillColor(16744448), PixShapeSet(0, 0, 2, 0), "
            "PixShadow(4, 4, 8421504), PixShape(20, 20, 90, 90, 9000), PixShapeBand(0, 8, 65535, 255), "
            "PixShape(140, 30, 120, 70, 2000), PixPenColor(32768), PixLine(0, 0, 60, 200, 4))"));
    }
    windows.sync();
    save(*windows.window(engine.state<userfunc::PixFrames>().current().id), folder, QStringLiteral("picture-frame.png"));
}

int run(const QDir& folder) {
    Engine engine;
    // Only the test types SumType and LevelType are installed, under the Div and Value ids.
    auto& div = install<SumType>(engine, TypeId::Div);
    auto& value = install<LevelType>(engine, TypeId::Value);
    engine.timers.SnapshotCount = 1;
    value.Create();
    value.at(0)->level = 90;
    div.Create();
    div.Create();
    // Div-1's two inputs take Val-1 and a slider source. Div-2 is disabled and given priority 3,
    // so the two panels differ.
    div.at(0)->connectInput(0, static_cast<std::int16_t>(engine.modLists.findSorted("Val-1")));
    div.at(0)->connectInput(1, static_cast<std::int16_t>(engine.modLists.findSorted("~ slider 16")));
    div.SetEnabled(1, false);
    div.SetPriority(1, 3);
    engine.modLists.ClockTick();

    Desktop desktop(engine);
    desktop.resize(520, 260);
    desktop.setPalette(desktopPalette(desktop.palette()));
    auto place = [&](PanelBase* panel, QPoint at) {
        panel->move(at);
        panel->refresh();
    };
    place(new SumPanel(desktop, TypeId::Div, 0), QPoint(16, 16));
    place(new SumPanel(desktop, TypeId::Div, 1), QPoint(128, 16));
    place(new LevelPanel(desktop, TypeId::Value, 0), QPoint(16, 96));
    save(desktop, folder, QStringLiteral("desktop.png"));
    // The MIDI scene builds its own engine, and a nonzero result ends the run with that code.
    if (int failed = drawMidiPanels(folder)) return failed;

    // The connect, status, channel and map dialogs are built on this first engine and desktop; the
    // connect window's title is set by hand.
    bxc connect(engine, nullptr);
    connect.setWindowTitle(QStringLiteral("Connect: Div-1 Divisor"));
    save(connect, folder, QStringLiteral("connect.png"));
    fModStatus status({1, true, false}, QStringLiteral("Div-1"), nullptr);
    save(status, folder, QStringLiteral("status.png"));
    fChannel channel(41, QStringLiteral("Voice-1"), nullptr);
    save(channel, folder, QStringLiteral("channel.png"));
    fModMap map(engine, desktop);
    save(map, folder, QStringLiteral("map.png"));
    saveClocks(folder);
    saveSequencers(folder);
    saveMath(folder);
    saveProcess(folder);
    saveSwitches(folder);
    saveEvents(folder);
    saveDisplays(folder);
    saveFractals(folder);
    saveKnobs(folder);
    saveMatrices(folder);
    saveValues(folder);
    saveEveryType(folder);
    saveTableEditor(folder);
    saveMidiControls(folder);
    saveUserFunctionEditor(folder);
    saveUserFuncLamps(folder);
    saveTextSets(folder);
    savePictureFrame(folder);

    // The Options window over in-memory devices, with settings of its own so no real ones are touched.
    auto backend = std::make_unique<LoopbackMidiBackend>();
    // Three in-memory devices for the port lists. The backend is moved into the engine under its
    // mutex.
    for (const char* device : {"Synth Module", "Drum Machine", "Sampler"}) backend->addDevice(device);
    {
        std::lock_guard lock(engine.mutex);
        engine.setMidiBackend(std::move(backend));
    }
    QTemporaryDir settingsDir;
    // A settings file in a temporary folder, prefilled with one output and one input port, so the
    // Options window shows chosen devices.
    QSettings settings(settingsDir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/MidiOutPort0"), QStringLiteral("Synth Module"));
    settings.setValue(QStringLiteral("Settings/MidiInPort0"), QStringLiteral("Drum Machine"));
    ProgramSettings stored;
    ops options(engine, settings);
    options.Form_Load(stored, false, false);
    save(options, folder, QStringLiteral("options.png"));
    // Form_Unload follows the save, closing the window that Form_Load opened.
    options.Form_Unload();
    return 0;
}

}  // namespace
}  // namespace veltmark::test

int main(int argc, char* argv[]) {
    // The offscreen platform is used unless the caller has chosen one, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fusion gives the same widget style whatever theme the host desktop has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The output folder is the first argument, or the current folder. A folder that does not exist
    // ends the program with 1 before anything is drawn.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!folder.exists()) return 1;
    return veltmark::test::run(folder);
}
