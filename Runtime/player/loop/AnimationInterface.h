#pragma once
#include <cstdint>

class Object;

// A custom animation binding: how the animation module reads and writes one animatable property of a class
// that its generic bindings do not reach. The animation module calls it while it binds and samples clips.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(Object& bound) const = 0;
    virtual void SetFloatValue(Object& bound, float value) const = 0;
    // Object-reference curves: the referenced object's instance ID.
    virtual void SetPPtrValue(Object& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(Object& bound) const = 0;
    // Whether the binding drives the curve's property path; when it does, the binding's attribute.
    virtual bool GenerateBinding(const char* attributePath, bool isObjectReferenceCurve,
                                 uint32_t& attribute) const = 0;
    // The class of the objects an object-reference curve of the binding may hold.
    virtual int32_t GetPPtrClassID() const = 0;
};

// The animation module as the classes with custom bindings reach it (GetVantorAnimation, ModuleInterfaces.h;
// null while the module is absent, and then nothing is registered).
class IAnimation
{
public:
    virtual ~IAnimation() = default;
    // Properties of objects of the class are bound through the binding type, driven by the binding (one a
    // type); the registering class keeps the binding and frees it at its clean-up.
    virtual void RegisterBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) = 0;
};
