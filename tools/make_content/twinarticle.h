#pragma once
#include <QByteArray>

// One long article written twice from the same text: as WordPad writes RTF
// (Windows-1251, see RtfWriter) and as a person writes compact HTML (UTF-8,
// one small style sheet, <b>, <i>, a class or an align attribute for each
// kind of paragraph). The two
// give the same text, paragraphs, fonts, sizes, bold, italic and colours, so
// that timing one import against the other compares like with like.
namespace content {

struct TwinArticle
{
    QByteArray rtf;
    QByteArray html;
};

// A translation in the shape of the whole-book articles (headed chapters,
// an Arabic line under each heading, numbered verses with italic remarks),
// continued until the RTF has at least minimumRtfBytes.
TwinArticle twinArticle(qint64 minimumRtfBytes, quint32 seed = 35);

} // namespace content
