/*
 * Builds the packing list of one shipping date as a single parameterised query, then reads it into
 * groups or prints it. packingQuery appends q.params in exactly the order that the '?' marks
 * appear in the final SQL text: five carrier names, the five cool-kind values, a
 * software-and-carrier pair per CSV format, the default carrier and the date. The SQL and the
 * parameter list must therefore change together. readPackingList relies on the query's sort by
 * cool order, carrier number and line key to cut the rows into Groups. setUpPackingList hands the
 * same SQL and parameters to the list printer.
 */
#include "packing_list.h"

#include "gift_short.h"

#include "common/common_routines.h"
#include "documents/carrier_csv_format.h"
#include "documents/carrier_layouts.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/company_settings.h"
#include "store/gift_columns.h"

namespace minori::packing {

namespace {

// The carriers of the label screen, by number.
const char16_t *const kCarrierNames[] = {u"宅急便", u"佐川急便", u"ペリカン便", u"ゆうパック", u"ヤマト便"};
// This must equal the number of names in kCarrierNames, because every range check below uses it.
constexpr int kCarrierCount = 5;

QString d(const char16_t *text) { return QString::fromUtf16(text); }

} // namespace

int defaultCarrierOf(store::Database &db)
{
    const int c = store::defaultCarrier(db);
    // A stored setting outside 0..4, such as -1 or 7, falls back to Takkyubin.
    return c >= 0 && c < kCarrierCount ? c : Takkyubin;
}

QString carrierName(int carrier)
{
    return carrier >= 0 && carrier < kCarrierCount ? QString::fromUtf16(kCarrierNames[carrier]) : QString();
}

int coolOrder(const QString &coolKind)
{
    if (coolKind == u"冷蔵")
        return 1;
    if (coolKind == u"冷凍")
        return 2;
    // This uses the same order as the SQL クール順 CASE below, which ranks 冷蔵 as 1, 冷凍 as 2 and
    // anything else as 0.
    return 0;
}

Query packingQuery(store::Database &db, const QDate &shippingDate)
{
    namespace line = store::col::line;
    namespace noshi = store::col::mnoshi;
    Query q;
    // The carrier's name by its number.
    QString names;
    // This builds " WHEN 0 THEN ? … WHEN 4 THEN ?", used by the outer SELECT's CASE g.運送会社No. That
    // CASE comes first in the text, so its five names are the first parameters.
    for (int c = 0; c < kCarrierCount; ++c) {
        names += QStringLiteral(" WHEN %1 THEN ?").arg(c);
        q.params << carrierName(c);
    }
    // The cool kinds as the groups show them.
    const QString cool = line::coolKind.name();
    // In text order: 冷蔵 and 冷凍 for クール順, then 冷蔵 and 冷凍 for the IN list, then 常温 for ELSE. A cool
    // kind that is neither 冷蔵 nor 冷凍 is therefore listed as 常温.
    q.params << d(u"冷蔵") << d(u"冷凍") << d(u"冷蔵") << d(u"冷凍") << d(u"常温");
    // A line whose tracking number came from a label software goes with that software's carrier.
    QString carriers;
    // With no CSV formats the CASE becomes "CASE l.発行ソフト ELSE ? END", and every line takes the
    // default carrier.
    for (const handoff::CarrierCsvFormat *f : handoff::csvFormats()) {
        carriers += QStringLiteral(" WHEN ? THEN ?");
        q.params << f->software << f->carrier;
    }
    // The first parameter is the CASE's ELSE carrier and the second is the date compared with
    // 発送予定日, the last two '?' in the text.
    q.params << defaultCarrierOf(db) << DateTextDashed(shippingDate);
    // Subquery l attaches to each line the 運送会社 of its latest dokurino row by 取込日. g computes the
    // cool and carrier keys, and the outer query names the carrier and sorts. %10 needs a second
    // arg() call, because the first call already fills %1–%9.
    q.sql = QStringLiteral(
                "SELECT g.*, CASE g.運送会社No%1 ELSE '' END AS 運送会社 FROM ("
                "SELECT CASE WHEN l.%2=? THEN 1 WHEN l.%2=? THEN 2 ELSE 0 END AS クール順, "
                "CASE WHEN l.%2 IN (?, ?) THEN l.%2 ELSE ? END AS クール, "
                "CASE l.発行ソフト%3 ELSE ? END AS 運送会社No, "
                "l.伝行No, l.伝票No, l.行No, l.発送先名, l.品番, l.品名, l.数量, l.%4, COALESCE(n.%5, l.%4) AS のし, l.%6, l.%7, "
                "replace(substr(l.%8, 1, 10), '-', '/') AS 希望日, l.%8, l.%9 "
                "FROM (SELECT djumei.*, (SELECT 運送会社 FROM dokurino WHERE dokurino.伝行No=djumei.伝行No "
                "ORDER BY 取込日 DESC LIMIT 1) AS 発行ソフト FROM djumei WHERE djumei.発送予定日=?) AS l "
                "%10) AS g "
                "ORDER BY g.クール順, g.運送会社No, g.伝行No")
                .arg(names, cool, carriers, line::noshiKind.name(), noshi::name.name(), line::noshiName.name(),
                     line::wrapping.name(), line::deliveryDate.name(), line::timeSlot.name())
                .arg(giftshort::noshiJoin(QStringLiteral("l"), QStringLiteral("n")));
    return q;
}

QList<Group> readPackingList(store::Database &db, const QDate &shippingDate)
{
    const Query q = packingQuery(db, shippingDate);
    store::Statement st = db.prepare(q.sql);
    st.bindAll(q.params);
    QHash<QString, int> at;
    for (int i = 0; i < st.columnCount(); ++i)
        at.insert(st.columnName(i), i);
    auto text = [&](const QString &name) { return st.value(at.value(name)).toString(); };
    QList<Group> groups;
    while (st.step()) {
        const QString coolKind = text(QStringLiteral("クール"));
        const int carrier = static_cast<int>(st.int64(at.value(QStringLiteral("運送会社No"))));
        // Rows arrive sorted by cool order and then by carrier number, so comparing with the last
        // group is enough. For example, 常温/0, 常温/0 and then 冷蔵/0 make two groups.
        if (groups.isEmpty() || groups.last().coolKind != coolKind || groups.last().carrier != carrier)
            groups << Group{coolKind, carrier, text(QStringLiteral("運送会社")), {}};
        Line l;
        l.slipNo = text(QStringLiteral("伝票No"));
        l.lineNo = text(QStringLiteral("行No"));
        l.recipientName = text(QStringLiteral("発送先名"));
        l.product = text(QStringLiteral("品番"));
        l.productName = text(QStringLiteral("品名"));
        l.quantity = static_cast<int>(st.int64(at.value(QStringLiteral("数量"))));
        l.noshiKindName = text(QStringLiteral("のし"));
        l.noshiName = text(store::col::line::noshiName.name());
        l.wrapping = text(store::col::line::wrapping.name());
        // The query formats 希望日 as "yyyy/MM/dd", and a blank value leaves the date invalid.
        l.deliveryDate = QDate::fromString(text(QStringLiteral("希望日")), QStringLiteral("yyyy/MM/dd"));
        l.timeSlot = text(store::col::line::timeSlot.name());
        groups.last().lines << l;
    }
    return groups;
}

QDate nextShippingDate(store::Database &db, const QDate &from)
{
    // When no line is on or after from, MIN gives NULL, which converts to empty text and so to an
    // invalid date.
    const QDate next =
        QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(発送予定日) FROM djumei WHERE 発送予定日>=?"), {DateTextDashed(from)})
                              .toString()
                              .left(10),
                          QStringLiteral("yyyy-MM-dd"));
    return next.isValid() ? next : from;
}

QString pageHeader(const QDate &shippingDate, const QString &now, int page, int pages)
{
    return QStringLiteral("梱包リスト　発送予定日 %1       %2    %3/%4").arg(DateText(shippingDate), now).arg(page).arg(pages);
}

void setUpPackingList(TfPrintDbList &printer, store::Database &db, const QDate &shippingDate)
{
    PageHeader header = [shippingDate](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(5);
        tool._TextXY(0, 0, pageHeader(shippingDate, NowText().left(16), page, pages));
    };
    const Query q = packingQuery(db, shippingDate);
    printer._ListSetupFull(QStringLiteral("A4横"), 0, 0, header,
                           QStringLiteral("$LNO:No:4:F:0:N,クール:ｸｰﾙ:4,運送会社::10,伝票No::8,行No:行:2,発送先名::22,"
                                          "品名::22,数量::4:F,のし::6,%1::30,%2::6,希望日::10,%3:時間帯:6")
                               .arg(store::col::line::noshiName.name(), store::col::line::wrapping.name(),
                                    store::col::line::timeSlot.name()),
                           q.sql, DataFolderPath(), 35, 1, 0.5, 0.2, 0.7, 5, 0.37, 12, 0);
    // The SQL holds '?' marks, so the printer needs these values in the same order that
    // packingQuery built them.
    printer.setParams(q.params);
}

} // namespace minori::packing
