/*
 * Creates, frees and loads a grid of 32-bit integers, held as two blocks: the object and its
 * values. Create and Destroy belong together, and Read swaps in a new values block.
 */
#include "Runtime/lighting/gi/IntegerGrid2D.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/gi/GIObjectReaders.h"

#include <new>

namespace
{
int32_t* AllocateValues(uint64_t count)
{
    return static_cast<int32_t*>(OXLEN_TRY_MALLOC_ALIGNED(kMemGI, count * sizeof(int32_t), 16));
}

void FreeValues(int32_t* values)
{
    if (values != nullptr)
        OXLEN_FREE(kMemGI, values);
}
} // namespace

IntegerGrid2D* IntegerGrid2D::Create(int32_t width, int32_t height)
{
    void* storage = OXLEN_TRY_MALLOC_ALIGNED(kMemGI, sizeof(IntegerGrid2D), 16);
    if (storage == nullptr)
        return nullptr;
    // The values start as null so that Destroy also works on a grid whose second allocation
    // failed.
    IntegerGrid2D* grid = new (storage) IntegerGrid2D{nullptr, width, height};
    // A size without cells, such as 0 x 5, still succeeds, with null values.
    if (width > 0 && height > 0)
    {
        grid->values = AllocateValues(uint64_t(width) * uint64_t(height));
        if (grid->values == nullptr)
        {
            Destroy(grid);
            return nullptr;
        }
    }
    return grid;
}

void IntegerGrid2D::Destroy(IntegerGrid2D* grid)
{
    if (grid == nullptr)
        return;
    FreeValues(grid->values);
    OXLEN_FREE(kMemGI, grid);
}

bool IntegerGrid2D::Read(Geo::IGeoStream& stream)
{
    int32_t storedWidth = 0;
    int32_t storedHeight = 0;
    if (stream.Read(&storedWidth, sizeof(int32_t), 1) != 1 ||
        stream.Read(&storedHeight, sizeof(int32_t), 1) != 1)
        return false;
    if (storedWidth < 0 || storedHeight < 0)
        return false;
    const uint64_t count = uint64_t(storedWidth) * uint64_t(storedHeight);
    // Rejects a corrupt size before allocating: 100000 x 100000 would ask for 40 GB. Dividing the
    // remaining bytes avoids overflow in the product.
    if (count > RemainingBytes(stream) / sizeof(int32_t))
        return false;
    int32_t* newValues = nullptr;
    if (count > 0)
    {
        newValues = AllocateValues(count);
        if (newValues == nullptr)
            return false;
    }
    // The old values go only once the new block exists, so the failures above leave the grid
    // unchanged.
    FreeValues(values);
    values = newValues;
    width = storedWidth;
    height = storedHeight;
    return count == 0 || stream.Read(values, sizeof(int32_t), count) == count;
}
