#pragma once
// Where the reader's main window opens when nothing usable is remembered of its
// placement: a thousand twips in from the screen's corner, 6500 twips square as
// whole pixels make it.
#include "platform/twips.h"

#include <QTest>

namespace testsupport {

// A size in twips as it comes back from a window: whole pixels.
inline float onPixelGrid(float twips)
{
    return static_cast<float>(platform::pixelsToTwips(platform::twipsToPixels(twips)));
}

} // namespace testsupport

// A macro, so that a difference is reported by QCOMPARE at the test's own line of
// failure and ends the test function there.
#define COMPARE_DEFAULT_READER_PLACEMENT(window)                                               \
    do {                                                                                       \
        QCOMPARE((window).Left(), 1000.0f);                                                    \
        QCOMPARE((window).Top(), 1000.0f);                                                     \
        QCOMPARE((window).Width(), testsupport::onPixelGrid(6500));                            \
        QCOMPARE((window).Height(), testsupport::onPixelGrid(6500));                           \
    } while (false)
