/*
 * Keeps the position of a leaderboard page and turns it into an entries request for the platform
 * services. Move and MoveTo change the position through one clamp, and RequestPage reads it
 * without advancing it, so a caller moves first and then requests. The request travels as a boxed
 * range inside a boxed record, and its coroutine runs on the life-cycle object.
 */
#include "game/services/LeaderboardWindow.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/services/PlatformServices.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"

#include <algorithm>
#include <limits>

namespace Morrowcart
{
namespace
{
int32_t ClampedEntry(int64_t entry)
{
    return static_cast<int32_t>(std::clamp<int64_t>(entry, 1, std::numeric_limits<int32_t>::max()));
}
} // namespace

void LeaderboardWindow::Move(int32_t delta)
{
    // Widening before the addition prevents signed overflow: 1 moved by -10 gives -9 and is
    // clamped to 1, while the largest int moved by 10 stays where it is.
    firstEntry = ClampedEntry(static_cast<int64_t>(firstEntry) + delta);
}

void LeaderboardWindow::MoveTo(int32_t first)
{
    firstEntry = ClampedEntry(first);
}

void LeaderboardWindow::GetRange(int32_t& first, int32_t& count)
{
    first = firstEntry;
    count = kPageSize;
}

void LeaderboardWindow::RequestPage(ScriptingString* board, int32_t kind,
                                    ScriptingMulticastDelegate* onResult, TextCallback* onFailure)
{
    // The second value is an offset, not an entry number: from first entry 11, {11, 9} covers
    // entries 11 to 20.
    const EntriesRange range{firstEntry, kPageSize - 1};
    const EntriesRequest request{kind, 0, script_runtime::BoxValue(range)};
    script_runtime::ScriptIterator routine =
        PlatformServices::RequestEntries(board, script_runtime::BoxValue(request), onResult, onFailure);
    // The window is a plain script object, not a behaviour, so the coroutine needs the life-cycle
    // object to run on.
    Required(AppLifecycle::get_Instance())->StartCoroutine(OxlenEngine::EnumeratorOf(routine));
}

void RegisterLeaderboardWindow(script_runtime::ImageBuilder& image)
{
    image.ValueType<EntriesRange>("", "EntriesRange")
        .Field<&EntriesRange::first>("first")
        .Field<&EntriesRange::last>("last");
    image.ValueType<EntriesRequest>("", "EntriesRequest")
        .Field<&EntriesRequest::kind>("kind")
        .Field<&EntriesRequest::second>("second")
        .Field<&EntriesRequest::range>("range");
    using Window = LeaderboardWindow;
    // SetStart and Load are second script names for MoveTo and RequestPage, so a change to either
    // method affects both of its names.
    image.Class<Window, ScriptingObject>("", "LeaderboardWindow")
        .Field<&Window::firstEntry>("firstEntry")
        .Constructor<&Window::Construct>()
        .Method<&Window::Reset>("Reset")
        .Method<&Window::Move>("Move")
        .Method<&Window::MoveTo>("MoveTo")
        .Method<&Window::MoveTo>("SetStart")
        .Method<&Window::GetRange>("GetRange")
        .Method<&Window::RequestPage>("RequestPage")
        .Method<&Window::RequestPage>("Load");
}
} // namespace Morrowcart
