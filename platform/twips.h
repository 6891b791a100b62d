#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Every layout is written in twips, as the window designs give them; this is the
// one place where the windows' twips become pixels (1440 per logical inch, 15 per
// pixel at 96 dpi). The RTF reader converts a document's twips on its own
// (shared/rtftwips.h), at the same rate.
namespace platform {

constexpr double TwipsPerPixel = 15.0;

int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
QSize twipsSize(double width, double height);
QPoint twipsPoint(double left, double top);
QRect twipsRect(double left, double top, double width, double height);

} // namespace platform
