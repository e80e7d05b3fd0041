#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

/// The last `capacity` plays of an audio engine, oldest first. Its slots are made once, with room
/// for a clip name each, and then overwritten in turn: recording a play in steady play allocates
/// nothing.
class PlayHistory {
public:
    struct Record {
        std::string clip;
        float volume = 0;
        bool loop = false;
        double time = 0;  ///< scaled game time of the play
    };

    explicit PlayHistory(size_t capacity) : _slots(capacity) {
        for (Record& r : _slots) r.clip.reserve(kNameRoom);
    }

    void Add(std::string_view clip, float volume, bool loop, double time) {
        if (_slots.empty()) return;
        Record& r = _slots[(_first + _count) % _slots.size()];
        if (_count < _slots.size())
            ++_count;
        else
            _first = (_first + 1) % _slots.size();
        r.clip.assign(clip);  // within the slot's room: no allocation
        r.volume = volume;
        r.loop = loop;
        r.time = time;
    }
    void clear() {
        _first = 0;
        _count = 0;
    }

    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const Record& operator[](size_t i) const { return _slots[(_first + i) % _slots.size()]; }
    const Record& front() const { return (*this)[0]; }
    const Record& back() const { return (*this)[_count - 1]; }

private:
    static constexpr size_t kNameRoom = 47;

    std::vector<Record> _slots;
    size_t _first = 0, _count = 0;
};

}  // namespace zb
