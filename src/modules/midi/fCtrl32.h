#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "modules/midi/CtrlOut32.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veltmark {

// The settings dialog of Ctrl Change Sliders, "MIDI Ctrl Out Settings": every command acts on the sliders
// whose box is ticked. A typed number reaches the settings only through "Set Ctrl #'s", which numbers the
// ticked sliders upward from the first one's box.
class fCtrl32 : public QDialog {
    Q_OBJECT
public:
    // The settings as they are on OK; nothing on Cancel or when the window is closed.
    static std::optional<CtrlSliderSettings> ask(const CtrlSliderSettings& settings, QWidget* parent);

    fCtrl32(const CtrlSliderSettings& settings, QWidget* parent);

    const CtrlSliderSettings& settings() const { return settings_; }

    QCheckBox* sliderBox(int slider) const { return chRange_[slider]; }
    QLineEdit* numberBox(int slider) const { return txCtlNum_[slider]; }
    QLabel* channelLabel(int slider) const { return Label1_[slider]; }
    QRadioButton* portOption(int port) const { return opPort_[port]; }
    QRadioButton* channelOption(int channel) const { return opChan_[channel]; }
    QPushButton* setChannelButton() const { return bPort_; }
    QPushButton* numberButton() const { return bCount_; }
    QPushButton* modeButton() const { return bPoly_; }
    QPushButton* colorButton(int k) const { return bColor_[k]; }
    QPushButton* disableButton() const { return bDisable_; }
    QLineEdit* docBox() const { return txDoc_; }
    QPushButton* setDocButton() const { return bSetDoc_; }
    QPushButton* allButton() const { return bClear_; }
    QPushButton* okButton() const { return bOK_; }
    QPushButton* cancelButton() const { return bCancel_; }

private:
    CtrlSliderSettings::Selection selection() const;
    void showSlider(int slider);
    void setChannel();
    void numberSliders();
    void stepMode();
    void setColor(std::uint8_t code);
    void toggleAll();

    CtrlSliderSettings settings_;
    std::array<QCheckBox*, kCtrlSliders> chRange_{};
    std::array<QLineEdit*, kCtrlSliders> txCtlNum_{};
    std::array<QLabel*, kCtrlSliders> Label1_{};
    std::array<QRadioButton*, 4> opPort_{};
    std::array<QRadioButton*, 16> opChan_{};
    std::array<QPushButton*, 4> bColor_{};
    QPushButton* bPort_;
    QPushButton* bCount_;
    QPushButton* bPoly_;
    QPushButton* bDisable_;
    QLineEdit* txDoc_;
    QPushButton* bSetDoc_;
    QPushButton* bClear_;
    QPushButton* bOK_;
    QPushButton* bCancel_;
};

}  // namespace veltmark
