#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class QPushButton;
class QRadioButton;

namespace veltmark {

// The channel dialog: a MIDI port A..D and channel 1..16, one channel slot (port * 16 + channel).
class fChannel : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog for the instance `name` near the panel whose top left corner is at `panel`
    // (screen pixels), with `slot` chosen (forced into 0..63 first). The slot chosen on OK; nothing on
    // Cancel or when the window is closed.
    static std::optional<std::int16_t> ask(int slot, const QString& name, QPoint panel, QWidget* parent);

    fChannel(int slot, const QString& name, QWidget* parent);

    QRadioButton* channelOption(int channel) const { return channels_[channel]; }
    QRadioButton* portOption(int port) const { return ports_[port]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    std::int16_t slot() const;

private:
    std::array<QRadioButton*, 16> channels_{};
    std::array<QRadioButton*, 4> ports_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace veltmark
