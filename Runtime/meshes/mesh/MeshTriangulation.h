#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

// The triangle lists of strips and quads, appended to any array of indices with push_back.

template <typename Output> void AppendTriangle(Output& output, uint32_t a, uint32_t b, uint32_t c)
{
    using Index = std::remove_cvref_t<decltype(output[0])>;
    output.push_back(static_cast<Index>(a));
    output.push_back(static_cast<Index>(b));
    output.push_back(static_cast<Index>(c));
}

// Triangles (s[j], s[j+1], s[j+2]) for j from 0 to n - 3, the first two swapped for odd j so that every
// triangle keeps the strip's winding; triangles with two equal indices are skipped.
template <typename Output> void AppendStripTriangles(const uint16_t* strip, uint32_t count, Output& output)
{
    for (uint32_t j = 0; j + 2 < count; ++j)
    {
        uint32_t a = strip[j];
        uint32_t b = strip[j + 1];
        const uint32_t c = strip[j + 2];
        if ((j & 1) != 0)
            std::swap(a, b);
        if (a == b || b == c || a == c)
            continue;
        AppendTriangle(output, a, b, c);
    }
}

// Each group (a, b, c, d) as (a, b, c) and (a, c, d); a last group of fewer than four indices is ignored.
template <typename Output> void AppendQuadTriangles(const uint16_t* quads, uint32_t count, Output& output)
{
    for (uint32_t q = 0; q + 4 <= count; q += 4)
    {
        const uint16_t* quad = quads + q;
        AppendTriangle(output, quad[0], quad[1], quad[2]);
        AppendTriangle(output, quad[0], quad[2], quad[3]);
    }
}
