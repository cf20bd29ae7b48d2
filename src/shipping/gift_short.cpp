/*
 * Turns a line's stored gift and delivery details into the short texts of the lists, in two
 * matching forms. The C++ functions shorten one value at a time, and caseOf feeds every value the
 * gift lists offer through those same functions to build SQL CASE expressions. That way the
 * printer's queries and the texts printed line by line agree for offered values. A stored value
 * outside those lists becomes '' in SQL, while the C++ function still shortens it. gridColumns
 * computes the same five texts per grid row, reading fields by name.
 */
#include "gift_short.h"

#include "common/gift_details.h"
#include "store/gift_columns.h"
#include "store/dataset.h"
#include "store/schema.h"
#include "store/sjis.h"

#include <QHash>

#include <QStringList>
#include <memory>

namespace minori::giftshort {

QString wrapping(const QString &stored)
{
    if (stored == u"包装")
        return QStringLiteral("包");
    if (stored == u"化粧箱")
        return QStringLiteral("箱");
    return sjis::leftBytes(stored, 2);   // a text of an older edition, as far as the column holds
}

// "MM/dd" gives month and day with leading zeros, for example "03/05", and an invalid or null date
// gives empty text.
QString deliveryDate(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd")) : QString(); }

QString timeSlot(const QString &stored)
{
    if (stored == u"午前中")
        return QStringLiteral("午前");
    // The part before the first '-' is kept, so "12-14" becomes "12", and a value without '-'
    // comes back whole.
    return stored.section(u'-', 0, 0);
}

// Only kinds that gift::isCool accepts are shown, so an ordinary line's value becomes blank.
QString coolKind(const QString &stored) { return gift::isCool(stored) ? stored : QString(); }

namespace {

// "CASE column WHEN 'stored' THEN 'short' … ELSE '' END" over the values offered.
QString caseOf(const QString &column, const QStringList &values, QString (*shortForm)(const QString &))
{
    // Empty offered values are skipped, so a blank column falls through to ELSE ''.
    QString sql = QStringLiteral("CASE %1").arg(column);
    for (const QString &v : values)
        if (!v.isEmpty())
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(store::quoteText(v), store::quoteText(shortForm(v)));
    // With no values at all this gives "CASE col ELSE '' END", which still yields '' for every
    // row.
    return sql + QStringLiteral(" ELSE '' END");
}

} // namespace

QString selectList(const QString &lines, const QString &noshi)
{
    namespace line = store::col::line;
    const QString col = lines + QLatin1Char('.');
    const QString date = col + line::deliveryDate.name();
    // 希望日 takes characters 6–7 and 9–10 of the stored text, so "yyyy-mm-dd…" becomes "mm/dd" to
    // match deliveryDate. のし falls back to the line's own kind code when the join finds no master
    // row.
    return QStringLiteral("COALESCE(%1.%2, %3) AS のし, %4 AS 包, "
                          "CASE WHEN %5 IS NULL THEN '' ELSE substr(%5, 6, 2) || '/' || substr(%5, 9, 2) END AS 希望日, "
                          "%6 AS 時間, %7 AS ｸｰﾙ")
        .arg(noshi, store::col::mnoshi::name.name(), col + line::noshiKind.name(),
             caseOf(col + line::wrapping.name(), gift::wrappingValues(), &giftshort::wrapping), date,
             caseOf(col + line::timeSlot.name(), gift::timeSlotValues(), &giftshort::timeSlot),
             caseOf(col + line::coolKind.name(), gift::coolKindValues(), &giftshort::coolKind));
}

QString noshiJoin(const QString &lines, const QString &noshi)
{
    return QStringLiteral("LEFT JOIN mnoshi AS %1 ON %1.%2=%3.%4")
        .arg(noshi, store::col::mnoshi::code.name(), lines, store::col::line::noshiKind.name());
}

QList<store::DatasetModel::Column> gridColumns(store::Dataset &lines)
{
    namespace line = store::col::line;
    // The names are read once when the columns are made, so later changes to the master are not
    // seen. The shared_ptr keeps the names alive for every copy of the returned lambdas.
    auto names = std::make_shared<QHash<QString, QString>>(gift::readNoshiNames(lines.database()));
    // The lambdas hold this raw pointer, so lines must outlive the returned columns.
    store::Dataset *set = &lines;
    // A column that the dataset lacks gives empty text rather than failing.
    auto value = [set](int row, const QString &column) {
        const store::Field *f = set->findField(column);
        return f ? set->value(row, f->index()).toString() : QString();
    };
    auto column = [](const QString &caption, int width, std::function<QString(int)> compute) {
        return store::DatasetModel::Column{caption, caption, width, Qt::AlignLeft | Qt::AlignVCenter, std::move(compute)};
    };
    return {column(QStringLiteral("のし"), 6,
                   [value, names](int row) {
                       const QString code = value(row, line::noshiKind.name());
                       return names->value(code, code);
                   }),
            column(QStringLiteral("包"), 2, [value](int row) { return wrapping(value(row, line::wrapping.name())); }),
            column(QStringLiteral("希望日"), 5,
                   [value](int row) {
                       // Only the first 10 characters are parsed as "yyyy-MM-dd". Anything else
                       // gives an invalid date, which deliveryDate shows as blank.
                       return deliveryDate(
                           QDate::fromString(value(row, line::deliveryDate.name()).left(10), QStringLiteral("yyyy-MM-dd")));
                   }),
            column(QStringLiteral("時間"), 4, [value](int row) { return timeSlot(value(row, line::timeSlot.name())); }),
            column(QStringLiteral("ｸｰﾙ"), 4, [value](int row) { return coolKind(value(row, line::coolKind.name())); })};
}

// These widths match kWidths, and the 希望日 column is captioned "希望".
QString listColumns() { return QStringLiteral("のし::6,包::2,希望日:希望:5,時間::4,ｸｰﾙ::4"); }

} // namespace minori::giftshort
