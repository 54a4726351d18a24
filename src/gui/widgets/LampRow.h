#pragma once
#include <QSize>
#include <QWidget>

namespace veltmark {

// A row of lamps at a fixed pitch of which at most one is lit: the stage lamps of the sequencers.
// Drawn as one widget, so a 128-stage row costs one paint; presses fall through to the panel.
class LampRow : public QWidget {
public:
    enum class Shape { Rectangle, Circle };
    LampRow(QWidget* parent, int count, int pitch, QSize lamp, Shape shape = Shape::Rectangle);

    // Lights lamp `index` and puts the others out; -1 or an index outside the row lights none.
    void setLit(int index);
    int lit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
    int pitch_;
    QSize lamp_;
    Shape shape_;
    int lit_ = -1;
};

}  // namespace veltmark
