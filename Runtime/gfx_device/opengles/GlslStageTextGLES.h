#pragma once
#include <string>

// The texts of the stages of one GLSL program text, each trimmed of spaces, newlines and tabs.
struct GlslStageTexts
{
    std::string vertex;
    std::string fragment;
    std::string geometry;
    std::string domain;
    std::string hull;
};

// Splits a program text into its "#ifdef VERTEX", "#ifdef FRAGMENT", "#ifdef GEOMETRY", "#ifdef DOMAIN" and
// "#ifdef HULL" blocks (each taken from what the one before left). The text outside every block goes before
// the vertex and fragment texts always, and before the others only when their block holds more than two
// characters.
GlslStageTexts SplitGlslStages(const std::string& text);

// The fragment text an OpenGL ES 2.0 device compiles: when the text names a float precision anywhere, a
// default precision line (highp or mediump) goes after its leading white space and "#" lines; otherwise the
// text is unchanged.
std::string PatchFragmentPrecision(const std::string& text, bool highp);
