#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// Picture files in the exact forms the programs expect: Windows bitmaps of a
// fixed colour depth, PNG for icons and pointers.
namespace content {

// The sixteen colours of the classic Windows palette (light grey C0C0C0 among them).
QList<QRgb> windowsPalette16();

// The picture with each pixel replaced by the nearest colour of palette,
// without dithering; the result's colour table is palette itself.
QImage toPalette(const QImage &picture, const QList<QRgb> &palette);

// An 8-bit picture with a 256-entry colour table: the picture's own colours
// when there are at most 256 of them, otherwise its colours at lowered
// precision (flat grounds and antialiased lettering stay close to the original).
QImage toIndexed256(const QImage &picture);

// A Windows bitmap file of the given bits per pixel (1, 4, 8 or 24). For 4 the
// picture must hold at most 16 colours; for 1 it is cut at mid grey into black
// and white. Returns an empty array when the picture cannot take that form.
QByteArray bmpFile(const QImage &picture, int bits);

// A PNG file; indexed pictures stay indexed (with a transparent entry if they have one).
QByteArray pngFile(const QImage &picture);

// Bits per pixel recorded in a Windows bitmap file's header, 0 if it is none.
int bmpBitsPerPixel(const QByteArray &file);

} // namespace content
