#pragma once
#include <cmath>

// RTF gives indents, spacing, cell edges and picture goal sizes in twips (1440
// per inch). The reader lays a document out at 96 logical dots per inch, 15 twips
// per pixel: this is its one conversion. It agrees with the windows' own (the
// platform layer's), but the reader needs nothing of that layer.
namespace richtext {

inline constexpr double RtfTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / RtfTwipsPerPixel));
}

} // namespace richtext

namespace richtext {

// Twips values beyond this (22 inches) are layout nonsense: they are clamped.
inline constexpr int RtfMaxTwips = 31680;

} // namespace richtext
