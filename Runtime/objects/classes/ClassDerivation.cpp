/*
 * Answers whether one class derives from another with a single bit test instead of a walk up the
 * base pointers. Creation only makes an empty word array; the build needs both that array and the
 * class record map, follows every record's base chain and sets one bit per ancestor. The built
 * class count is the switch: it stays 0 until a build has finished, and queries compare against it
 * before they touch the words. A record added after a build is not seen until the matrix is built
 * again.
 */
#include "Runtime/objects/classes/ClassDerivation.h"

#include "Runtime/objects/classes/ClassRecord.h"

namespace
{
// 321 x 321 gives 103041 bits. The division below rounds up to 3221 words, because 3220 words hold
// only 103040 bits and would lose the last one, for the pair (320, 320).
constexpr uint32_t kMatrixBitCount = kDerivationClassCount * kDerivationClassCount;
constexpr uint32_t kMatrixWordCount = (kMatrixBitCount + 31) / 32;

dynamic_array<uint32_t>* g_Matrix = nullptr;
// The class count the matrix was built for; 0 while it is not built, so that every query answers false.
uint32_t g_BuiltClassCount = 0;

void SetBit(dynamic_array<uint32_t>& words, uint32_t bit)
{
    words[bit >> 5] |= 1u << (bit & 31);
}
} // namespace

void CreateDerivationMatrix()
{
    if (g_Matrix == nullptr)
        g_Matrix = OXLEN_NEW(dynamic_array<uint32_t>, kMemBaseObject, kMemBaseObject);
    g_BuiltClassCount = 0;
}

void DestroyDerivationMatrix()
{
    // Set to 0 before the words are freed, so that a later query answers false instead of reading
    // through the pointer.
    g_BuiltClassCount = 0;
    OXLEN_DELETE(g_Matrix, kMemBaseObject);
    g_Matrix = nullptr;
}

void BuildDerivationMatrix()
{
    // Queries answer false while the words are being refilled; the count is set again only as the
    // last step.
    g_BuiltClassCount = 0;
    // Emptied first, so that the resize fills every word with 0 and no bit of an earlier build
    // survives.
    g_Matrix->clear();
    g_Matrix->resize(kMatrixWordCount, 0u);
    // Without the full number of words the count stays 0, so queries keep answering false rather
    // than reading past the end.
    if (g_Matrix->size() != kMatrixWordCount)
        return;
    for (const auto& [classID, record] : *GetClassRecordMap())
    {
        if (classID < 0 || classID >= kDerivationClassCount)
            continue;
        // The walk starts at the record itself, which is why a registered class counts as derived
        // from itself. An ancestor with an ID outside the matrix gets no bit, but the walk goes on
        // to its bases.
        for (const ClassRecord* ancestor = &record; ancestor != nullptr; ancestor = ancestor->base)
        {
            if (ancestor->classID >= 0 && ancestor->classID < kDerivationClassCount)
                SetBit(*g_Matrix, static_cast<uint32_t>(classID * kDerivationClassCount + ancestor->classID));
        }
    }
    g_BuiltClassCount = kDerivationClassCount;
}

bool IsDerivedFrom(int32_t derivedClassID, int32_t baseClassID)
{
    // The unsigned conversion turns a negative ID into a huge number (-1 becomes 4294967295), so
    // the one upper-bound test below rejects negative IDs too.
    uint32_t derived = static_cast<uint32_t>(derivedClassID);
    uint32_t base = static_cast<uint32_t>(baseClassID);
    if (derived >= g_BuiltClassCount || base >= g_BuiltClassCount)
        return false;
    // The derived class picks the row and the base the column. For Transform (4) and Component (2)
    // the bit is 4 x 321 + 2 = 1286, which is bit 6 of word 40.
    uint32_t bit = derived * kDerivationClassCount + base;
    return ((*g_Matrix)[bit >> 5] >> (bit & 31)) & 1u;
}

// The result is not cleared, so entries already in it stay in front of the new ones. Before the
// matrix is built nothing is appended, as every test answers false; a base ID without a record
// also finds nothing, since no base chain contains it.
void FindDerivedClassIDs(int32_t baseClassID, dynamic_array<int32_t>& result, bool onlyNonAbstract)
{
    const ClassRecordMap* records = GetClassRecordMap();
    if (records == nullptr)
        return;
    for (const auto& [classID, record] : *records)
    {
        if (IsDerivedFrom(classID, baseClassID) && !(onlyNonAbstract && record.isAbstract))
            result.push_back(classID);
    }
}
