/*
 * Converts between twips and pixels at a fixed 15 twips per pixel; twips round to the nearest
 * pixel, so 22 twips give 1 pixel and 23 give 2.
 */
#include "twips.h"

#include <cmath>

namespace platform {

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QSize twipsSize(double width, double height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

QPoint twipsPoint(double left, double top)
{
    return {twipsToPixels(left), twipsToPixels(top)};
}

QRect twipsRect(double left, double top, double width, double height)
{
    return {twipsPoint(left, top), twipsSize(width, height)};
}

} // namespace platform
