#pragma once
#include "modules/values/Notes.h"
#include "modules/values/frmValueFrame.h"

class QComboBox;

namespace veltmark {

class ValueBox;

// Note's panel: the menu of note lengths and the code sent.
class frmNotes final : public frmValueFrame<NotesInstance> {
public:
    frmNotes(Desktop& desktop, TypeId type, int index);

    QComboBox* menu() const { return cbNotes_; }
    ValueBox* outBox() const { return bxOut1_; }

protected:
    void readValue(NotesInstance& notes) override;
    void showValue() override;

private:
    QComboBox* cbNotes_;
    ValueBox* bxOut1_;
    int choice_ = -1;
    int out_ = 0;
};

}  // namespace veltmark
