#pragma once
// The message texts (通信文) the user keeps for statements and for order histories: which
// table each kind lives in, its line limit, and the check shown while a text is typed.
#include <QString>
#include <QStringList>

namespace minori {

struct MessageTextKind {
    int mode;          // 0 statements, 1 order histories
    QString title;     // the screen's title
    QString table;     // dtusinbun / dhistbun
    int maxLines;      // lines the printed box is made for
};

// The kind of a screen mode; nullptr for any other mode.
const MessageTextKind *messageTextKind(int mode);

// Widest line, in Shift-JIS bytes (43 full-width characters).
constexpr int kMessageLineBytes = 86;

// Lines of a stored text, split at CR LF (a lone CR or LF counts as a break too); a break
// after the last line opens no empty line.
QStringList messageTextLines(const QString &text);
// The text with every line break written as CR LF, as it is stored.
QString messageTextStored(const QString &text);
// The warning under the text while it is typed: too many lines, or a line too wide;
// empty when the text fits.
QString messageTextError(const QString &text, int maxLines);
// Why a text cannot be saved: too many lines (with their count and the limit), or the first
// line too wide (its number, its width and the limit); empty when the text fits.
QString messageTextRefusal(const QString &text, int maxLines);

// The lines of the text marked "○" in the table (none when no text is marked).
QStringList chosenMessageLines(const QString &table);

} // namespace minori
