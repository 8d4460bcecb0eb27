#pragma once

// The words of the set-up's slot name entry: its way in from the new-run panel, its buttons and the field's
// hint and typing mark.
inline constexpr const char* kSlotNamesWordLink = "Name by slots";
inline constexpr const char* kSlotNamesWordDraw = "Draw";
inline constexpr const char* kSlotNamesWordEdit = "Edit";
inline constexpr const char* kSlotNamesWordDone = "Done";
inline constexpr const char* kSlotNamesWordConfirm = "Confirm";
inline constexpr const char* kSlotNamesWordFieldHint = "Edit retypes a name";
inline constexpr const char* kSlotNamesWordTyping = "Return keeps the name";
