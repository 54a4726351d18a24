#pragma once
// The generic panel of a type whose face is a column of inputs and its output: a row per declared input
// with its caption left of its button, and the output in a box or a lamp (see modules/InputFrame.h). A
// type needs no panel class of its own: its group gives the places of its face once and lets its panel
// maker fall back on the generic panel after the types that have panels of their own:
//
//     inline constexpr InputFace kMathFace{.width = 1290, .captionLeft = 30, .captionWidth = 300,
//                                          .buttonLeft = 390, .buttonWidth = 900, .outPlace = ..., .lampPlace = ...};
//     PanelBase* makeMathPanel(Desktop& desktop, TypeId type, int index) {
//         return makeInputPanel<MathTypes>(desktop, type, index, kMathFace);
//     }
#include <QLabel>
#include <QRect>
#include <QString>
#include <algorithm>
#include <concepts>
#include <vector>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/RoundLamp.h"
#include "gui/widgets/ValueBox.h"
#include "modules/InputFrame.h"
#include "modules/TypeList.h"

namespace veltmark {

// Where a family places the parts of the generic panel: widths and lefts in twips, the output's box and
// lamp in pixels. The name row sits above the first input row.
struct InputFace {
    int width;
    int captionLeft;
    int captionWidth;
    int buttonLeft;
    int buttonWidth;
    QRect outPlace;
    QRect lampPlace;
    QRect lampCaptionPlace = {};  // for an instance that names its lamp (kLampCaption)
    int firstRow = 255;
    int rowPitch = 270;
    int captionDrop = 45;  // a caption's top below its button's
    int captionHeight = 165;

    constexpr int rowTop(int row) const { return firstRow + row * rowPitch; }
    constexpr QRect captionPlace(int row) const {
        return PanelStyle::twips(captionLeft, rowTop(row) + captionDrop, captionWidth, captionHeight);
    }
    constexpr QRect buttonPlace(int row) const {
        return PanelStyle::twips(buttonLeft, rowTop(row), buttonWidth, rowPitch);
    }
};

// Shows a caption as the mark says: its own text in white, or marked in yellow, reworded where the mark
// says. Works on a label and on a check box alike.
void showCaptionMark(QWidget& label, CaptionMark mark, const QString& plain);

// An instance the generic panel can show: declared inputs, its output and lamp as InputFrame keeps them.
template <class I>
concept InputColumnInstance = DeclaresInputs<I> && requires(const I& i) {
    { i.Out } -> std::convertible_to<int>;
    { i.Lamp } -> std::convertible_to<bool>;
};

template <class Inst>
class InputColumnPanel : public PanelOf<Inst> {
    static_assert(InputColumnInstance<Inst>);

public:
    static constexpr OutputShown kShows = [] {
        if constexpr (requires { Inst::kShows; })
            return Inst::kShows;
        else
            return OutputShown::Box;
    }();

    InputColumnPanel(Desktop& desktop, TypeId type, int index, const InputFace& face)
        : PanelOf<Inst>(desktop, type, index) {
        int rows = 0;
        for (const InputDecl& in : Inst::kInputs) {
            rows = std::max(rows, in.row + 1);
            captions_.push_back(this->addLabel(QString::fromLatin1(in.caption), face.captionPlace(in.row)));
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), face.buttonPlace(in.row));
        }
        this->setPanelSize(face.width, face.rowTop(rows));
        marks_.resize(captions_.size());
        shownMarks_.resize(captions_.size());
        if constexpr (kShows != OutputShown::Lamp) {
            out_ = new ValueBox(this, ValueBox::Mode::Display);
            out_->setGeometry(face.outPlace);
        }
        if constexpr (kShows != OutputShown::Box) {
            lamp_ = new RoundLamp(this);
            lamp_->setGeometry(face.lampPlace);
        }
        if constexpr (requires { Inst::kLampCaption; })
            this->addLabel(QString::fromLatin1(Inst::kLampCaption), face.lampCaptionPlace);
    }

    QLabel* caption(int input) const { return captions_[input]; }
    // The output's box; none where a lamp alone shows the output.
    ValueBox* outBox() const { return out_; }
    // The lamp; none where a box alone shows the output.
    RoundLamp* lamp() const { return lamp_; }

protected:
    void read(Inst& inst) override {
        outValue_ = inst.Out;
        lit_ = kShows == OutputShown::Lamp ? inst.Out != 0 : inst.Lamp;
        if constexpr (requires { inst.captionMark(0); })
            for (std::size_t k = 0; k < marks_.size(); ++k) marks_[k] = inst.captionMark(static_cast<int>(k));
    }

    void showInstance() override {
        if (out_) out_->setValue(outValue_);
        if (lamp_) lamp_->setLit(lit_);
        for (std::size_t k = 0; k < marks_.size(); ++k) {
            if (marks_[k] == shownMarks_[k]) continue;
            shownMarks_[k] = marks_[k];
            showCaptionMark(*captions_[k], marks_[k], QString::fromLatin1(Inst::kInputs[k].caption));
        }
    }

private:
    std::vector<QLabel*> captions_;
    ValueBox* out_ = nullptr;
    RoundLamp* lamp_ = nullptr;

    // What read() copied for showInstance().
    int outValue_ = 0;
    bool lit_ = false;
    std::vector<CaptionMark> marks_;
    std::vector<CaptionMark> shownMarks_;
};

// The generic input panel of the type `type` of a group's list (see modules/TypeList.h) with the group's
// face; none when the type is not in the list or its instances are not shown by the generic panel.
template <class List>
PanelBase* makeInputPanel(Desktop& desktop, TypeId type, int index, const InputFace& face) {
    PanelBase* panel = nullptr;
    List::forEach([&]<class Type>(TypeId id) {
        if constexpr (InputColumnInstance<typename Type::Instance>)
            if (id == type) panel = new InputColumnPanel<typename Type::Instance>(desktop, type, index, face);
    });
    return panel;
}

}  // namespace veltmark
