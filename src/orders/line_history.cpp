/*
 * Builds and consumes the history work table tjumeihist for one orderer. RebuildLineHistory reads
 * the orderer's stored djumei lines over the columns both tables have, marks lines superseded by a
 * later line to the same recipient, and puts in the current master names through a per-call
 * CustomerNames cache, all inside one transaction. Rows are ticked elsewhere. CopyTickedHistory
 * then reads the ticked rows, refuses when the slip would exceed kMaxLines, and otherwise, through
 * SlipWork, drops empty lines, renumbers, and appends ijumei lines filled from today's customer
 * and product masters plus the past gift details.
 */
#include "line_history.h"
#include "store/text_literal.h"

#include "line_gift.h"
#include "slip_work.h"
#include "store/gift_columns.h"
#include "store/schema.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace orders {

using store::Database;
using store::Statement;
using store::Transaction;

namespace {

// The columns tjumeihist shares with the stored lines (both may have columns of their own).
QStringList sharedColumns(Database &db)
{
    // 重複 and 選択 are left out because the insert writes those two itself. Names are compared
    // ignoring case and keep djumei's spelling.
    const QStringList hist = db.columnNames(QStringLiteral("tjumeihist"));
    QStringList both;
    for (const QString &c : db.columnNames(QStringLiteral("djumei")))
        if (hist.contains(c, Qt::CaseInsensitive) && c.compare(s(u"重複"), Qt::CaseInsensitive) != 0 &&
            c.compare(s(u"選択"), Qt::CaseInsensitive) != 0)
            both << c;
    return both;
}

int indexOf(const QStringList &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // -1 means the column is not in the list.
    return -1;
}

// Names of customers, read once per code.
class CustomerNames {
public:
    explicit CustomerNames(Database &db) : db_(db) {}
    // Misses are cached as nullopt too, so each unknown code is queried only once. An empty code
    // is never queried and counts as not found.
    std::optional<QString> name(const QString &code)
    {
        if (code.isEmpty())
            return std::nullopt;
        auto it = names_.constFind(code);
        if (it != names_.constEnd())
            return *it;
        Statement &st = db_.cached(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先code=?"));
        st.bind(0, code);
        std::optional<QString> found;
        if (st.step())
            found = st.value(0).toString();
        // The statement is cached and shared, so it is reset after each use to be ready for the
        // next bind.
        st.reset();
        names_.insert(code, found);
        return found;
    }

private:
    Database &db_;
    QHash<QString, std::optional<QString>> names_;
};
} // namespace

QString msgNoOrderer() { return QStringLiteral("顧客が選択されていません"); }
QString msgNoHistory() { return QStringLiteral("履歴はありません"); }
QString msgNoValidHistory() { return QStringLiteral("有効な履歴がありません"); }
QString msgNothingTicked() { return QStringLiteral("履歴が選択されていません"); }
QString msgNothingToTick() { return QStringLiteral("選択するデータがありません"); }

// With 90 filled lines and 15 ticked rows, the total is 105 and the allowed count is kMaxLines −
// 90; qMax keeps the count at 0 when the filled lines already reach the limit.
QString msgHistoryPastLimit(int ticked, int filled)
{
    return QStringLiteral("明細行は99行までです。\r選択した履歴 %1行を入力済の明細 %2行に加えると %3行になります。\r"
                          "選択を %4行以下にしてください。")
        .arg(ticked)
        .arg(filled)
        .arg(ticked + filled)
        .arg(qMax(0, kMaxLines - filled));
}

QString msgHistoryCopied(int copied, int errors)
{
    if (errors > 0)
        return QStringLiteral("%1行 履歴を取り込みました\rその内で %2 個所エラーありました\r確認してください")
            .arg(copied)
            .arg(errors);
    return QStringLiteral("%1行 履歴を取り込みました").arg(copied);
}

bool ordererHasLines(Database &db, const QString &ordererCode)
{
    // EXISTS yields 0 or 1.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM djumei WHERE 得意先code=?)"), {ordererCode}).toInt() != 0;
}

HistoryBuild RebuildLineHistory(Database &db, const QString &ordererCode, const HistoryProgress &progress)
{
    HistoryBuild result;
    const QStringList columns = sharedColumns(db);
    // These are positions within the shared columns, which are also the positions in each row read
    // below.
    const int senderAt = indexOf(columns, s(u"送元CODE"));
    const int recipientAt = indexOf(columns, s(u"送先CODE"));
    const int senderNameAt = indexOf(columns, s(u"送元名"));
    const int recipientNameAt = indexOf(columns, s(u"発送先名"));

    // The orderer's lines, oldest first.
    QStringList quoted;
    for (const QString &c : columns)
        quoted << store::quoteIdent(c);
    std::vector<QVariantList> lines;
    {
        Statement st = db.prepare(
            QStringLiteral("SELECT %1 FROM djumei WHERE 得意先code=? ORDER BY 伝行no").arg(quoted.join(u',')));
        st.bind(0, ordererCode);
        while (st.step()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row << st.value(i);
            lines.push_back(std::move(row));
        }
    }
    result.lines = int(lines.size());

    // A line is superseded when a later line of the orderer goes to the same recipient,
    // whether or not that later line is kept.
    std::vector<bool> superseded(lines.size(), false);
    {
        QSet<QString> later;
        for (int i = int(lines.size()) - 1; i >= 0; --i) {
            const QString to = lines[i].at(recipientAt).toString();
            superseded[i] = later.contains(to);
            later.insert(to);
        }
    }

    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM tjumeihist"));
    // There are n "?, " placeholders for the shared columns plus two more for 選択 and 重複; with 3
    // columns the list is "?, ?, ?, ?, ?".
    const QString insert = QStringLiteral("INSERT INTO tjumeihist (%1, 選択, 重複) VALUES (%2?, ?)")
                               .arg(quoted.join(u','), QStringLiteral("?, ").repeated(columns.size()));
    Statement &ins = db.cached(insert);
    CustomerNames names(db);
    const QString dup = s(u"重複");
    for (size_t i = 0; i < lines.size(); ++i) {
        // Progress is reported before each line, counted from 1, so a stop leaves that line
        // unwritten.
        if (progress && !progress(int(i) + 1, int(lines.size()))) {
            // The cached insert is reset before leaving so it holds no half-bound state.
            ins.reset();
            result.stopped = true;
            result.stored = 0;
            return result;    // the transaction is rolled back
        }
        QVariantList &row = lines[i];
        const auto sender = names.name(row.at(senderAt).toString());
        const auto recipient = names.name(row.at(recipientAt).toString());
        // A line whose sender or recipient is not in the master (or has no code) is not stored,
        // though it was counted in lines.
        if (!sender || !recipient)
            continue;
        // The copied name columns are replaced with today's master names.
        row[senderNameAt] = *sender;
        row[recipientNameAt] = *recipient;
        int p = 0;
        for (const QVariant &v : std::as_const(row))
            ins.bind(p++, v);
        // 選択 starts as an empty string, meaning unticked; 重複 gets its own name as the mark, or
        // null.
        ins.bind(p++, QString());
        ins.bind(p++, superseded[i] ? QVariant(dup) : QVariant());
        ins.step();
        ins.reset();
        ++result.stored;
    }
    tx.commit();
    return result;
}

int tickedHistoryCount(Database &db)
{
    // A row counts as ticked when 選択 is exactly "○".
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tjumeihist WHERE 選択=?"), {s(u"○")}).toInt();
}

HistoryCopy CopyTickedHistory(SlipWork &work, const QDate &slipDate)
{
    Database &db = work.db();
    HistoryCopy result;
    struct Ticked {
        QString sender, recipient, product, name, spec;
        QVariant price, quantity, shipping, rate;
        QVariantMap gift;    // the gift details' columns, as the past line had them
    };
    QList<Ticked> rows;
    {
        QStringList giftCols;
        for (const store::LineColumn &c : giftDetailColumns())
            giftCols << store::quoteIdent(c.name());
        // Positions 0 to 7 are the fixed columns, 8 is the tax rate, and 9 onwards are the gift
        // columns in giftDetailColumns order.
        Statement st = db.prepare(QStringLiteral("SELECT 送元CODE, 送先CODE, 品番, 品名, 仕様, 単価, 数量, 送料, %1, %2 "
                                                 "FROM tjumeihist WHERE 選択=? ORDER BY 伝行no")
                                      .arg(store::quoteIdent(store::col::line::taxRate.name()), giftCols.join(u',')));
        st.bind(0, s(u"○"));
        while (st.step()) {
            Ticked t{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                     st.value(4).toString(), st.value(5), st.value(6), st.value(7), st.value(8), {}};
            int i = 9;
            for (const store::LineColumn &c : giftDetailColumns())
                t.gift.insert(c.name(), st.value(i++));
            const QString date = store::col::line::deliveryDate.name();
            // The requested date is replaced by deliveryDateForCopy's result, which is null when
            // the date falls before the new slip's date.
            t.gift.insert(date, deliveryDateForCopy(t.gift.value(date), slipDate));
            rows << t;
        }
    }
    result.ticked = int(rows.size());
    if (rows.isEmpty()) {
        result.outcome = HistoryCopy::Outcome::NothingTicked;
        return result;
    }
    result.filled = work.filledLineCount();
    // The limit is checked before the transaction, so a refusal changes nothing.
    if (result.filled + result.ticked > kMaxLines) {
        result.outcome = HistoryCopy::Outcome::PastLimit;
        return result;
    }

    Transaction tx(db);
    // Empty lines are removed and the rest renumbered first, so the copies continue right after
    // them; with 3 kept lines, j starts at 4.
    work.RemoveEmptyLines();
    work.Renumber();
    int j = work.lineCount() + 1;
    const QString insert = QStringLiteral(
        "INSERT INTO ijumei (行No, 送元CODE, 送元名, 送元電話, 送元電話F, 送先CODE, 発送先名, 送先電話, 送先電話F, 住所1, 住所2, "
        "住所3, 送先郵便番号, 品番, 品名, 仕様, 単価, 数量, 印刷枚数, 送料) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)");
    for (const Ticked &t : std::as_const(rows)) {
        // A missing sender or recipient only adds an error; the line is still inserted, with null
        // master fields.
        const auto sender = readCustomer(db, t.sender);
        if (!sender)
            result.errors << s(u"送元の顧客マスターが見つかりません\r顧客番号=") + t.sender;
        const auto recipient = readCustomer(db, t.recipient);
        if (!recipient)
            result.errors << s(u"送先の顧客マスターが見つかりません\r顧客番号=") + t.recipient;
        // A line typed without a product number keeps its own name, specification and price;
        // a product number is looked up for today's name and list price.
        // The tax rate likewise: the past line's own, or the product's today.
        QVariant name, spec, price, rate;
        if (t.product.isEmpty()) {
            name = t.name.isEmpty() ? QVariant() : QVariant(t.name);
            spec = t.spec.isEmpty() ? QVariant() : QVariant(t.spec);
            price = t.price;
            rate = t.rate;
        } else if (const auto product = readProduct(db, t.product)) {
            name = product->value(s(u"品名"));
            spec = product->value(s(u"仕様"));
            price = product->value(s(u"定価"));
            rate = productDefaultsForLine(*product).value(store::col::line::taxRate.name());
        } else {
            // With the product missing, name, specification, price and rate stay null, but the
            // product number is still written.
            result.errors << s(u"商品マスターが見つかりません\r品番=") + t.product;
        }
        auto c = [](const std::optional<QVariantMap> &m, const char16_t *column) {
            return m ? m->value(QString::fromUtf16(column)) : QVariant();
        };
        // Codes, names and product texts pass through fittedToWorkLine under their column name;
        // phones, addresses and postal code go in exactly as the master holds them.
        auto fit = [](const char16_t *column, const QVariant &v) { return fittedToWorkLine(QString::fromUtf16(column), v); };
        // The quantity is bound twice, filling both 数量 and 印刷枚数.
        db.execCached(insert, {LineNoText(j), fit(u"送元CODE", t.sender), fit(u"送元名", c(sender, u"得意先名")),
                               c(sender, u"電話番号"), c(sender, u"電話番号F"), fit(u"送先CODE", t.recipient),
                               fit(u"発送先名", c(recipient, u"得意先名")), c(recipient, u"電話番号"),
                               c(recipient, u"電話番号F"), c(recipient, u"住所1"), c(recipient, u"住所2"), c(recipient, u"住所3"),
                               c(recipient, u"郵便番号"), fit(u"品番", t.product), fit(u"品名", name), fit(u"仕様", spec),
                               price, t.quantity, t.quantity, t.shipping});
        // The gift details go with the line as they were sent last time.
        QVariantMap details = t.gift;
        details.insert(store::col::line::taxRate.name(), rate);
        // The gift columns and rate are set only after the insert, because setValues addresses a
        // line by its number, which must already exist.
        work.setValues(LineNoText(j), details);
        ++j;
    }
    for (; j < 3; ++j)
        db.execCached(QStringLiteral("INSERT INTO ijumei (行No) VALUES (?)"), {LineNoText(j)});
    tx.commit();
    return result;
}

} // namespace orders
