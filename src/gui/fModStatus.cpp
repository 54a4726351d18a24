#include "gui/fModStatus.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "gui/DialogPlace.h"
#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

struct PriorityOption {
    const char* caption;
    int top;  // twips: the options stand in the order the passes run on a tick
};
// By option index; option k stores the priority NibbleMap(k), so the first two passes appear swapped.
constexpr PriorityOption kOptions[7] = {
    {"1 = First", 315}, {"2 = Default", 540}, {"3 = Late", 990}, {"4 = Last", 1215},
    {"Abs Clk A", 1440}, {"Abs Clk B", 1665}, {"MIDI Input", 765},
};

}  // namespace

fModStatus::fModStatus(const ModuleStatus& status, const QString& name, QWidget* parent)
    : QDialog(parent), status_(status) {
    using PanelStyle::twips;
    setWindowTitle(QStringLiteral("Set: ") + name);
    setFont(PanelStyle::smallFont());
    setFixedSize(twips(0, 0, 2175, 1905).size());
    auto* label = new QLabel(QStringLiteral("Set Priority"), this);
    label->setGeometry(twips(90, 60, 1125, 225));
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 7; ++k) {
        auto* option = new QRadioButton(QString::fromLatin1(kOptions[k].caption), this);
        option->setGeometry(twips(90, kOptions[k].top, 1125, 225));
        option->setChecked(k == status.option);
        // An instance that is off keeps its priority until it is enabled again.
        option->setEnabled(status.enabled);
        group->addButton(option, k);
        options_[k] = option;
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int k) {
        ModuleStatus chosen = status_;
        chosen.option = static_cast<std::int16_t>(k);
        finish(chosen);
    });

    enable_ = new QPushButton(status.enabled ? QStringLiteral("Disable") : QStringLiteral("Enable"), this);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    enable_->setGeometry(twips(1245, 135, 885, 330));
    delete_->setGeometry(twips(1245, 495, 885, 330));
    cancel_->setGeometry(twips(1245, 855, 885, 330));
    connect(enable_, &QPushButton::clicked, this, [this] {
        ModuleStatus chosen = status_;
        chosen.enabled = !chosen.enabled;
        finish(chosen);
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        ModuleStatus chosen = status_;
        chosen.remove = true;
        finish(chosen);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        result_.reset();
        reject();
    });
    // Closing the window is no Cancel: the caller gets the status back as it was.
    result_ = status_;
}

void fModStatus::finish(const ModuleStatus& status) {
    result_ = status;
    accept();
}

std::optional<ModuleStatus> fModStatus::ask(const ModuleStatus& status, const QString& name, QPoint panel,
                                            QWidget* parent) {
    fModStatus dialog(status, name, parent);
    placeBesidePanel(dialog, panel);
    dialog.exec();
    return dialog.result_;
}

}  // namespace veltmark
