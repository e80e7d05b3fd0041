/*
 * Play tests None before the switch, so None counts as neither delivered nor suppressed; other
 * pulses, when active, are counted and recorded even without a device.
 */
#include "engine/haptics/Haptics.h"

namespace zb {

Haptics::Haptics(std::unique_ptr<IHapticsDevice> device) : _device(std::move(device)) {}
Haptics::~Haptics() = default;

bool Haptics::Play(HapticKind kind) {
    if (kind == HapticKind::None) return false;
    if (!_active) {
        ++_suppressed;
        return false;
    }
    ++_delivered;
    if (Pulse* p = _pulses.Push()) *p = {kind, _clock ? *_clock : 0.0};
    if (_device) _device->Pulse(kind);
    return true;
}

void Haptics::ClearRecord() {
    _pulses.clear();
    _delivered = _suppressed = 0;
}

}  // namespace zb
