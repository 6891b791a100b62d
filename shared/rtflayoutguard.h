#pragma once

class QTextDocument;

// Keeps a document within what the text layout can lay out.
namespace richtext {

// An upper bound of a document's laid-out height at wrap widths of
// wrapWidth pixels or more, and how many of its paragraphs had to be shaped
// to find it (those whose characters' advances alone could not tell).
struct LayoutBound
{
    double height = 0;
    int shapedBlocks = 0;
};
LayoutBound layoutHeightBound(QTextDocument *document, double wrapWidth);

// Cuts the end of a document whose laid-out height at wrap widths of
// wrapWidth pixels or more could pass maxHeight pixels. Returns true when
// something was cut; bound, when given, receives the bound of what is left.
// Work grows linearly with the document.
bool limitLayoutHeight(QTextDocument *document, double wrapWidth, double maxHeight, LayoutBound *bound = nullptr);

// Ends the document with a paragraph that says its end was left out.
void appendTruncationNote(QTextDocument *document);

} // namespace richtext
