#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "engine/ModuleStatus.h"

class QPushButton;
class QRadioButton;

namespace veltmark {

// The module status dialog: the priority pass of an instance, on or off, or delete. A single choice
// closes it. It knows nothing of module types: the caller passes the instance's status in and applies
// what comes back.
class fModStatus : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog for the instance `name` near the panel whose top left corner is at `panel`
    // (screen pixels). Nothing on Cancel; closing the window returns the status unchanged.
    static std::optional<ModuleStatus> ask(const ModuleStatus& status, const QString& name, QPoint panel,
                                           QWidget* parent);

    fModStatus(const ModuleStatus& status, const QString& name, QWidget* parent);

    QRadioButton* option(int index) const { return options_[index]; }
    QPushButton* enableButton() const { return enable_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void finish(const ModuleStatus& status);

    ModuleStatus status_;
    std::optional<ModuleStatus> result_;
    std::array<QRadioButton*, 7> options_{};
    QPushButton* enable_;
    QPushButton* delete_;
    QPushButton* cancel_;
};

}  // namespace veltmark
