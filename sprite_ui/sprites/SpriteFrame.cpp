/*
 * Converts a sprite frame between its value form and its object form, and exposes both to the
 * script runtime. Copies run through two functions: ToStruct gathers the four fields into a
 * record, and CopyInfo writes a record into an object. The constructors use the same route.
 */
#include "sprite_ui/sprites/SpriteFrame.h"

#include "Platform/script_runtime/Registration.h"

namespace SpriteUI
{
void SpriteFrameInfo::SetDefault()
{
    uvs = {1.0f, 1.0f, 1.0f, 1.0f};
    // With a size of 100 by 50 the scale gives 50 by 25, so the corners below lie at (-50, 25) and
    // (50, -25).
    scaleFactor = {0.5f, 0.5f};
    topLeftOffset = {-1.0f, 1.0f};
    bottomRightOffset = {1.0f, -1.0f};
}

void SpriteFrameInfo::Copy(SpriteFrameObject* frame)
{
    *this = frame->ToStruct();
}

SpriteFrameInfo SpriteFrameInfo::Default()
{
    SpriteFrameInfo frame;
    frame.SetDefault();
    return frame;
}

// CopyInfo assigns all four fields, so the record wins outright: a zero scale in it stays zero and
// does not fall back to 0.5.
void SpriteFrameObject::Construct(SpriteFrameInfo frame)
{
    CopyInfo(SpriteFrameInfo::Default());
    CopyInfo(frame);
}

void SpriteFrameObject::CopyInfo(SpriteFrameInfo frame)
{
    uvs = frame.uvs;
    scaleFactor = frame.scaleFactor;
    topLeftOffset = frame.topLeftOffset;
    bottomRightOffset = frame.bottomRightOffset;
}

void SpriteFrameObject::CopyObject(SpriteFrameObject* frame)
{
    CopyInfo(frame->ToStruct());
}

SpriteFrameInfo SpriteFrameObject::ToStruct() const
{
    // The braces fill the record in declaration order; three members share one type, so reordering
    // them would swap values without a compile error.
    return {uvs, scaleFactor, topLeftOffset, bottomRightOffset};
}

void RegisterSpriteFrames(script_runtime::ImageBuilder& image)
{
    image.ValueType<SpriteFrameInfo>("", "SpriteFrameInfo")
        .Field<&SpriteFrameInfo::uvs>("uvs")
        .Field<&SpriteFrameInfo::scaleFactor>("scaleFactor")
        .Field<&SpriteFrameInfo::topLeftOffset>("topLeftOffset")
        .Field<&SpriteFrameInfo::bottomRightOffset>("bottomRightOffset")
        .Method<&SpriteFrameInfo::SetDefault>("SetDefault")
        .Method<&SpriteFrameInfo::Copy>("Copy");
    // Both copy methods are exposed as Copy and differ by parameter type.
    image
        .Class<SpriteFrameObject, ScriptingObject>("", "SpriteFrameObject",
                                                   kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&SpriteFrameObject::uvs>("uvs")
        .Field<&SpriteFrameObject::scaleFactor>("scaleFactor")
        .Field<&SpriteFrameObject::topLeftOffset>("topLeftOffset")
        .Field<&SpriteFrameObject::bottomRightOffset>("bottomRightOffset")
        .Constructor<&SpriteFrameObject::ConstructDefault>()
        .Constructor<&SpriteFrameObject::ConstructCopy>()
        .Constructor<&SpriteFrameObject::Construct>()
        .Method<&SpriteFrameObject::CopyInfo>("Copy")
        .Method<&SpriteFrameObject::CopyObject>("Copy")
        .Method<&SpriteFrameObject::ToStruct>("ToStruct");
}
} // namespace SpriteUI
