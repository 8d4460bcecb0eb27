#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <string_view>

namespace Morrowcart
{
struct ValueRecord;

// The value record factories that name an outcome's record without parameters (two forms for kinds 7, 9
// and 11).
enum class OutcomeFactory
{
    kKind2,
    kKind3,
    kKind7First,
    kKind7Second,
    kKind9First,
    kKind9Second,
    kKind10,
    kKind11First,
    kKind11Second,
    kKind14,
    kKind19,
    kKind20,
};

// What choosing an outcome by name needs of the game flow: the value record's general factory (its
// arguments in the order kind, IntC, IntA, IntB, Variant, text, FloatF, FloatA, FloatB, FloatC, FloatD,
// FloatE), its kind factories and the scene controller's simple level load. The game flow derives from it and
// sets the instance; without one an outcome cannot be made.
class OutcomeServicesView
{
public:
    virtual ~OutcomeServicesView() = default;

    static OutcomeServicesView* GetInstance() { return s_Instance; }
    static void SetInstance(OutcomeServicesView* services) { s_Instance = services; }

    virtual ValueRecord* Make(int32_t kind, int32_t intC, int32_t intA, int32_t intB, int32_t variant,
                              ScriptingString* text, float floatF, float floatA, float floatB, float floatC,
                              float floatD, float floatE) = 0;
    virtual ValueRecord* MakeByFactory(OutcomeFactory factory) = 0;
    virtual void LoadLevelSimple(std::string_view level) = 0;

private:
    static inline OutcomeServicesView* s_Instance = nullptr;
};
} // namespace Morrowcart
