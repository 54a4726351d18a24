#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "modules/values/Keybd.h"
#include "modules/values/frmValueFrame.h"

class QCheckBox;
class QLabel;

namespace veltmark {

class UpDown;
class ValueBox;

// The keyboard picture, drawn to whatever size it is given from its geometry in twips, with the middle-C
// and key markers. It reports the mouse in the picture's twips.
class KeybdPicture final : public QWidget {
public:
    struct Marks {
        int middleCLeft = 0;
        bool keyShown = false;
        int keyLeft = 0;
        int keyTop = 0;
    };
    enum class Mouse { Press, Move, Release };
    using Handler = std::function<void(Mouse, double x, double y, bool buttonHeld)>;

    KeybdPicture(QWidget* parent, Handler handler);
    void setMarks(const Marks& marks);
    const Marks& marks() const { return marks_; }
    // A point of the picture, in twips, as a widget position.
    QPointF fromTwips(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void report(Mouse kind, QMouseEvent* event);

    Handler handler_;
    Marks marks_;
};

// Keyboard's panel: the note under the pointer, the octave offset, the gate box, the output and the
// keyboard picture.
class frmKeybd final : public frmValueFrame<KeybdInstance> {
public:
    frmKeybd(Desktop& desktop, TypeId type, int index);

    KeybdPicture* picture() const { return Picture1_; }
    QLabel* noteBox() const { return bxOut2_; }
    UpDown* octaveUpDown() const { return UpDown1_; }
    QLabel* octaveBox() const { return bxOut3_; }
    QCheckBox* gateBox() const { return chkGate_; }
    ValueBox* outBox() const { return bxOut1_; }

protected:
    void readValue(KeybdInstance& keybd) override;
    void showValue() override;

private:
    template <class F>
    void edit(F&& f);

    KeybdPicture* Picture1_;
    QLabel* bxOut2_;
    UpDown* UpDown1_;
    QLabel* bxOut3_;
    QCheckBox* chkGate_;
    ValueBox* bxOut1_;

    std::string noteText_;
    int octave_ = 2;
    bool gate_ = false;
    int out_ = 0;
    KeybdPicture::Marks marks_;
};

}  // namespace veltmark
