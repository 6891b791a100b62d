#pragma once
#include "shared/rtfreader.h"

#include <QTextEdit>

class QPrinter;

// The rich-text box both programs show their pages and articles in: it reads
// RTF files (Windows-style paths), reports its selection, prints, and is placed
// and wrapped in twips.
namespace richtext {

class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // The file-name property: setting it reads the file as RTF and shows it in
    // place of the old text. Returns false (and leaves the box empty) when the
    // file is missing, unreadable or not RTF.
    bool setFileName(const QString &windowsPath);
    QString fileName() const { return fileName_; }
    // The same read, called with a path.
    bool LoadFile(const QString &windowsPath);
    // Why the last load failed (None after a successful one), and what it repaired.
    RtfError lastError() const { return lastError_; }
    RtfWarnings lastWarnings() const { return lastWarnings_; }

    // Number of selected characters, 0 for none.
    int SelLength() const;
    // Prints the selection, or the whole text when nothing is selected.
    void SelPrint(QPrinter *printer);

    // Place and size in twips, inside the parent. A negative width or height
    // is refused (false) and the box stays where it was.
    bool Move(double left, double top, double width, double height);
    double WidthTwips() const;
    double HeightTwips() const;
    // Lines wrap at this distance (twips) from the box's left edge; 0 wraps at
    // the box's own width. A negative value is refused (false) and the previous
    // margin stays.
    bool setRightMargin(double twips);
    double rightMargin() const { return rightMargin_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

signals:
    // The text changed (by a load or by the user).
    void Change();

private:
    bool load(const QString &windowsPath);
    void showDocument(QTextDocument *document);
    void applyRightMargin();
    void forwardTextChanged();

    QString fileName_;
    double rightMargin_ = 0;
    RtfError lastError_ = RtfError::None;
    RtfWarnings lastWarnings_ = 0;
    bool loading_ = false;
};

} // namespace richtext
