#pragma once
#include <cstdint>
#include <deque>
#include <optional>

namespace Morrowcart
{
// The avatar list's part in announcing listed entries: its two state values, the entry on display and the
// entries waiting for display, with the rule that shows an entry at once or queues it. The game screens'
// avatar list derives from it, sets the instance while it lives and shows the popup.
class AvatarListView
{
public:
    // The shown entry when none is on display: a number outside the listed entries 0..16.
    static constexpr int32_t kNoEntryShown = 17;

    virtual ~AvatarListView() = default;

    // The list of the scene; none when the scene has none.
    static AvatarListView* GetInstance() { return s_Instance; }
    static void SetInstance(AvatarListView* list) { s_Instance = list; }

    // The state values are 28 and 6, no entry is on display and none waits.
    bool IsDateMatch() const;
    // Shows the entry at once when the date matches and the progress tracker is idle (the null-reference
    // error without a tracker, after its getter's log line); otherwise queues it, unless it is the entry on
    // display.
    void ShowListedEntry(int32_t entry);

    int32_t StateA = 0;
    int32_t StateB = 0;
    int32_t ShownEntryId = kNoEntryShown;
    // Created when the first entry waits.
    std::optional<std::deque<int32_t>> PendingEntryIds;

protected:
    // Shows the entry's popup at once.
    virtual void ShowNow(int32_t entry) = 0;

private:
    static inline AvatarListView* s_Instance = nullptr;
};
} // namespace Morrowcart
