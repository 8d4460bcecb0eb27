#pragma once
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "tools/datafolder/GameScenes.h"

// The screen points over world points of the game's views: kRunViewHeight world units span the screen from
// its top to its bottom, its middle over the origin. Read once the player runs.
struct RunViewPoints
{
    RunViewPoints()
    {
        const ScreenResolution pixels = IPhoneGetCurrentResolution();
        unitsPerPixel = kRunViewHeight / static_cast<float>(pixels.height);
        const CGSize screen = UIScreen::MainScreen()->Bounds().size;
        pointsPerPixel = screen.width / static_cast<double>(pixels.width);
        centre = CGPoint{screen.width / 2.0, screen.height / 2.0};
    }

    CGPoint Over(float x, float y) const { return CGPoint{centre.x + Points(x), centre.y - Points(y)}; }
    // The points of a length in world units.
    double Points(float units) const { return units / unitsPerPixel * pointsPerPixel; }

    float unitsPerPixel = 1.0f;
    double pointsPerPixel = 1.0;
    CGPoint centre{};
};
