#pragma once
// What a PDF file written by the print tool holds, read back without a PDF library.
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace minori::test {

// Number of pages of the PDF file; -1 when the file is missing or is no PDF.
inline int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF-") || !data.trimmed().endsWith("%%EOF"))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

} // namespace minori::test
