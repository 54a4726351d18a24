/*
 * Opens the shared link channels once and closes them at exit; each update writes the Send input
 * into the chosen channel only when that value changed, and puts out what the channel held before
 * the write.
 */
#include "modules/display/IPLink.h"

namespace veltmark {

void IPLinkInstance::OpenLinkMemory(Engine& engine) {
    LinkMemory& link = engine.state<LinkMemory>();
    if (!link.isOpen() && !link.open()) engine.observer().showMessage("Failed to allocate Link memory");
}

void IPLinkInstance::CloseLinkMemory(Engine& engine) { engine.state<LinkMemory>().close(); }

void IPLinkInstance::UpdateModule() {
    LinkMemory& link = engine_.state<LinkMemory>();
    const int channel = input(kChannel);
    // Read before the write below, so the output is the channel's earlier content, not this
    // update's value.
    const std::uint8_t now = link.get(channel);
    const std::uint8_t value = input(kSend);
    if (value != LastSent) {
        LastSent = value;
        link.set(channel, value);
    }
    sendOnChange(now);
}

}  // namespace veltmark
