/*
 * Checks a rectangle held as corner points in space: conversion from and to a flat rectangle,
 * lengths worked out when asked for, and the two ways of applying a matrix. The tests read a
 * length before transforming, so a stale stored value would show.
 */
#include "sprite_ui/sprites/Rect3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using OxlenEngine::Matrix4x4;
using OxlenEngine::Rect;
using OxlenEngine::Vector3;
using SpriteUI::Rect3D;

// Exact comparison works because the inputs and scales used here are exactly representable floats.
void ExpectPoint(Vector3 actual, Vector3 expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

Rect3D FromRect(float x, float y, float width, float height)
{
    Rect3D rect;
    // MinMaxRect takes the far corner, so the size is added to the origin.
    rect.ConstructFromRect(Rect::MinMaxRect(x, y, x + width, y + height));
    return rect;
}

TEST(Rect3DTest, ARectangleGivesItsCornersItsLengthsAndBackItsRectangle)
{
    Rect3D rect = FromRect(0.0f, 0.0f, 4.0f, 2.0f);
    ExpectPoint(rect.get_TopLeft(), {0.0f, 2.0f, 0.0f});
    ExpectPoint(rect.get_TopRight(), {4.0f, 2.0f, 0.0f});
    ExpectPoint(rect.get_BottomLeft(), {0.0f, 0.0f, 0.0f});
    ExpectPoint(rect.get_BottomRight(), {4.0f, 0.0f, 0.0f});
    // NaN marks a length not yet worked out; get_Width must therefore be used instead of the
    // field.
    EXPECT_TRUE(std::isnan(rect.width));
    EXPECT_EQ(rect.get_Width(), 4.0f);
    EXPECT_EQ(rect.get_Height(), 2.0f);
    const Rect back = rect.GetRect();
    EXPECT_EQ(back.get_xMin(), 0.0f);
    EXPECT_EQ(back.get_yMin(), 0.0f);
    EXPECT_EQ(back.get_xMax(), 4.0f);
    EXPECT_EQ(back.get_yMax(), 2.0f);
}

TEST(Rect3DTest, TransformsClearTheLengthsAndMultiplyDerivesTheFourthCornerAgain)
{
    Rect3D rect = FromRect(0.0f, 0.0f, 4.0f, 2.0f);
    EXPECT_EQ(rect.get_Width(), 4.0f);
    rect.MultFast(Matrix4x4::Scale({2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(rect.get_Width(), 8.0f);
    EXPECT_EQ(rect.get_Height(), 4.0f);
    ExpectPoint(rect.get_BottomRight(), {8.0f, 0.0f, 0.0f});

    // A skewed fourth corner is transformed by MultFast but derived again by Multiply.
    Rect3D skewed = rect;
    skewed.bottomRight = {100.0f, 100.0f, 0.0f};
    Rect3D fast = skewed;
    fast.MultFast(Matrix4x4::get_identity());
    ExpectPoint(fast.get_BottomRight(), {100.0f, 100.0f, 0.0f});
    // The other corners span 8 × 4, so halving puts the fourth at (4, 0); transforming the skewed
    // point would have given (50, 50).
    Rect3D multiplied = Rect3D::Multiply(skewed, Matrix4x4::Scale({0.5f, 0.5f, 1.0f}));
    ExpectPoint(multiplied.get_BottomRight(), {4.0f, 0.0f, 0.0f});
    EXPECT_EQ(multiplied.get_Width(), 4.0f);
}

TEST(Rect3DTest, AZeroedRecordReadsZeroLengths)
{
    Rect3D zeroed{};
    EXPECT_EQ(zeroed.get_Width(), 0.0f);
    EXPECT_EQ(zeroed.get_Height(), 0.0f);
}
} // namespace
