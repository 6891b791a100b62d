#pragma once
#include <QImage>
#include <QRect>
#include <QString>

// The help window's picture (bitmap 233): the lower right part of the
// Arabic-reading lesson player, rendered from the real player.
namespace helppicture {

constexpr int PictureWidth = 385;  // pixels
constexpr int PictureHeight = 124; // pixels

// Where the picture is cut from the player's client area, in twips: its lower
// right corner (client area 11880 x 6750, picture 5775 x 1860), so that the Stop
// and Close buttons stand at its left, the page list's caption and the page list
// at its right and the auto-play box below them.
constexpr double CutLeft = 6105;
constexpr double CutTop = 4890;

// The cut in the player's client-area pixels.
QRect cutRect();

// Loads and shows the main window and frmArab (first page, auto-play unticked)
// and cuts the picture out of the rendered player. Whatever the player holds is
// rendered; a part of the cut outside the player stays in the window colour.
QImage render();

// Writes the picture as a 24-bit BMP file; false when the file cannot be written.
bool writeBmp24(const QImage &picture, const QString &fileName);

} // namespace helppicture
