#pragma once
#include <array>
#include <cstdint>

#include "gui/PanelOf.h"
#include "modules/display/Meter.h"

class QProgressBar;

namespace veltmark {

// Meter's panel: four rows of an input button and a level bar 0..127.
class frmMeter final : public PanelOf<MeterInstance> {
public:
    frmMeter(Desktop& desktop, TypeId type, int index);

    QProgressBar* level(int k) const { return levels_[k]; }

protected:
    void read(MeterInstance& meter) override { shown_ = meter.LastShown; }
    void showInstance() override;

private:
    std::array<QProgressBar*, 4> levels_{};
    std::array<std::uint8_t, 4> shown_{};
};

}  // namespace veltmark
