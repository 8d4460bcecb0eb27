#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace Morrowcart
{
enum ContentRowKind
{
    kSnippetRow,
    kRecordRow,
};

// A row of the event content. A snippet row's text is its condition (empty for none); a record row has its
// key, body text and the number of its choices, which follow the previous records' choices in the choice
// table. A text holds the stage-word slot mark where the stage word goes.
struct ContentRow
{
    ContentRowKind kind;
    std::string_view key;
    std::string_view text;
    int32_t choiceCount;
};

struct ContentChoice
{
    std::string_view caption;
    std::string_view outcome;
};

// The event content in table order (data/EventRows.inc) and its choices (data/EventChoices.inc).
std::span<const ContentRow> EventContentRows();
std::span<const ContentChoice> EventContentChoices();
} // namespace Morrowcart
