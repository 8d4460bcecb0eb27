#pragma once
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/player/events/BlockDeque.h"

#include <cstddef>
#include <cstdint>

// The process-wide first-in, first-out queue of input events for the immediate-mode GUI. The platform
// queues mouse events before a frame; during the frame the GUI and scripts read and remove them; the end of
// the frame clears the queue, so events never carry over. The queue holds its own copies (with their own
// command-name texts). Main thread only.
class GUIEventManager
{
public:
    // 73 events of 56 bytes fill a 4 KiB block.
    static constexpr size_t kEventsPerBlock = 73;
    // Events of these types are never queued: the empty event, and type 16.
    static constexpr int32_t kEmptyEventType = InputEvent::kInitialType;
    static constexpr int32_t kUnqueuedEventType = 16;

    GUIEventManager();

    // Appends a copy of the event unless its type is never queued.
    void QueueEvent(const InputEvent& event);
    // False, with the record untouched, when the queue is empty; otherwise moves the oldest event into it.
    bool PopEvent(InputEvent& event);
    size_t GetCount() const { return m_Events.size(); }
    // 0 is the oldest; the index must be below the count.
    InputEvent& GetEventAt(size_t index) { return m_Events[index]; }
    const InputEvent& GetEventAt(size_t index) const { return m_Events[index]; }
    // Later events move up by one; an index not below the count removes nothing.
    void RemoveEventAt(size_t index);
    void Clear();

private:
    BlockDeque<InputEvent, kEventsPerBlock> m_Events;
};

// The queue made by the player's start (StartPlayer, label Input); destroyed by its stop.
GUIEventManager& GetGUIEventManager();
void CreateGUIEventManager(void* userData);
void DestroyGUIEventManager(void* userData);
