// A key handler that keeps the events it gets, in order.
#ifndef QUORVEL_TESTS_RECORDING_KEY_HANDLER_H
#define QUORVEL_TESTS_RECORDING_KEY_HANDLER_H

#include <cstdint>
#include <ostream>
#include <vector>

#include "kernel/key_handler.h"

// One key event as the handler received it, compared field by field in test expectations.
struct KeyEvent {
    bool down;
    uint32_t key;

    bool operator==(const KeyEvent& other) const { return down == other.down && key == other.key; }
};

// Down and Up build the events a test expects, matching what OnKeyDown and OnKeyUp push.
inline KeyEvent Down(uint32_t key) { return {true, key}; }
inline KeyEvent Up(uint32_t key) { return {false, key}; }

inline std::ostream& operator<<(std::ostream& out, const KeyEvent& event) {
    return out << (event.down ? "down 0x" : "up 0x") << std::hex << event.key << std::dec;
}

class RecordingKeyHandler : public IKeyHandler {
public:
    void OnKeyDown(uint32_t key) override { events.push_back(Down(key)); }
    void OnKeyUp(uint32_t key) override { events.push_back(Up(key)); }

    // The events since the last call.
    std::vector<KeyEvent> Take() {
        // Swapping with an empty vector hands over the events and leaves the handler empty, so the
        // next Take returns only later events.
        std::vector<KeyEvent> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<KeyEvent> events;
};

#endif
