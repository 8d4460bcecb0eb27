#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct TextCallback;

// The range of an entries request: the first entry and the last offset from it (the page size less one).
struct EntriesRange
{
    int32_t first;
    int32_t last;
};

// The record an entries request carries to the back end: the request kind as the leaderboard screen passes
// it (0 and 1 a page of the first or second scope, 2 the player's own entry), a second integer (0 from every
// caller) and the boxed range.
struct EntriesRequest
{
    int32_t kind;
    int32_t second;
    ScriptingObject* range;
};

// The page of leaderboard entries a leaderboard screen shows: its first entry (1 or more) and the page size
// 10; it starts the request for that page through the platform services facade.
struct LeaderboardWindow : ScriptingObject
{
    static constexpr int32_t kPageSize = 10;

    int32_t firstEntry;

    // First entry 1.
    void Construct() { firstEntry = 1; }
    void Reset() { firstEntry = 1; }
    // The first entry moved by delta (the sum taken in 64 bits) and kept within 1 and the largest int.
    void Move(int32_t delta);
    void MoveTo(int32_t first);
    // The first entry and the page size.
    void GetRange(int32_t& first, int32_t& count);
    // The request record {kind, 0, {first entry, 9}} handed to the facade's entries request for the board,
    // started on the life-cycle object; without it the null-reference error once the request is made.
    void RequestPage(ScriptingString* board, int32_t kind, ScriptingMulticastDelegate* onResult,
                     TextCallback* onFailure);
};

void RegisterLeaderboardWindow(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
