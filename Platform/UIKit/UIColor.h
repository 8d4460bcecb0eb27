/*
 * Holds a colour as four doubles, with two constant presets and an exact comparison that allows no
 * tolerance.
 */
#pragma once

// A colour with components from 0 to 1.
struct UIColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;

    static constexpr UIColor White() { return {1.0, 1.0, 1.0, 1.0}; }
    static constexpr UIColor Clear() { return {0.0, 0.0, 0.0, 0.0}; }
    bool operator==(const UIColor&) const = default;
};
