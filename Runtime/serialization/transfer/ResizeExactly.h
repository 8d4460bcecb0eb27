#pragma once
#include <cstddef>

// A container read from data gets exactly the stored count: length and capacity both equal it (elements up
// to the count kept, new ones default), so a list read smaller gives its spare storage back.
template <typename Container> void ResizeExactly(Container& data, size_t count)
{
    data.resize(count);
    if (data.capacity() != count)
        data.shrink_to_fit();
}
