// minori-manual-pdf MANUAL_FOLDER OUT.pdf: the user manual as one PDF, from the Markdown
// chapters of the folder (in file-name order) and the pictures they show, through Qt's own
// Markdown reader and PDF writer. Each chapter starts a new page; a picture wider than the
// page is shown at the page's width. A picture that cannot be read stops the run.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "minori-manual-pdf: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: minori-manual-pdf MANUAL_FOLDER OUT.pdf"));
    const QDir folder(args.at(1));
    const QStringList chapters = folder.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    if (chapters.isEmpty())
        return fail(QStringLiteral("no chapters in %1").arg(folder.absolutePath()));
    QString markdown;
    for (const QString &name : chapters) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(f.fileName()));
        markdown += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
    }

    const QString out = args.at(2);
    const QString part = out + QStringLiteral(".part");
    QFile::remove(part);
    auto writerOwner = std::make_unique<QPdfWriter>(part);
    QPdfWriter &writer = *writerOwner;
    writer.setTitle(QStringLiteral("実り直送便 取扱説明書"));
    writer.setCreator(QStringLiteral("実り直送便"));
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
    // The width text takes: the page less the margins, and less the 2 cm that printing keeps
    // free on each side of a document without a page size of its own.
    const qreal pageWidth = writer.width() - 2 * int((2 / 2.54) * writer.logicalDpiY()) - 4;

    QTextDocument doc;
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setBaseUrl(QUrl::fromLocalFile(folder.absolutePath() + u'/'));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);

    // Pictures at most as wide as the page; every one must be there.
    QTextCursor cursor(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = frag.charFormat().toImageFormat();
            const QString file = folder.filePath(image.name());
            const QImage picture(file);
            if (picture.isNull())
                return fail(QStringLiteral("cannot read the picture %1").arg(file));
            // Given to the document itself: the copy that printing lays out keeps it.
            doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            const qreal width = qMin<qreal>(picture.width(), pageWidth);
            image.setWidth(width);
            image.setHeight(picture.height() * width / picture.width());
            cursor.setPosition(frag.position());
            cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
        // A chapter starts on a new page.
        if (b.blockFormat().headingLevel() == 1 && b != doc.begin()) {
            QTextBlockFormat f = b.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setPosition(b.position());
            cursor.setBlockFormat(f);
        }
    }
    // Tables across the text width, ruled lightly.
    std::function<void(QTextFrame *)> widen = [&widen](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                QTextTableFormat f = table->format();
                f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                f.setCellPadding(3);
                f.setCellSpacing(0);
                f.setBorder(0.5);
                f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                table->setFormat(f);
            }
            widen(child);
        }
    };
    widen(doc.rootFrame());
    doc.print(&writer);
    writerOwner.reset();   // the file is finished here
    // Whole or not at all: the new file takes the old one's place only once it is written.
    if (QFileInfo(part).size() < 1000)
        return fail(QStringLiteral("the PDF could not be written: %1").arg(part));
    QFile::remove(out);
    if (!QFile::rename(part, out))
        return fail(QStringLiteral("cannot put the PDF in place: %1").arg(out));
    return 0;
}
