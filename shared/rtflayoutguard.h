#pragma once

class QTextDocument;

// Keeps a document within what the text layout can lay out.
namespace richtext {

// Cuts the end of a document whose laid-out height at wrap widths of
// wrapWidth pixels or more could pass maxHeight pixels. Returns true when
// something was cut. Work grows linearly with the document.
bool limitLayoutHeight(QTextDocument *document, double wrapWidth, double maxHeight);

// Ends the document with a paragraph that says its end was left out.
void appendTruncationNote(QTextDocument *document);

} // namespace richtext
