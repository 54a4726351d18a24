#pragma once
#include <QAbstractButton>

namespace veltmark {

// The status picture of a panel: the instance's priority option (1..7 for "1 = First" .. "MIDI Input")
// while it is on, picture 9 while it is off, or 0 for the plain module icon of the panels whose icon asks
// to delete. A click opens what the panel's icon does.
class StatusIcon : public QAbstractButton {
public:
    explicit StatusIcon(QWidget* parent);

    void setImage(int image);
    int image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int image_ = 0;
};

}  // namespace veltmark
