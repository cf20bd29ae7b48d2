/*
 * Splits a stored message text into lines, writes its breaks as CR LF, checks it against a kind's
 * line limit and the byte width of a line, and reads the text marked ○ in a table. Every other
 * function goes through messageTextLines, so the stored form, the typed warning and the save
 * refusal all count lines the same way.
 */
#include "message_texts.h"

#include "common/text_routines.h"
#include "store/session.h"

#include <QRegularExpression>

namespace minori {

const MessageTextKind *messageTextKind(int mode)
{
    // Mode 0 is the statement text kept in dtusinbun with 9 lines; mode 1 is the order-history
    // text kept in dhistbun with 30 lines.
    static const MessageTextKind kinds[] = {
        {0, QStringLiteral("お買上明細　通信文設定"), QStringLiteral("dtusinbun"), 9},
        {1, QStringLiteral("ご注文履歴　通信文設定"), QStringLiteral("dhistbun"), 30},
    };
    // The pointer points into a static array, so it stays valid after the call returns.
    for (const MessageTextKind &k : kinds)
        if (k.mode == mode)
            return &k;
    return nullptr;
}

QStringList messageTextLines(const QString &text)
{
    // An empty text gives no lines. Splitting it would give one empty line instead.
    if (text.isEmpty())
        return {};
    // CR LF is tried before a lone CR, so "a\r\nb" gives two lines rather than an empty line
    // between them.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // Only a trailing empty part after at least one other is dropped: "a\r\n" becomes ["a"], while
    // "\r\n" alone keeps a single empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();   // a break after the last line ends it; it opens no new one
    return lines;
}

QString messageTextStored(const QString &text) { return messageTextLines(text).join(QStringLiteral("\r\n")); }

QString messageTextError(const QString &text, int maxLines)
{
    const QStringList lines = messageTextLines(text);
    if (lines.size() > maxLines)
        return QStringLiteral("エラー！%1行以内以内にしてください。").arg(maxLines);
    // The full-width count shown is half the byte limit: 86 bytes gives 43 characters.
    for (const QString &line : lines)
        if (ByteLength(line) > kMessageLineBytes)
            return QStringLiteral("エラー！一行の文字数は全角%1文字以内にしてください。").arg(kMessageLineBytes / 2);
    return QString();
}

QString messageTextRefusal(const QString &text, int maxLines)
{
    const QStringList lines = messageTextLines(text);
    if (lines.size() > maxLines)
        return QStringLiteral("通信文が%1行あります。\r%2行以内にしてください。").arg(lines.size()).arg(maxLines);
    // Lines are numbered from 1 in the message, and only the first line that is too wide is named.
    for (int i = 0; i < lines.size(); ++i) {
        const int bytes = ByteLength(lines.at(i));
        if (bytes > kMessageLineBytes)
            return QStringLiteral("%1行目が%2バイトあります。\r一行は%3バイト（全角%4文字）以内にしてください。")
                .arg(i + 1)
                .arg(bytes)
                .arg(kMessageLineBytes)
                .arg(kMessageLineBytes / 2);
    }
    return QString();
}

QStringList chosenMessageLines(const QString &table)
{
    // The table name is spliced into the query as it stands. Of several marked texts, the one with
    // the lowest 文番号 wins. With none marked, the empty result splits into no lines.
    store::Database &db = store::Session::data();
    const QVariant text =
        db.scalar(QStringLiteral("SELECT 文 FROM %1 WHERE 選択='○' ORDER BY 文番号 LIMIT 1").arg(table));
    return messageTextLines(text.toString());
}

} // namespace minori
