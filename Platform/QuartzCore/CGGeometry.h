#pragma once

// Points, sizes and rectangles in points (floating point), as the view layers use them.
struct CGPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct CGSize
{
    double width = 0.0;
    double height = 0.0;

    bool operator==(const CGSize&) const = default;
};

struct CGRect
{
    CGPoint origin;
    CGSize size;
};
