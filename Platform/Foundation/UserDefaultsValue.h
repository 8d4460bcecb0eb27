#pragma once
#include <cstdint>
#include <string>
#include <variant>

// One value of the user defaults. The store keeps the type with the value: texts, booleans, integers of
// each width and signedness, and floating-point numbers are told apart when read back.
using UserDefaultsValue = std::variant<std::string, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t,
                                       uint32_t, int64_t, uint64_t, float, double>;
