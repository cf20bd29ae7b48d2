/*
 * Checks run on postal data before a dictionary is built from it. Each returns an empty string on
 * success, or else a Japanese message (with \r between lines) for the first problem found.
 * checkIssueDate vets the date text, checkEntry vets one entry field by field, and
 * missingPrefectures compares the entries' prefectures with the 47 JIS codes.
 */
#include "postal_checks.h"

#include <QRegularExpression>
#include <QSet>

namespace address {

QString checkIssueDate(const QString &text, const QDate &today)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$"));
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    // Both must hold: the exact digit layout and a real calendar date. So "2025/9/30" fails the
    // pattern and "2025/02/30" fails the date.
    if (!form.match(text).hasMatch() || !d.isValid())
        return QStringLiteral("郵便データの日付が正しくありません: \"%1\"\r日付は yyyy/mm/dd の形で指定してください（例 2025/09/30）。")
            .arg(text);
    // Today itself passes; only later dates are rejected.
    if (d.year() < 1998 || d > today)
        return QStringLiteral("郵便データの日付 %1 はありえません（1998/01/01 から今日までの日付を指定してください）。").arg(text);
    return {};
}

QString checkEntry(const PostalEntry &e, const QString &where)
{
    static const QRegularExpression code(QStringLiteral("^[0-9]{7}$"));
    // Checks run in a fixed order and only the first failure is reported; the bad value is cut to
    // 20 characters to keep the message short.
    if (!code.match(e.code).hasMatch())
        return QStringLiteral("%1: 郵便番号 \"%2\" は 7 桁の数字ではありません。").arg(where, e.code.left(20));
    if (prefectureCode(e.pref).isEmpty())
        return QStringLiteral("%1: \"%2\" は都道府県名ではありません。").arg(where, e.pref.left(20));
    struct Field {
        const QString &text;
        const char *name;
        int max;
    };
    const Field fields[] = {
        {e.city, "市区町村名", kMaxNameChars},  {e.town, "町域名", kMaxAreaChars},
        {e.prefKana, "都道府県名カナ", kMaxKanaChars}, {e.cityKana, "市区町村名カナ", kMaxKanaChars},
        {e.townKana, "町域名カナ", kMaxAreaChars},
    };
    // Lengths are QString sizes, counted in UTF-16 units rather than bytes.
    for (const Field &f : fields)
        if (f.text.size() > f.max)
            return QStringLiteral("%1: %2が長すぎます（%3 文字、郵便データでは %4 文字まで）。")
                .arg(where, QString::fromUtf8(f.name))
                .arg(f.text.size())
                .arg(f.max);
    if (e.city.isEmpty())
        return QStringLiteral("%1: 市区町村名がありません。").arg(where);
    return {};
}

QStringList missingPrefectures(const QList<PostalEntry> &entries)
{
    QSet<QString> present;
    for (const PostalEntry &e : entries)
        present.insert(prefectureCode(e.pref));
    QStringList missing;
    // Codes run "01" to "47". An entry with an unknown prefecture adds an empty code that matches
    // none of them, and an empty list gives all 47 names.
    for (int i = 1; i <= kPrefectureCount; ++i) {
        const QString code = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (!present.contains(code))
            missing << prefectureName(code);
    }
    return missing;
}

} // namespace address
