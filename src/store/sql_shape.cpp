/*
 * Recognises SELECT statements simple enough to take apart. The tokenizer walks the text once,
 * recording each word, quoted name, string and punctuation mark with its offset and parenthesis
 * depth, and blanking comments in a same-length copy. analyseSelect then accepts only a select
 * list with no aggregate call or parameter, and one top-level FROM over a single table, optionally
 * aliased, with no JOIN, grouping or set operator anywhere after it. Any other statement returns
 * without live being set. The accepted parts are cut from the blanked copy at the token offsets.
 */
#include "sql_shape.h"

#include <QList>
#include <QSet>

namespace store {
namespace {

// pos and len index the original text and its blanked copy alike, because both have the same
// length.
struct Tok {
    QString upper;    // upper-cased word or the punctuation itself
    int pos = 0;
    int len = 0;
    int depth = 0;    // parenthesis depth at the token
    bool word = false;
    bool quoted = false;
};

// Every character from 0x80 up counts, so Japanese names such as 得意先CODE read as a single word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80 || c == u'$'; }

// Also blanks the comments in `clean` (same length as s), so that pieces cut from it can be
// put into other statements: a line comment there would swallow what follows it.
QList<Tok> tokenize(const QString &s, QString &clean)
{
    clean = s;
    QList<Tok> out;
    int depth = 0;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            // The newline itself stays, so the text after the comment still begins a new line.
            while (i < n && s.at(i) != u'\n')
                clean[i++] = u' ';
            continue;
        }
        if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            // An unclosed block comment blanks everything to the end of the text.
            int e = s.indexOf(QStringLiteral("*/"), i + 2);
            const int end = e < 0 ? n : e + 2;
            while (i < end)
                clean[i++] = u' ';
            continue;
        }
        Tok t;
        t.pos = i;
        t.depth = depth;
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == close) {
                    // A doubled closing quote is an escaped one and is skipped; brackets have no
                    // such escape, so ] always closes.
                    if (close != u']' && j + 1 < n && s.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The length reaches the closing quote, or the end of the text when there is none.
            t.len = qMin(j + 1, n) - i;
            t.quoted = true;
            // String literals are not words, so they fail the word checks for table references
            // below.
            t.word = c != u'\'';     // a quoted identifier counts as a word
            // The inner text keeps its case, and the !quoted checks stop a quoted name such as
            // "FROM" from acting as a keyword.
            t.upper = s.mid(i + 1, t.len - 2);
            i += t.len;
            out << t;
            continue;
        }
        if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            t.len = j - i;
            t.word = true;
            t.upper = s.mid(i, t.len).toUpper();
            i = j;
            out << t;
            continue;
        }
        t.len = 1;
        t.upper = QString(c);
        if (c == u'(')
            ++depth;
        else if (c == u')') {
            --depth;
            // A closing parenthesis takes the depth outside it, like its opening one: in "(a)"
            // both parentheses have depth 0 and a has depth 1.
            t.depth = depth;
        }
        ++i;
        out << t;
    }
    return out;
}

} // namespace

SqlShape analyseSelect(const QString &sql)
{
    SqlShape shape;
    QString clean;
    const QList<Tok> toks = tokenize(sql, clean);
    if (toks.isEmpty() || toks.first().upper != u"SELECT")
        return shape;
    if (toks.size() > 1 && toks.at(1).upper == u"DISTINCT")
        return shape;
    static const QSet<QString> aggregates{QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MAX"),
                                          QStringLiteral("MIN"),   QStringLiteral("AVG"), QStringLiteral("TOTAL"),
                                          QStringLiteral("GROUP_CONCAT")};
    static const QSet<QString> clauseEnd{QStringLiteral("WHERE"),  QStringLiteral("GROUP"),  QStringLiteral("ORDER"),
                                         QStringLiteral("LIMIT"),  QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                         QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
                                         QStringLiteral("WINDOW")};
    static const QSet<QString> notLive{QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                       QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT")};
    int from = -1;
    // Scans the select list. An aggregate name followed by "(" rejects the statement at any depth,
    // and the first FROM at depth 0 ends the list.
    for (int i = 1; i < toks.size(); ++i) {
        const Tok &t = toks.at(i);
        if (t.word && !t.quoted && aggregates.contains(t.upper) && i + 1 < toks.size() && toks.at(i + 1).upper == u"(")
            return shape;
        if (t.upper == u"?")
            return shape;    // parameters in the select list would shift the row-id query's numbering
        if (t.depth == 0 && t.word && !t.quoted && t.upper == u"FROM") {
            from = i;
            break;
        }
    }
    if (from < 0)
        return shape;
    int end = from + 1;
    // The table reference runs up to the first top-level clause keyword, or to the end of the
    // statement.
    while (end < toks.size() && !(toks.at(end).depth == 0 && toks.at(end).word && !toks.at(end).quoted &&
                                  clauseEnd.contains(toks.at(end).upper)))
        ++end;
    // Example: in "FROM mtokui AS m WHERE", end stops at WHERE and refCount is 3. Accepted
    // references are "t", "t a" and "t AS a".
    const int refCount = end - from - 1;
    if (refCount < 1 || refCount > 3)
        return shape;
    // Commas and parentheses are not words, so comma joins and subqueries in FROM are rejected
    // here.
    for (int i = from + 1; i < end; ++i)
        if (!toks.at(i).word)
            return shape;
    if (refCount == 3 && toks.at(from + 2).upper != u"AS")
        return shape;
    if (refCount == 2 && toks.at(from + 2).upper == u"JOIN")
        return shape;
    // JOIN, grouping or a set operator at depth 0 anywhere in the rest rejects the statement;
    // inside parentheses they are allowed.
    for (int i = end; i < toks.size(); ++i) {
        const Tok &t = toks.at(i);
        if (t.depth == 0 && t.word && !t.quoted && (notLive.contains(t.upper) || t.upper == u"JOIN"))
            return shape;
    }
    const Tok &sel = toks.first();
    const Tok &fromTok = toks.at(from);
    const Tok &lastRef = toks.at(end - 1);
    // All pieces are cut from the blanked copy, so no comment comes along with them.
    shape.selectList = clean.mid(sel.pos + sel.len, fromTok.pos - sel.pos - sel.len).trimmed();
    shape.tableRef = clean.mid(toks.at(from + 1).pos, lastRef.pos + lastRef.len - toks.at(from + 1).pos);
    // A quoted table name is stored without its quotes; an unquoted one is stored as written, not
    // upper-cased.
    shape.table = toks.at(from + 1).quoted ? toks.at(from + 1).upper : clean.mid(toks.at(from + 1).pos, toks.at(from + 1).len);
    shape.rest = end < toks.size() ? clean.mid(toks.at(end).pos).trimmed() : QString();
    if (shape.rest.endsWith(u';'))
        shape.rest.chop(1);
    shape.live = true;
    return shape;
}

} // namespace store
