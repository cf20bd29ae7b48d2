/*
 * Turns the bytes of an outside text file into a QString, choosing between UTF-8 and code page
 * 932, with a Japanese message naming the failing line. ReadOutsideFile guards against open
 * errors, oversize files and read errors, then hands the bytes to DecodeOutsideText.
 * DecodeOutsideText rejects UTF-16 marks, NUL bytes and overlong lines, then tries encodings in
 * order: UTF-8 with a BOM, UTF-8 containing three-byte characters, strict code page 932, and
 * finally any other valid UTF-8. QuotedValue shortens a value for such messages.
 */
#include "outside_text.h"

#include "sjis.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace store {

namespace {

// 1-based line of a byte offset.
int lineOf(const QByteArray &bytes, qsizetype offset)
{
    return int(QByteArrayView(bytes).first(std::min(offset, bytes.size())).count('\n')) + 1;
}

// The first line longer than max bytes (without its line end), or 0.
int overlongLine(const QByteArray &bytes, int max)
{
    qsizetype start = 0;
    int line = 1;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype len = end - start;
        if (len > 0 && bytes.at(end - 1) == '\r')
            --len;
        if (len > max)
            return line;
        start = end + 1;
        ++line;
    }
    return 0;
}

// Offset of the first byte that is not valid UTF-8, or -1; *threeByte tells whether a
// character of three or more bytes (Japanese among them) was seen.
qsizetype firstInvalidUtf8(const QByteArray &b, qsizetype from, bool *threeByte)
{
    *threeByte = false;
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData());
    const qsizetype n = b.size();
    for (qsizetype i = from; i < n;) {
        const unsigned char c = p[i];
        int more = 0;
        // The lead byte sets the length: C2–DF starts two bytes, E0–EF three and F0–F4 four. C0,
        // C1, F5 and above, and stray continuation bytes are invalid at once.
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return i;
        // A sequence running past the end is invalid. Example: n 5, i 3 and more 2 gives 5 >= 5,
        // which is invalid. For ASCII, more is 0, and i >= n+1 never holds.
        if (i + more >= n + (more ? 0 : 1))
            return i;
        for (int k = 1; k <= more; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        // Overlong forms and surrogates.
        if ((c == 0xE0 && p[i + 1] < 0xA0) || (c == 0xED && p[i + 1] >= 0xA0) || (c == 0xF0 && p[i + 1] < 0x90) ||
            (c == 0xF4 && p[i + 1] >= 0x90))
            return i;
        // Set for four-byte characters as well as three-byte ones.
        if (more >= 2)
            *threeByte = true;
        i += more + 1;
    }
    return -1;
}

// The first line that is not valid code page 932 (1-based), for the message.
int firstBadCp932Line(const QByteArray &bytes)
{
    int line = 1;
    // Each LF-separated line is decoded strictly on its own, so a CR stays with its line. 1 is
    // returned when no single line fails.
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!sjis::decodeStrict(bytes.mid(start, end - start), nullptr))
            return line;
        start = end + 1;
    }
    return 1;
}

} // namespace

OutsideText DecodeOutsideText(const QByteArray &bytes, int maxLineBytes)
{
    OutsideText r;
    // UTF-16 byte-order marks are rejected before any other test. The message uses \r between its
    // lines.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        r.error = QStringLiteral("UTF-16（Unicode）のファイルは読めません\rShift-JIS（CP932）かUTF-8で保存してください");
        return r;
    }
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        r.error = QStringLiteral("文字のファイルではありません（%1行目に文字でないデータがあります）").arg(lineOf(bytes, nul));
        return r;
    }
    // The length limit counts bytes, so it is applied before any decoding.
    if (const int line = overlongLine(bytes, maxLineBytes)) {
        r.error = QStringLiteral("%1行目が長すぎます（1行は%2バイトまでです）").arg(line).arg(maxLineBytes);
        return r;
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    bool threeByte = false;
    // A BOM's three bytes are skipped by the scan. With a BOM, UTF-8 validity alone decides, with
    // no fallback to code page 932.
    const qsizetype badUtf8 = firstInvalidUtf8(bytes, bom ? 3 : 0, &threeByte);
    if (bom) {
        if (badUtf8 >= 0) {
            r.error = QStringLiteral("UTF-8のファイルとして読めません（%1行目）").arg(lineOf(bytes, badUtf8));
            return r;
        }
        r.encoding = OutsideEncoding::Utf8WithBom;
        r.text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
        r.ok = true;
        return r;
    }
    // Japanese text in code page 932 is practically never valid UTF-8 with three-byte
    // characters; valid UTF-8 of two-byte characters only may well be half-width katakana.
    if (badUtf8 < 0 && threeByte) {
        r.encoding = OutsideEncoding::Utf8;
        r.text = QString::fromUtf8(bytes);
        r.ok = true;
        return r;
    }
    // When no three-byte character was seen, a strict code page 932 decode is preferred even if
    // the bytes are also valid UTF-8.
    if (sjis::decodeStrict(bytes, &r.text)) {
        r.encoding = OutsideEncoding::CodePage932;
        r.ok = true;
        return r;
    }
    // Reached only by valid UTF-8 that the strict code page 932 decode rejects.
    if (badUtf8 < 0) {
        r.encoding = OutsideEncoding::Utf8;
        r.text = QString::fromUtf8(bytes);
        r.ok = true;
        return r;
    }
    // The failed decode may have written into r.text, so it is cleared to carry no partial text.
    r.text.clear();
    r.error = QStringLiteral("文字コードが分かりません：Shift-JIS（CP932）としてもUTF-8としても読めません（%1行目）")
                  .arg(firstBadCp932Line(bytes));
    return r;
}

OutsideText ReadOutsideFile(const QString &path, qint64 maxFileBytes, int maxLineBytes)
{
    OutsideText r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("ファイルを開けません\r%1\r%2").arg(path, f.errorString());
        return r;
    }
    if (f.size() > maxFileBytes) {
        // The file's size is rounded up to whole MB and the limit is rounded down. Example: a
        // 10485761-byte file against a 10 MB limit shows 11 MB.
        r.error = QStringLiteral("ファイルが大きすぎます（%1 MB。%2 MBまでです）\r%3")
                      .arg((f.size() + 1024 * 1024 - 1) / (1024 * 1024))
                      .arg(maxFileBytes / (1024 * 1024))
                      .arg(path);
        return r;
    }
    // One byte past the limit is read, so a file that grew after size() is caught below.
    const QByteArray bytes = f.read(maxFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("ファイルを読めません\r%1\r%2").arg(path, f.errorString());
        return r;
    }
    if (bytes.size() > maxFileBytes) {   // grew while being read
        r.error = QStringLiteral("ファイルが大きすぎます（%1 MBまでです）\r%2").arg(maxFileBytes / (1024 * 1024)).arg(path);
        return r;
    }
    return DecodeOutsideText(bytes, maxLineBytes);
}

QString QuotedValue(const QString &value)
{
    // The trimmed value is kept whole up to 40 UTF-16 units. A longer one is cut to 40 with an
    // ellipsis added, or to 39 when unit 40 is a high surrogate, so a surrogate pair is never
    // split.
    constexpr int kShown = 40;
    const QString v = value.trimmed();
    if (v.size() <= kShown)
        return v;
    int cut = kShown;
    if (v.at(cut - 1).isHighSurrogate())
        --cut;
    return v.left(cut) + QStringLiteral("…");
}

} // namespace store
