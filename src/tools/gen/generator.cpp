/*
 * Fills a data folder with generated products, customers, order slips and their lines, all drawn
 * from a seeded std::mt19937, so the same seed and options give the same rows. fill does
 * everything inside one transaction. It first drops the secondary indexes of mtokui, djuden and
 * djumei and raises the page cache. It then tops up empty lookup tables and the company settings,
 * and inserts products and customers numbered after what the folder already has. Last it writes
 * slips whose lines point at those customers and products, moves the MTOKUI and DJUDEN counters
 * past the new numbers, rebuilds the indexes and commits. Addresses come from the postal
 * dictionary when it can be read, else from a built-in list.
 */
#include "generator.h"
#include "store/text_literal.h"

#include "common/gift_details.h"
#include "sample_names.h"
#include "store/counters.h"
#include "store/gift_columns.h"
#include "store/order_columns.h"
#include "store/schema.h"
#include "store/sjis.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace gen {

namespace {

// Marks for yes, "○", and for not needed, "－", in columns such as 送状印刷 and 印刷.
const QString kMaru = QStringLiteral("○");
const QString kDash = QStringLiteral("－");

// Everything a slip head and its lines copy from a customer is kept here, so slips need no reads
// back from mtokui. phoneDigits is the phone number with only its digits.
struct Customer {
    QString code, name, reading, postal, addr1, addr2, addr3, phone, phoneDigits;
};

struct Product {
    QString number, name, spec;
    int price;
    bool label;
    // Empty when the sample product has no default, which is stored as NULL.
    QString coolKind, noshiKind;   // the defaults of a new line
};

// postal is the postal code, line1 the prefecture, city and town joined, and area the town area
// that gets a house number appended.
struct Address {
    QString postal, line1, area;
};

// Every value comes from one engine, so changing the order or number of draws anywhere changes all
// the data generated after that point for the same seed.
class Random {
public:
    explicit Random(quint32 seed) : engine_(seed) {}
    // For n of 1 or less it returns 0 without drawing, so the stream does not advance in that
    // case. between is inclusive at both ends.
    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T &pick(const QList<T> &list) { return list.at(below(static_cast<int>(list.size()))); }

private:
    std::mt19937 engine_;
};


// For example, "0263-12-3456" gives "0263123456", which goes into the digit-only phone columns.
QString digitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// Keeps a text within a column's byte width through sjis::leftBytes.
QString cut(const QString &text, int bytes) { return sjis::leftBytes(text, bytes); }

// Town areas from the postal dictionary, or the built-in list.
QList<Address> loadAddresses(const QString &postalPath, bool *fromPostal)
{
    QList<Address> out;
    *fromPostal = false;
    // The postal dictionary is only tried when a path was given and the file exists; an unreadable
    // one falls back in the same way as a missing one.
    if (!postalPath.isEmpty() && QFileInfo::exists(postalPath)) {
        try {
            store::Database postal(postalPath, true);
            if (postal.tableExists(QStringLiteral("mtyoiki"))) {
                // Rows whose town area is a note rather than a place are left out. ORDER BY
                // random() LIMIT 5000 caps the sample, so the choice of areas depends on SQLite's
                // random() and not on the seed.
                store::Statement st = postal.prepare(QStringLiteral(
                    "SELECT 県名, 市区名, 町村名, 町域名, 郵便番号 FROM mtyoiki "
                    "WHERE 町域名<>'以下に掲載がない場合' AND 郵便番号 IS NOT NULL "
                    // names that are not written in an address as they stand (notes, whole towns)
                    "AND instr(町域名, '（')=0 AND instr(町域名, '一円')=0 AND instr(町域名, 'の次に番地がくる場合')=0 "
                    "ORDER BY random() LIMIT 5000"));
                while (st.step())
                    out.append({st.value(4).toString(),
                                st.value(0).toString() + st.value(1).toString() + st.value(2).toString(),
                                st.value(3).toString()});
            }
        } catch (const store::SqlError &) {
            // A SQL error partway drops any rows already read, so a dictionary is used either
            // whole or not at all.
            out.clear();
        }
    }
    // fromPostal is true only when the dictionary gave at least one row.
    if (!out.isEmpty()) {
        *fromPostal = true;
        return out;
    }
    for (const SampleAddress &a : sampleAddresses())
        out.append({s(a.postal), s(a.line1), s(a.area)});
    return out;
}

// Area code "03" makes the middle group 4 digits, e.g. 03-1234-5678, and "0263" makes it 2 digits,
// e.g. 0263-45-6789, so landlines always have 10 digits. Mobiles look like 090-1234-0567.
QString phoneNumber(Random &rnd)
{
    static const char *areas[] = {"03", "06", "011", "022", "023", "045", "052", "075", "082", "092", "0263", "0238"};
    const QString area = QString::fromLatin1(areas[rnd.below(12)]);
    if (rnd.chance(30))   // mobile
        return QStringLiteral("0%1-%2-%3")
            .arg(rnd.chance(50) ? 90 : 80)
            .arg(rnd.between(1000, 9999))
            .arg(rnd.between(0, 9999), 4, 10, QChar(u'0'));
    // lo becomes 10^(firstLen-1): for "011", firstLen is 3, lo is 100 and the middle group is
    // drawn from 100 to 999.
    const int firstLen = 6 - static_cast<int>(area.size());   // 10 digits in all, the last four apart
    int lo = 1;
    for (int i = 1; i < firstLen; ++i)
        lo *= 10;
    return QStringLiteral("%1-%2-%3").arg(area).arg(rnd.between(lo, lo * 10 - 1)).arg(rnd.between(0, 9999), 4, 10, QChar(u'0'));
}

// An empty text is bound as SQL NULL, not as an empty string.
QVariant textOrNull(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The gift and delivery columns of a line, in the order giftDetails' values are bound.
QString giftColumnList()
{
    using namespace store::col::line;
    // The order must match the parameter offsets in bindGiftDetails, because the list is pasted
    // into the djumei INSERT right before those parameters.
    return QStringList{noshiKind.name(), noshiName.name(), wrapping.name(), deliveryDate.name(), timeSlot.name(),
                       coolKind.name()}
        .join(QStringLiteral(", "));
}

// Some lines are gifts: a のし of the season (or the product's), often with the sender's
// surname, some wrapped; some ask for a delivery date and time; cool goods travel cool.
minori::gift::Details giftDetails(Random &rnd, const Product &p, const Customer &sender, const QDate &slipDate)
{
    // The product's cool and のし defaults carry over as they are; a season のし is only drawn for
    // products without one.
    minori::gift::Details d;
    d.coolKind = p.coolKind;
    d.noshiKind = p.noshiKind;
    if (d.noshiKind.isEmpty() && rnd.chance(12)) {
        const int month = slipDate.month();
        // June to August gives "02", November and December give "03", and the other months draw
        // one of "04", "05" or "06".
        d.noshiKind = month >= 6 && month <= 8 ? QStringLiteral("02")
                      : month >= 11            ? QStringLiteral("03")
                                               : QStringLiteral("%1").arg(4 + rnd.below(3), 2, 10, QChar(u'0'));
    }
    if (!d.noshiKind.isEmpty()) {
        if (rnd.chance(60))
            d.noshiName = cut(sender.name.section(QStringLiteral("　"), 0, 0), minori::gift::kNoshiNameBytes);
        d.wrapping = rnd.chance(50) ? QStringLiteral("包装") : QString();
    } else if (rnd.chance(5)) {
        d.wrapping = QStringLiteral("化粧箱");
    }
    // Delivery dates fall 3 to 12 days after the slip date.
    if (rnd.chance(10))
        d.deliveryDate = slipDate.addDays(rnd.between(3, 12));
    // Draws indexes 1 to 6, so the first entry of timeSlotValues is never chosen; the list must
    // have at least 7 entries.
    if (rnd.chance(12))
        d.timeSlot = minori::gift::timeSlotValues().at(rnd.between(1, 6));
    return d;
}

// Binds six consecutive parameters starting at first, with empty texts and an invalid date as
// NULL.
void bindGiftDetails(store::Statement &st, int first, const minori::gift::Details &d)
{
    st.bind(first, textOrNull(d.noshiKind));
    st.bind(first + 1, textOrNull(d.noshiName));
    st.bind(first + 2, textOrNull(d.wrapping));
    st.bind(first + 3, d.deliveryDate.isValid() ? QVariant(d.deliveryDate) : QVariant());
    st.bind(first + 4, textOrNull(d.timeSlot));
    st.bind(first + 5, textOrNull(d.coolKind));
}

// The tax rate of a slip dated d, as the shop would have had it.
int taxRateOn(const QDate &d)
{
    // Slips before 2014-04-01 get 5 %, those before 2019-10-01 get 8 %, and later ones 10 %.
    if (d < QDate(2014, 4, 1))
        return 5;
    if (d < QDate(2019, 10, 1))
        return 8;
    return 10;
}

// Progress is optional; without a callback nothing is reported.
void report(const Options &o, const QString &phase, int done, int total)
{
    if (o.progress)
        o.progress(phase, done, total);
}

// The secondary indexes of the tables being filled are set aside while the rows go in and made
// again afterwards: one sort per index instead of a random insertion per row and index, which
// past a few hundred thousand lines no longer fits the page cache. Inside the fill's transaction,
// so a failed fill gives them back with the rows.
class IndexesSetAside {
public:
    // Only indexes with stored SQL are taken. SQLite keeps no SQL for the indexes behind PRIMARY
    // KEY and UNIQUE, so those stay in place and keep enforcing their keys during the fill.
    IndexesSetAside(store::Database &db, const QStringList &tables) : db_(db)
    {
        QStringList quoted;
        for (const QString &t : tables)
            quoted << store::quoteText(t);
        store::Statement st = db.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                                        "AND tbl_name IN (%1)")
                                             .arg(quoted.join(u',')));
        QStringList names;
        while (st.step()) {
            names << st.value(0).toString();
            sql_ << st.value(1).toString();
        }
        // The names are collected first and dropped after the reading loop, so no index is dropped
        // while the statement over sqlite_master is still stepping. Double quotes in a name are
        // doubled for the quoted identifier.
        for (const QString &n : names)
            db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(QString(n).replace(u'"', QStringLiteral("\"\""))));
    }
    // Re-runs the saved CREATE INDEX statements and empties the list, so a second call does
    // nothing.
    void restore()
    {
        for (const QString &sql : sql_)
            db_.exec(sql);
        sql_.clear();
    }

private:
    store::Database &db_;
    QStringList sql_;
};

// Lines of the next slip: 1 to 5 (3 on average) by default; with a total to reach, about the
// remaining average, never fewer than 1 nor more than 99 and always leaving each remaining
// slip between 1 and 99.
int linesOfSlip(Random &rnd, qint64 linesLeft, int slipsLeft)
{
    // A negative linesLeft means no total: the draw is 1–3 or 3–5, each with half odds.
    if (linesLeft < 0)
        return rnd.chance(50) ? rnd.between(1, 3) : rnd.between(3, 5);
    // The average of the lines left per slip, rounded to nearest. For example, 10 lines over 4
    // slips gives (10 + 2) / 4 = 3.
    const qint64 average = (linesLeft + slipsLeft / 2) / slipsLeft;
    // lo is the fewest this slip may take so the others can still absorb the rest at 99 each. With
    // 150 lines and 2 slips that is 150 − 99 = 51.
    const qint64 lo = std::max<qint64>(1, linesLeft - qint64(kMaxLinesPerSlip) * (slipsLeft - 1));
    // hi leaves at least one line for each later slip: 150 lines and 2 slips give min(99, 149) =
    // 99.
    const qint64 hi = std::min<qint64>(kMaxLinesPerSlip, linesLeft - (slipsLeft - 1));
    // The draw spans average ± 2, with the top capped so it never exceeds 99. For 150 lines and 2
    // slips the average is 75, the draw falls in 73–77, and the clamp to 51–99 keeps it.
    const qint64 drawn = rnd.between(static_cast<int>(std::max<qint64>(1, average - 2)), static_cast<int>(std::min<qint64>(97, average) + 2));
    return static_cast<int>(std::clamp(drawn, lo, hi));
}

} // namespace

Result fill(store::Database &db, const Options &o)
{
    Result result;
    Random rnd(o.seed);
    // Options.today pins the date the slips are spread back from, so runs can repeat exactly on
    // other days.
    const QDate today = o.today.isValid() ? o.today : QDate::currentDate();
    const QList<Address> addresses = loadAddresses(o.postalPath, &result.postalAddresses);

    // The same range check as the command line, for callers that call fill directly.
    if (o.lines >= 0 && (o.lines < o.slips || o.lines > qint64(kMaxLinesPerSlip) * o.slips))
        throw std::invalid_argument("lines must be between the number of slips and 99 times it");

    // Everything below runs in this one transaction and is committed only at the end, counters and
    // index rebuilds included.
    store::Transaction tx(db);
    // A larger page cache for the bulk of rows and the index sorts; the connection's own
    // setting comes back at the end.
    const QVariant cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size"));
    // A negative cache_size counts in KiB, so this asks SQLite for about 256 MiB.
    db.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    IndexesSetAside indexes(db, {QStringLiteral("mtokui"), QStringLiteral("djuden"), QStringLiteral("djumei")});
    store::CounterService counters(db);
    // Both counters are read once here; customer and slip numbers are counter + 1, counter + 2 and
    // so on, and the counters are moved forward after the inserts.
    const store::CounterRow customerCounter = counters.row(QStringLiteral("MTOKUI"));
    const store::CounterRow slipCounter = counters.row(QStringLiteral("DJUDEN"));

    // Classifications and payment kinds, when the folder has none yet.
    auto fillSmall = [&](const QString &table, const QString &codeCol, const QString &nameCol, const QList<NameReading> &rows) {
        // A table that already has any row is left as it is.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() > 0)
            return;
        store::Statement st = db.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, codeCol, nameCol));
        for (const NameReading &r : rows) {
            // Each entry's name goes into the code column and its reading into the name column.
            st.bind(0, s(r.name));
            st.bind(1, s(r.reading));
            st.step();
            st.reset();
        }
    };
    fillSmall(QStringLiteral("mbunrui"), QStringLiteral("分類CODE"), QStringLiteral("分類名"), customerClasses());
    fillSmall(QStringLiteral("msyobun"), QStringLiteral("分類CODE"), QStringLiteral("分類名"), productClasses());
    fillSmall(QStringLiteral("mnyukin"), QStringLiteral("入金種別CODE"), QStringLiteral("入金種別名"), paymentKinds());
    // The company's current tax rate, so that new slips on a generated folder are taxed; a rate
    // the folder already has is kept.
    db.exec(QStringLiteral("UPDATE system SET 消費税率=? WHERE 消費税率 IS NULL"), {taxRateOn(today)});
    // A made-up shop with a postal transfer account, so that a demonstration folder prints its
    // statements and transfer forms with a sender; a folder that names its shop keeps it.
    db.exec(QStringLiteral("UPDATE system SET 自社名=?, 代表者=?, 郵便番号=?, 住所1=?, 住所2=?, 電話番号=?, ＦＡＸ=?, "
                           "郵便支店1=?, 郵便支店2=?, 郵便口座=?, 郵便加入者=?, 振込用紙=? "
                           "WHERE IFNULL(自社名, '')=''"),
            {s(u"みのり果樹園"), s(u"山川　実"), s(u"399-9999"), s(u"長野県見本市果樹町"), s(u"1-2-3"),
             s(u"0263-00-0000"), s(u"0263-00-0001"), s(u"00500"), s(u"0"), s(u"123456"), s(u"ミノリカジュエン"),
             s(u"2007年版")});

    // Products: numbered P0001 ... after those already there.
    std::vector<Product> products;
    {
        // Product numbers continue after the number of rows already there: with 12 existing
        // products, the first new one is P00013.
        const int existing = db.scalar(QStringLiteral("SELECT count(*) FROM msyohin")).toInt();
        store::Statement st = db.prepare(QStringLiteral(
            "INSERT INTO msyohin (品番, 品名, 仕様, 定価, 送状印刷, 分類CODE, 分類名, %1, %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                                     .arg(store::col::product::coolKind.name(),
                                                          store::col::product::noshiKind.name()));
        const QList<SampleProduct> &samples = sampleProducts();
        for (int i = 0; i < o.products; ++i) {
            // Samples are reused in turn once o.products exceeds the list.
            const SampleProduct &sp = samples.at(i % samples.size());
            Product p;
            p.number = QStringLiteral("P%1").arg(existing + i + 1, 5, 10, QChar(u'0'));
            p.name = cut(s(sp.name), 20);
            // From the second round on, the spec gets " 2", " 3" and so on, and the price rises by
            // 100 per round, so reused samples differ.
            p.spec = cut(i < samples.size() ? s(sp.spec) : s(sp.spec) + QStringLiteral(" %1").arg(i / samples.size() + 1), 20);
            p.price = sp.price + (i / samples.size()) * 100;
            // Products at i = 16, 33, 50 and so on get no label.
            p.label = !(i % 17 == 16);   // a few goods travel with others and need no label
            p.coolKind = sp.coolKind ? s(sp.coolKind) : QString();
            p.noshiKind = sp.noshiKind ? s(sp.noshiKind) : QString();
            QString className;
            // The sample's class code is matched against the product classes to find its name;
            // with no match, 分類名 is bound as an empty string, not NULL.
            for (const NameReading &c : productClasses())
                if (QString::fromUtf16(c.name) == s(sp.classCode))
                    className = s(c.reading);
            st.bind(0, p.number);
            st.bind(1, p.name);
            st.bind(2, p.spec);
            st.bindInt64(3, p.price);
            st.bind(4, p.label ? kMaru : kDash);
            st.bind(5, s(sp.classCode));
            st.bind(6, className);
            st.bind(7, textOrNull(p.coolKind));
            st.bind(8, textOrNull(p.noshiKind));
            st.step();
            st.reset();
            products.push_back(p);
        }
        result.products = o.products;
    }

    // Customers, with codes following the counter.
    std::vector<Customer> customers;
    // Every customer is kept in memory, because the slips below pick orderers, senders and
    // recipients from this list.
    customers.reserve(o.customers);
    {
        store::Statement st = db.prepare(QStringLiteral(
            "INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, 郵便番号, 住所1, 住所2, 住所3, 電話番号, 電話番号F, FAX番号, "
            "E_MAIL, 登録日, 敬称, 分類CODE, 分類名) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QList<NameReading> &sur = surnames(), &given = givenNames(), &companies = companyWords();
        const QList<NameReading> &classes = customerClasses();
        for (int i = 0; i < o.customers; ++i) {
            Customer c;
            c.code = store::counterNumber(customerCounter.counter + i + 1, customerCounter.zeroPad, customerCounter.width);
            // About 4 % are companies, with 御中 as the honorific and class index 2; people get 様.
            const bool company = rnd.chance(4);
            if (company) {
                const NameReading &n = rnd.pick(companies);
                c.name = s(n.name);
                c.reading = s(n.reading);
            } else {
                const NameReading &a = rnd.pick(sur), &b = rnd.pick(given);
                // A person's name is surname and given name joined by a full-width space, which
                // giftDetails later splits on.
                c.name = s(a.name) + QStringLiteral("　") + s(b.name);
                c.reading = s(a.reading) + u' ' + s(b.reading);
            }
            c.name = cut(c.name, 30);
            c.reading = cut(c.reading, 24);
            const Address &ad = rnd.pick(addresses);
            c.postal = ad.postal;
            c.addr1 = cut(ad.line1, 30);
            // For example, area + "3-12-7": block 1–9, lot 1–30, number 1–20, cut to 30 bytes.
            c.addr2 = cut(ad.area + QStringLiteral("%1-%2-%3").arg(rnd.between(1, 9)).arg(rnd.between(1, 30)).arg(rnd.between(1, 20)), 30);
            c.addr3 = rnd.chance(25) ? s(rnd.pick(buildings())) : QString();
            c.phone = phoneNumber(rnd);
            c.phoneDigits = digitsOnly(c.phone);
            // People get class index 0 at 70 %, otherwise index 1 or 3 at 15 % each.
            const NameReading &cls = company ? classes.at(2) : classes.at(rnd.chance(70) ? 0 : rnd.chance(50) ? 1 : 3);
            st.bind(0, c.code);
            st.bind(1, c.name);
            st.bind(2, c.reading);
            st.bind(3, c.postal);
            st.bind(4, c.addr1);
            st.bind(5, c.addr2);
            st.bind(6, textOrNull(c.addr3));
            st.bind(7, c.phone);
            st.bind(8, c.phoneDigits);
            // A tenth of customers get a separate fax number, cut to 12 characters.
            st.bind(9, rnd.chance(10) ? QVariant(phoneNumber(rnd).left(12)) : QVariant());
            st.bind(10, rnd.chance(20) ? QVariant(QStringLiteral("user%1@example.jp").arg(i + 1)) : QVariant());
            // Registration dates fall within the last five years.
            st.bind(11, today.addDays(-rnd.below(365 * 5)));
            st.bind(12, company ? QStringLiteral("御中") : QStringLiteral("様"));
            st.bind(13, s(cls.name));
            st.bind(14, s(cls.reading));
            st.step();
            st.reset();
            customers.push_back(std::move(c));
            // Progress every 20000 customers.
            if ((i + 1) % 20000 == 0)
                report(o, QStringLiteral("顧客"), i + 1, o.customers);
        }
        result.customers = o.customers;
        // The counter only moves when customers were added.
        if (o.customers > 0)
            db.exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='MTOKUI'"),
                    {QVariant::fromValue(customerCounter.counter + o.customers)});
    }

    // Slips and their lines, dated over the last three years in slip-number order.
    if (o.slips > 0 && !customers.empty() && !products.empty()) {
        // Goods collected over the counter go to the take-away customer and need no label.
        Customer takeAway;
        // The take-away customer uses counter value "0" in the customer code format, and only its
        // code and name are set. Its address and phone fields are empty, so they are bound as
        // NULL.
        takeAway.code = store::counterFormat(QStringLiteral("0"), customerCounter.zeroPad, customerCounter.width);
        takeAway.name = QStringLiteral("お持ち帰り");

        // 32 parameters, bound by position below; adding a column means shifting every later
        // index.
        store::Statement head = db.prepare(QStringLiteral(
            "INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, フリガナ, 郵便番号, 住所1, 住所2, 住所3, 電話番号, 電話番号F, "
            "本体価格, 送料, 消費税, 合計金額, 値引金額, 請求金額, 入金, 印刷, 明細印刷, 送状印刷, 請求日, 年月, 年, 内金, メモ, "
            "消費税率, 入金日, 入金年月, 入金年, 入金種別code, 入金種別名) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // 31 fixed parameters followed by the six gift columns at offset 31.
        store::Statement line = db.prepare(QStringLiteral(
            "INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 得意先名, 品番, 品名, 仕様, 単価, 数量, 金額, 送料, 送元電話, "
            "送元電話F, 送元CODE, 送元名, 送先CODE, 発送先名, 住所1, 住所2, 住所3, 送先電話, 送先電話F, 発送日, 発送予定日, 印刷, "
            "印刷枚数, 日付, 年月, 年, 送先郵便番号, %1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                                 .arg(giftColumnList()));
        // The gift details draw from a stream of their own, so that every other value comes out
        // as it did before lines had them.
        Random giftRnd(o.seed ^ 0x67696674u);
        const QList<NameReading> &kinds = paymentKinds();
        // Slips are spread over the last 365 × 3 days.
        const int span = 365 * 3;
        for (int n = 0; n < o.slips; ++n) {
            const QString slipNo = store::counterNumber(slipCounter.counter + n + 1, slipCounter.zeroPad, slipCounter.width);
            // The date rises with the slip number. For 4 slips, n = 0 gives today − 1095 and n = 3
            // gives today − 1095 + 821, since 1095 × 3 / 4 truncates to 821.
            const QDate date = today.addDays(-span + static_cast<int>(static_cast<qint64>(span) * n / o.slips));
            const int ageDays = static_cast<int>(date.daysTo(today));
            const Customer &orderer = customers[rnd.below(static_cast<int>(customers.size()))];
            // With a total, the lines still owed and the slips still to come are passed on, so the
            // last slip takes exactly what remains.
            const int lines = linesOfSlip(rnd, o.lines < 0 ? -1 : o.lines - result.lines, o.slips - n);
            qint64 goods = 0, shipping = 0;
            bool allLabelled = true;
            for (int l = 1; l <= lines; ++l) {
                // A sender other than the orderer is used on 15 % of lines.
                const Customer &sender = rnd.chance(85) ? orderer : customers[rnd.below(static_cast<int>(customers.size()))];
                // About 2 % of lines are collected over the counter. They have no shipping fee and
                // need no label.
                const bool collected = rnd.chance(2);
                const Customer &to = collected ? takeAway
                                    : rnd.chance(30) ? orderer
                                                     : customers[rnd.below(static_cast<int>(customers.size()))];
                const Product &p = products[rnd.below(static_cast<int>(products.size()))];
                const int qty = rnd.chance(80) ? 1 : rnd.between(2, 3);
                const qint64 amount = static_cast<qint64>(p.price) * qty;
                // The fee runs from 800 to 1500 yen in steps of 100.
                const int fee = collected ? 0 : 800 + 100 * rnd.below(8);
                goods += amount;
                shipping += fee;
                const bool noLabel = collected || !p.label;
                // Lines over 10 days old are always shipped, those 3 to 10 days old half the time,
                // and newer ones never.
                const bool shipped = ageDays > 10 || (ageDays > 2 && rnd.chance(50));
                // One line that needs a label and is not shipped yet clears the slip's 送状印刷 mark.
                if (!noLabel && !shipped)
                    allLabelled = false;
                const QDate shipDate = shipped ? date.addDays(rnd.between(1, 5)) : QDate();
                // The line key is built by lineKey from the slip number and the row, and the row
                // column holds a two-digit text such as "01".
                line.bind(0, store::lineKey(slipNo, l));
                line.bind(1, slipNo);
                line.bind(2, QStringLiteral("%1").arg(l, 2, 10, QChar(u'0')));
                line.bind(3, orderer.code);
                line.bind(4, orderer.name);
                line.bind(5, p.number);
                line.bind(6, p.name);
                line.bind(7, p.spec);
                line.bindInt64(8, p.price);
                line.bindInt64(9, qty);
                line.bindInt64(10, amount);
                line.bindInt64(11, fee);
                line.bind(12, sender.phone);
                line.bind(13, sender.phoneDigits);
                line.bind(14, sender.code);
                line.bind(15, sender.name);
                line.bind(16, to.code);
                line.bind(17, to.name);
                line.bind(18, textOrNull(to.addr1));
                line.bind(19, textOrNull(to.addr2));
                line.bind(20, textOrNull(to.addr3));
                line.bind(21, textOrNull(to.phone));
                line.bind(22, textOrNull(to.phoneDigits));
                line.bind(23, shipDate.isValid() ? QVariant(shipDate) : QVariant());
                // A planned ship date on 20 % of lines, 3 to 20 days after the slip.
                line.bind(24, rnd.chance(20) ? QVariant(date.addDays(rnd.between(3, 20))) : QVariant());
                // 印刷 is "－" when no label is needed, ○ when shipped, and NULL when a label is
                // still due.
                line.bind(25, noLabel ? QVariant(kDash) : shipped ? QVariant(kMaru) : QVariant());
                line.bindInt64(26, qty);
                line.bind(27, date);
                line.bind(28, store::yearMonthText(date));
                line.bind(29, store::yearText(date));
                line.bind(30, textOrNull(to.postal));
                // The gift details use giftRnd, so they never take draws from rnd.
                bindGiftDetails(line, 31, giftDetails(giftRnd, p, sender, date));
                line.step();
                line.reset();
            }
            result.lines += lines;
            // Tax on the goods only, truncated to whole yen; shipping is not taxed.
            const int rate = taxRateOn(date);
            // Tax is truncated: goods of 3333 yen at 8 % give 266 yen.
            const qint64 tax = goods * rate / 100;
            const qint64 total = goods + tax + shipping;
            const qint64 discount = rnd.chance(5) ? 500 : 0;
            const qint64 deposit = 0;
            // Slips over 45 days old are paid 97 % of the time and those 8 to 45 days old half the
            // time. Newer slips are never paid, and for them the 50 % draw is not made at all.
            const bool paid = ageDays > 45 ? rnd.chance(97) : ageDays > 7 && rnd.chance(50);
            const bool printed = ageDays > 3;
            const QDate payDate = paid ? date.addDays(rnd.between(3, 30)) : QDate();
            // The payment kind is drawn for every slip, paid or not, so the stream advances the
            // same either way; it is only stored when paid.
            const NameReading &kind = rnd.pick(kinds);
            head.bind(0, slipNo);
            head.bind(1, date);
            head.bind(2, orderer.code);
            head.bind(3, orderer.name);
            head.bind(4, orderer.reading);
            head.bind(5, orderer.postal);
            head.bind(6, orderer.addr1);
            head.bind(7, orderer.addr2);
            head.bind(8, textOrNull(orderer.addr3));
            head.bind(9, orderer.phone);
            head.bind(10, orderer.phoneDigits);
            head.bindInt64(11, goods);
            head.bindInt64(12, shipping);
            head.bindInt64(13, tax);
            head.bindInt64(14, total);
            head.bindInt64(15, discount);
            // The amount billed is the total less the discount and the deposit, and the deposit is
            // always 0 here.
            head.bindInt64(16, total - discount - deposit);
            head.bind(17, paid ? QVariant(kMaru) : QVariant());
            head.bind(18, printed ? QVariant(kMaru) : QVariant());
            head.bind(19, printed ? QVariant(kMaru) : QVariant());
            head.bind(20, allLabelled ? QVariant(kMaru) : QVariant());
            // Printed slips are billed the day after their date.
            head.bind(21, printed ? QVariant(date.addDays(1)) : QVariant());
            head.bind(22, store::yearMonthText(date));
            head.bind(23, store::yearText(date));
            head.bindInt64(24, deposit);
            head.bind(25, rnd.chance(10) ? QVariant(QStringLiteral("贈答用")) : QVariant());
            // The rate is stored as a real, matching the real 消費税率 column of system.
            head.bind(26, static_cast<double>(rate));
            head.bind(27, payDate.isValid() ? QVariant(payDate) : QVariant());
            head.bind(28, paid ? QVariant(store::yearMonthText(payDate)) : QVariant());
            head.bind(29, paid ? QVariant(store::yearText(payDate)) : QVariant());
            head.bind(30, paid ? QVariant(s(kind.name)) : QVariant());
            head.bind(31, paid ? QVariant(s(kind.reading)) : QVariant());
            head.step();
            head.reset();
            if ((n + 1) % 20000 == 0)
                report(o, QStringLiteral("伝票"), n + 1, o.slips);
        }
        // The slip counter moves past every number used.
        result.slips = o.slips;
        db.exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='DJUDEN'"),
                {QVariant::fromValue(slipCounter.counter + o.slips)});
    }
    // The index phase is reported as 0 of 1 before the rebuild, which is one long step.
    report(o, QStringLiteral("索引"), 0, 1);
    // The indexes are rebuilt before commit, so the new rows and the indexes are committed
    // together.
    indexes.restore();
    db.exec(QStringLiteral("PRAGMA cache_size=%1").arg(cacheSize.toLongLong()));
    tx.commit();
    return result;
}

} // namespace gen
