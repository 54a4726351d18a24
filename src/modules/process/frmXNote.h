#pragma once
#include <QLabel>
#include <QString>

#include "modules/process/XNote.h"
#include "modules/process/frmProcessFace.h"

namespace veltmark {

// XNote's panel: the input, and below it the name of the length put out.
class frmXNote final : public InputColumnPanel<XNoteInstance> {
public:
    frmXNote(Desktop& desktop, TypeId type, int index);

    QLabel* lengthName() const { return name_; }

protected:
    void read(XNoteInstance& xnote) override;
    void showInstance() override;

private:
    QLabel* name_;
    QString shownName_;
};

}  // namespace veltmark
