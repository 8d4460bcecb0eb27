/*
 * Checks the orientation arithmetic: how a rotation turns one orientation into another, and how
 * orientations and masks convert between the engine and iOS. Orientations are the numbers 1 to 4,
 * and the two transform functions are tested against each other as inverses.
 */
#include "Classes/Orientation.h"
#include "Classes/ShellAssertion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>

TEST(Orientation, RotationsMapEachOrientationAndOthersAreKeptWithALine)
{
    constexpr double kPi = std::numbers::pi;
    struct Case
    {
        double angle;
        int32_t results[4];
    };
    // Entry orientation - 1 holds the result. A quarter turn of kPi / 2 takes 1 to 3, 3 to 2, 2 to
    // 4 and 4 back to 1; both half turns agree.
    for (const Case c : {Case{0.0, {1, 2, 3, 4}}, Case{kPi / 2.0, {3, 4, 2, 1}},
                         Case{-kPi / 2.0, {4, 3, 1, 2}}, Case{kPi, {2, 1, 4, 3}}, Case{-kPi, {2, 1, 4, 3}}})
        for (int32_t orientation = 1; orientation <= 4; ++orientation)
            EXPECT_EQ(OrientationAfterTransform(orientation, CGAffineTransformMakeRotation(c.angle)),
                      c.results[orientation - 1])
                << c.angle << " " << orientation;

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(OrientationAfterTransform(0, CGAffineTransformMakeRotation(kPi / 2.0)), 0);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "rotation unhandled: 90\n");

    // An eighth of a turn leads to no orientation, so it throws.
    EXPECT_THROW(OrientationAfterTransform(1, CGAffineTransformMakeRotation(kPi / 4.0)), ShellException);
}

TEST(Orientation, ChangeTransformsTurnFromOneOrientationToTheOther)
{
    // All 16 pairs are tried, including from equal to to, where the transform must change nothing.
    for (int32_t from = 1; from <= 4; ++from)
        for (int32_t to = 1; to <= 4; ++to)
            EXPECT_EQ(OrientationAfterTransform(from, OrientationChangeTransform(from, to)), to)
                << from << " -> " << to;
    // 7 is outside 1 to 4 and falls back to 1.
    EXPECT_EQ(ConvertToIosScreenOrientation(7), 1);
    EXPECT_EQ(ConvertToEngineOrientation(3), 3);
    // 13 becomes 26: each of these bits moves up one place.
    EXPECT_EQ(AllowedMaskToInterfaceMask(1 | 4 | 8), 2u | 8u | 16u);
}
