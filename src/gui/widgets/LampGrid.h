#pragma once
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace veltmark {

// Any number of lamps and numbers at free places, drawn as one widget: a lamp that changes repaints only
// its own rectangle, so a panel of 1,024 lamps costs no child widgets and a few changed lamps cost a few
// small paints. Presses fall through to the panel unless the panel asks for them.
class LampGrid : public QWidget {
public:
    struct Lamp {
        QRect place;  // pixels, in the grid's coordinates
        bool round = false;
    };
    struct Number {
        QRect place;
        int value;
        Qt::Alignment align = Qt::AlignCenter;
    };

    explicit LampGrid(QWidget* parent);

    // A new layout: every lamp dark.
    void setLamps(std::vector<Lamp> lamps, std::vector<Number> numbers = {});
    // Lights or darkens lamp i; repaints it only when it changes.
    void setLit(int i, bool on);
    // Lamps first .. first + 31 from the bits of a pattern (bit 0 for lamp `first`), as far as they exist.
    void setBits(int first, std::uint32_t bits);

    int lampCount() const { return static_cast<int>(lamps_.size()); }
    bool isLit(int i) const { return i >= 0 && i < lampCount() && lit_[static_cast<std::size_t>(i)]; }
    const Lamp& lamp(int i) const { return lamps_[static_cast<std::size_t>(i)]; }
    int numberCount() const { return static_cast<int>(numbers_.size()); }
    // The area repainted since the last call, for checking that a change repaints only its lamps.
    QRegion takeRepainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Lamp> lamps_;
    std::vector<bool> lit_;
    std::vector<Number> numbers_;
    QRegion repainted_;
};

}  // namespace veltmark
