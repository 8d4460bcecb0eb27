#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The fields of a saved run's two texts as the saved-run record reads them: each field ended by the run
// text's token separator (text after the last one is ignored), typed by its position.
namespace Morrowcart
{
enum class RecordFieldKind : uint8_t
{
    kIgnored,
    kInt,
    kBool,
    kFloat,
    kText,
};

using RecordFieldValue = std::variant<int32_t, bool, float, std::string>;
using RecordFieldKinds = RecordFieldKind (*)(size_t position);

// The kind of each position of the run text and of its companion text (the slot's schedule text).
RecordFieldKind RunTextFieldKind(size_t position);
RecordFieldKind CompanionFieldKind(size_t position);

// Hands every field that is not ignored to store with its position, in order. Numbers and flags may have
// white space around them; a text field is unescaped as the run text escapes it. Reading stops at the first
// field that does not read as its kind: its position is the result, none when every field read.
std::optional<size_t> ReadRecordFields(std::string_view text, RecordFieldKinds kinds,
                                       const std::function<void(size_t, RecordFieldValue&&)>& store);
} // namespace Morrowcart
