#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ClassRegistration.h"

#include <new>
#include <type_traits>

// The record of a class comes from its declaration (OXLEN_CLASS, DeclareClass.h): its class ID, registered
// name, abstractness and base; a class that is not abstract has a constructor (memory label, creation mode).

// The class factory: a new, unregistered object in memory of the given label; null for abstract classes.
template <typename T> Object* ProduceClassInstance(MemoryLabel label, ObjectCreationMode mode)
{
    if constexpr (T::kIsAbstract)
        return nullptr;
    else
    {
        void* storage = OXLEN_NEW_BYTES(label, sizeof(T), alignof(T));
        if (storage == nullptr)
            return nullptr;
        return new (storage) T(label, mode);
    }
}

// The record initialiser: the base's records first when they do not exist yet, then the class's own.
// Object's record has no base (-1) and no factory; a base without a class ID of its own has no record, the
// class's record lies below the nearest base with one.
template <typename T> void InitializeClassRecord()
{
    if constexpr (std::is_same_v<T, Object>)
        GetOrCreateClassRecord(Object::kClassID, -1, Object::kClassName, sizeof(Object), nullptr, true);
    else
    {
        using Base = typename NearestClassWithID<typename T::Super>::Type;
        if (FindClassRecord(Base::kClassID) == nullptr)
            InitializeClassRecord<Base>();
        GetOrCreateClassRecord(T::kClassID, Base::kClassID, T::kClassName, static_cast<int32_t>(sizeof(T)),
                               &ProduceClassInstance<T>, T::kIsAbstract);
    }
}

// Registers the class with its record initialiser and its own start-up functions.
template <typename T>
void RegisterClassOf(ClassFunction initialize = nullptr, ClassFunction postInitialize = nullptr,
                     ClassFunction cleanup = nullptr)
{
    RegisterObjectClass(T::kClassID, &InitializeClassRecord<T>, initialize, postInitialize, cleanup);
}
