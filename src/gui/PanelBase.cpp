/*
 * Builds the common face of a module panel (raised frame, name label, status icon, optional enable
 * switch and input buttons) and keeps it in step with one engine instance. The instance is
 * identified by type, slot index and the serial seen at construction, and liveInstance yields it
 * only while that slot still holds the same instance. refresh copies instance state inside
 * withInstance into members, then updates the widgets afterwards; subclasses hook in through
 * readInstance and showInstance. Dragging writes the new place back in twips. The dialogs run
 * without the instance and look it up again when they close.
 */
#include "gui/PanelBase.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "engine/ModuleStatus.h"
#include "gui/Desktop.h"
#include "gui/PanelStyle.h"
#include "gui/bxc.h"
#include "gui/fChannel.h"
#include "gui/fModStatus.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"

namespace veltmark {
namespace {

// The common controls as the math panels place them (twips); a family moves them where its layout wants.
constexpr QRect kStatusPlace = PanelStyle::twips(30, 30, 180, 180);
// The name label's place is in pixels, not twips like the status icon's place.
constexpr QPoint kNamePlace(17, 3);
// Default face in twips: 86 by 53 pixels inside the frame.
constexpr int kDefaultWidth = 1290;
constexpr int kDefaultHeight = 795;

// Changes only the Button colour of the widget's palette and leaves its other roles as they were.
void setColours(QWidget& w, const QColor& back) {
    QPalette p = w.palette();
    p.setColor(QPalette::Button, back);
    w.setPalette(p);
}

// The corner grip of a resizable panel: dragging it resizes the panel, within the panel's own limits.
class ResizeGrip final : public QWidget {
public:
    // Watches the panel's events so the grip can follow resizes, and starts in the bottom-right
    // corner.
    explicit ResizeGrip(QWidget* panel) : QWidget(panel) {
        setCursor(Qt::SizeFDiagCursor);
        setFixedSize(8, 8);
        panel->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returns false so the panel still handles its own resize.
        if (event->type() == QEvent::Resize) place();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(PanelStyle::kButtonFace);
        // Hatching of diagonal lines every 3 pixels from 2; an 8-pixel grip gets lines at k = 2
        // and 5.
        for (int k = 2; k < width(); k += 3) p.drawLine(width() - 1, k, k, height() - 1);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Press point and panel size are kept so each move resizes by the total drag from the
        // press, not by the step since the last move.
        from_ = event->globalPosition().toPoint();
        size_ = parentWidget()->size();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        const QPoint by = event->globalPosition().toPoint() - from_;
        // resize keeps the panel within the minimum that setResizable gave it.
        parentWidget()->resize(size_ + QSize(by.x(), by.y()));
    }

private:
    void place() {
        move(parentWidget()->width() - width(), parentWidget()->height() - height());
        // raise keeps the grip above controls added after it.
        raise();
    }

    QPoint from_;
    QSize size_;
};

}  // namespace

PanelBase::PanelBase(Desktop& desktop, TypeId type, int index)
    : QFrame(&desktop), desktop_(desktop), engine_(desktop.engine()), type_(type), index_(index),
      name_(new QLabel(this)), status_(new StatusIcon(this)) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));
    setFont(PanelStyle::smallFont());
    setPanelSize(kDefaultWidth, kDefaultHeight);

    status_->setGeometry(kStatusPlace);
    connect(status_, &QAbstractButton::clicked, this, &PanelBase::statusClicked);
    name_->setAutoFillBackground(true);
    name_->setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kText));
    name_->setContentsMargins(1, 0, 1, 0);
    name_->move(kNamePlace);

    // The serial recorded here is what liveInstance compares against; when the slot is empty now,
    // serial_ keeps its initial value.
    std::lock_guard lock(engine_.mutex);
    ModuleTypeProcs* procs = engine_.type(type_);
    if (procs && index_ < procs->slotCount())
        if (ModuleInstance* instance = procs->instance(index_)) serial_ = instance->serial();
}

ModuleInstance* PanelBase::liveInstance() {
    ModuleTypeProcs* procs = engine_.type(type_);
    // The slot must be in range, marked live by its head, and hold the instance whose serial this
    // panel recorded; a slot reused by an instance with another serial yields null.
    if (!procs || index_ >= procs->slotCount() || !procs->head(index_).live()) return nullptr;
    ModuleInstance* instance = procs->instance(index_);
    return instance && instance->serial() == serial_ ? instance : nullptr;
}

// ---- building ----------------------------------------------------------------------------------

void PanelBase::setPanelSize(int widthTwips, int heightTwips) {
    // Twips to pixels plus both frame edges; e.g. 1290 twips with a frame width of 2 gives 86 + 4
    // = 90 pixels.
    const int frame = 2 * frameWidth();
    setFixedSize(widthTwips / kTwipsPerPixel + frame, heightTwips / kTwipsPerPixel + frame);
}

void PanelBase::setResizable(int minWidthTwips, int minHeightTwips) {
    const int frame = 2 * frameWidth();
    setMinimumSize(minWidthTwips / kTwipsPerPixel + frame, minHeightTwips / kTwipsPerPixel + frame);
    // Lifts the fixed size from setPanelSize so the grip can make the panel larger.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    new ResizeGrip(this);
}

SourceButton* PanelBase::addInput(const QString& label, const QString& tip, QRect place, InputLock lock) {
    auto* button = new SourceButton(this);
    button->setGeometry(place);
    button->setToolTip(tip);
    // An input's index is its order of addition, which refresh and connectInput match against the
    // instance's inputLinks.
    const int input = static_cast<int>(inputs_.size());
    connect(button, &QAbstractButton::clicked, this, [this, input] { connectInput(input); });
    inputs_.push_back({button, label, lock, {}});
    return button;
}

QLabel* PanelBase::addLabel(const QString& text, QRect place, Qt::Alignment align) {
    auto* label = new QLabel(text, this);
    label->setGeometry(place);
    label->setAlignment(align);
    return label;
}

void PanelBase::setStatusForm(StatusForm form) {
    statusForm_ = form;
    status_->setVisible(form != StatusForm::None);
}

QAbstractButton* PanelBase::addEnableSwitch(const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, this);
    button->setCheckable(true);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QAbstractButton::clicked, this, &PanelBase::enableClicked);
    enable_ = button;
    // Brings the new switch into line with the last enabled state read.
    showEnabled(on_);
    return button;
}

// ---- redrawing ---------------------------------------------------------------------------------

void PanelBase::readInstance(ModuleInstance&) {}

void PanelBase::showInstance() {}

void PanelBase::refresh() {
    // One source name per input button, so inputs added after construction are covered.
    sources_.resize(inputs_.size());
    const bool live = withInstance([this](ModuleInstance& instance) {
        const ModuleRecordHead& h = head();
        shownName_ = panelName(h);
        on_ = h.On != 0;
        // The status image is worked out only for the Dialog form; every other form gets image 0.
        image_ = statusForm_ == StatusForm::Dialog ? statusImage(h) : 0;
        const std::vector<std::string>& names = engine_.modLists.SortedNames;
        const std::span<InputLink> links = instance.inputLinks();
        for (std::size_t k = 0; k < sources_.size(); ++k) {
            // An input beyond the instance's links, or a position outside the sorted name list,
            // shows an empty source; e.g. pos 3 with 2 names clears the text.
            const int pos = k < links.size() ? links[k].pos : -1;
            if (pos >= 0 && pos < static_cast<int>(names.size()))
                sources_[k] = names[pos];
            else
                sources_[k].clear();
        }
        readInstance(instance);
    });
    // When the instance is gone, the widgets keep what they last showed.
    if (!live) return;

    const QString name = QString::fromStdString(shownName_);
    // Text is set only when it changed, since the display timer calls refresh about 30 times a
    // second.
    if (name_->text() != name) {
        name_->setText(name);
        name_->adjustSize();
    }
    status_->setImage(image_);
    showEnabled(on_);
    for (std::size_t k = 0; k < inputs_.size(); ++k) {
        Input& input = inputs_[k];
        // Unchanged sources are skipped for the same reason as the name.
        if (input.shown == sources_[k]) continue;
        input.shown = sources_[k];
        input.button->setText(QString::fromStdString(input.shown));
    }
    showInstance();
}

void PanelBase::showEnabled(bool on) {
    if (!enable_) return;
    // The switch is pressed in when the instance is off.
    enable_->setChecked(!on);
    setColours(*enable_, on ? PanelStyle::kEnabledBack : PanelStyle::kDisabledBack);
}

// ---- dragging ----------------------------------------------------------------------------------

void PanelBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    bool locked = true;
    // locked stays true when the instance is gone, so a stale panel cannot be dragged.
    withInstance([&](ModuleInstance&) { locked = engine_.xtras.LockModules; });
    if (locked) return;
    dragging_ = true;
    dragFrom_ = event->globalPosition().toPoint();
    placeFrom_ = pos();
    raise();
}

void PanelBase::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(placeFrom_ + (event->globalPosition().toPoint() - dragFrom_));
}

void PanelBase::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    // A click without movement writes nothing back.
    if (pos() != placeFrom_) dropped();
}

void PanelBase::dropped() {
    // Pixels to twips; e.g. x 100 gives left 1500.
    std::int32_t left = x() * kTwipsPerPixel;
    std::int32_t top = y() * kTwipsPerPixel;
    const std::int32_t width = this->width() * kTwipsPerPixel;
    const std::int32_t height = this->height() * kTwipsPerPixel;
    std::optional<std::int16_t> page;
    const bool live = withInstance([&](ModuleInstance& instance) {
        if (engine_.xtras.GridSnapOn && snapsToGrid()) {
            left = Xtras::SnapLeftToGrid(left);
            top = Xtras::SnapTopToGrid(top);
        }
        instance.Left = left;
        instance.Top = top;
        if (engine_.utilities.PageFlip) {
            // With page flip on, the dropped rectangle may belong to another page; the head's page
            // is updated in the same withInstance call as the place.
            page = Xtras::EdgePageFor(engine_.modLists, left, top, width, height);
            if (page) head().Page = *page;
        }
    });
    if (!live) return;
    // Moves to the place that was written, which grid snapping may have changed; e.g. a snapped
    // left of 1500 gives x 100.
    move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    // The panel stays where it was dropped; the main window shows the page it now belongs to.
    if (page) desktop_.requestPage(*page);
}

// ---- dialogs -----------------------------------------------------------------------------------
// None holds the engine lock while open: they read what they need, and the instance is looked up again
// afterwards, since the clock keeps running and may have removed it meanwhile.

void PanelBase::connectInput(int input) {
    bool locked = true;
    bool exists = false;
    std::int16_t pos = 0;
    QString caption;
    withInstance([&](ModuleInstance& instance) {
        // Only inputs added as Locked are refused while modules are locked.
        locked = engine_.xtras.LockModules && inputs_[input].lock == InputLock::Locked;
        const std::span<InputLink> links = instance.inputLinks();
        exists = input < static_cast<int>(links.size());
        if (exists) pos = links[input].pos;
        // The caption is built now, while the instance can be reached, because the popup runs
        // without it.
        caption = QStringLiteral("Connect: ") + QString::fromStdString(head().Name) + inputs_[input].label;
    });
    if (locked || !exists) return;

    // QPointer turns null if the panel is deleted while the popup's event loop runs, e.g. by a
    // queued removal notice.
    QPointer<PanelBase> self(this);
    const std::optional<bxc::Choice> choice = bxc::PopUp(engine_, caption, pos, mapToGlobal(QPoint(width(), 0)), window());
    if (!self || !choice) return;
    withInstance([&](ModuleInstance& instance) {
        // Names may have come or gone while the window was open: the choice is the name, where it is now.
        const int now = engine_.modLists.findSorted(choice->name);
        // A name that is no longer listed gives -1 and leaves the input as it was.
        if (now >= 0) instance.connectInput(input, static_cast<std::int16_t>(now));
    });
    refresh();
}

void PanelBase::statusClicked() {
    ModuleStatus current;
    QString name;
    if (!withInstance([&](ModuleInstance&) {
            current = currentStatus(head());
            name = QString::fromStdString(panelName(head()));
        }))
        return;

    QPointer<PanelBase> self(this);
    // A DeleteQuestion panel asks to confirm and unloads, instead of offering the status dialog.
    if (statusForm_ == StatusForm::DeleteQuestion) {
        const auto answer = QMessageBox::question(window(), QApplication::applicationName(),
                                                  QStringLiteral("Delete ") + name + QStringLiteral("?"),
                                                  QMessageBox::Ok | QMessageBox::Cancel);
        if (!self || answer != QMessageBox::Ok) return;
        // Unload runs inside withInstance, so it only happens if the same instance is still there.
        withInstance([&](ModuleInstance&) { engine_.type(type_)->Unload(static_cast<std::int16_t>(index_)); });
        return;
    }
    const std::optional<ModuleStatus> chosen = fModStatus::ask(current, name, mapToGlobal(QPoint(0, 0)), window());
    if (!self || !chosen) return;
    withInstance([&](ModuleInstance&) { applyModuleStatus(engine_, type_, index_, *chosen); });
    refresh();
}

void PanelBase::enableClicked(bool pressedIn) {
    withInstance([&](ModuleInstance&) {
        // pressedIn means disabled; the patch is marked modified only when SetEnabled returns
        // true.
        if (engine_.type(type_)->SetEnabled(index_, !pressedIn)) engine_.utilities.SetModified(true);
    });
    refresh();
}

std::optional<std::int16_t> PanelBase::askChannel(int slot) {
    QString name;
    if (!withInstance([&](ModuleInstance&) { name = QString::fromStdString(panelName(head())); })) return std::nullopt;
    QPointer<PanelBase> self(this);
    std::optional<std::int16_t> chosen = fChannel::ask(slot, name, mapToGlobal(QPoint(0, 0)), window());
    // A panel deleted while the dialog was open discards the choice.
    if (!self) return std::nullopt;
    return chosen;
}

}  // namespace veltmark
