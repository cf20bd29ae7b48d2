/*
 * Keeps the work table of one slip's lines in step with the stored data. It reads customers and
 * products, loads and clears lines, appends, inserts, deletes and renumbers them, sets line
 * columns and works out amounts and totals. Lines come in from `djumei` through LoadLines or
 * CopyLinesFrom. Edits go through setValues, which cuts each text to its column width, and
 * RecalcTotals writes every line's amount before handing the sums to computeRateTotals. Multi-step
 * changes run inside a Transaction, and each cached statement is reset after reading so its next
 * use starts clean.
 */
#include "slip_work.h"
#include "store/text_literal.h"

#include "line_gift.h"
#include "store/columns.h"
#include "store/gift_columns.h"
#include "store/sjis.h"
#include "store/tables.h"

namespace orders {

using store::Database;
using store::Statement;
using store::Transaction;

namespace {

// Builds a map keyed by column name from the row the statement is on, so the caller must already
// have stepped onto a row.
QVariantMap rowOf(Statement &st)
{
    QVariantMap m;
    for (int i = 0; i < st.columnCount(); ++i)
        m.insert(st.columnName(i), st.value(i));
    return m;
}

// Gives a row only when the key matches exactly one row. No row or two or more rows give an empty
// optional, so two customers sharing a code count as not found.
std::optional<QVariantMap> readOne(Database &db, const QString &sql, const QString &key)
{
    // Read again and again while slips are browsed: prepared once.
    Statement &st = db.cached(sql);
    st.bind(0, key);
    std::optional<QVariantMap> m;
    if (st.step()) {
        m = rowOf(st);
        // A second successful step means the key is not unique, and the row read first is dropped.
        if (st.step())
            m.reset();    // not exactly one
    }
    // The statement is cached and shared, so it is reset to let the next call bind and step from
    // the start.
    st.reset();
    return m;
}

// A column missing from the map reads as an empty string.
QString text(const QVariantMap &m, const char16_t *col) { return m.value(s(col)).toString(); }
} // namespace

QString msgAppendLimit() { return QStringLiteral("明細行は99行までです"); }
QString msgInsertLimit() { return QStringLiteral("明細行は99までです"); }
QString msgTooManyToSave()
{
    // %1 is left for the caller to fill with the count of lines that are not empty.
    return QStringLiteral("明細行は99行までです。\r空でない明細が%1行あるため保存できません。\r"
                          "明細行を削除してから決定してください。");
}

QString msgUnnamedMoneyLine(const QString &lineNo)
{
    return QStringLiteral("行No %1: 品番か品名を入力してください").arg(lineNo);
}

// Two digits, zero-padded: 7 gives "07" and 12 gives "12". The queries order by 行No as text, and
// the padding keeps "02" before "10". The width is a minimum, so 100 gives "100".
QString LineNoText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QVariant fittedToWorkLine(const QString &column, const QVariant &v)
{
    // The table definition is looked up once per process. When it is not found, every value passes
    // through unchanged.
    static const store::TableDef *t = store::findTable(QStringLiteral("ijumei"));
    // Only non-null strings are cut. Numbers, dates and nulls pass through as given.
    if (!t || !v.isValid() || v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    const store::ColumnDef *c = t->column(column);
    if (c && c->type == store::ColType::Text && c->width > 0) {
        // The cut is made by byte width through sjis::leftBytes, so it can hold fewer characters
        // than the width.
        const QString cut = sjis::leftBytes(v.toString(), c->width);
        // A text that is empty after the cut is stored as null, so an empty string and no value
        // look the same in the table.
        return cut.isEmpty() ? QVariant() : QVariant(cut);
    }
    return v;
}

std::optional<QVariantMap> readCustomer(Database &db, const QString &code)
{
    // An empty code never reaches the database.
    if (code.isEmpty())
        return std::nullopt;
    return readOne(db, QStringLiteral("SELECT * FROM mtokui WHERE 得意先code=?"), code);
}

std::optional<QVariantMap> readProduct(Database &db, const QString &productNo)
{
    if (productNo.isEmpty())
        return std::nullopt;
    return readOne(db, QStringLiteral("SELECT * FROM msyohin WHERE 品番=?"), productNo);
}

void SlipWork::insertBlank(const QString &lineNo)
{
    // Only 行No is given, so the other columns take the table's defaults.
    db_.execCached(QStringLiteral("INSERT INTO ijumei (行No) VALUES (?)"), {lineNo});
}

void SlipWork::ClearLines()
{
    // The delete and both inserts commit together.
    Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM ijumei"));
    insertBlank(LineNoText(1));
    insertBlank(LineNoText(2));
    tx.commit();
}

void SlipWork::LoadLines(const QString &slipNo)
{
    // Returns before touching the table, so the lines already there stay.
    if (slipNo.isEmpty())
        return;
    // The columns the work table shares with the stored lines of this data folder, copied by
    // name (read each time: another data folder, or an older one, may have other columns).
    const QStringList work = db_.columnNames(QStringLiteral("ijumei"));
    // Only the column names both tables have, compared case-insensitively, are copied. Each is
    // quoted in the work table's spelling.
    const QStringList stored = db_.columnNames(QStringLiteral("djumei"));
    QStringList both;
    for (const QString &c : work)
        if (stored.contains(c, Qt::CaseInsensitive))
            both << store::quoteIdent(c);
    // The same list names the target and source columns, so values land by name and not by
    // position.
    const QString shared = both.join(u',');
    Transaction tx(db_);
    db_.execCached(QStringLiteral("DELETE FROM ijumei"), {});
    // 元伝行No takes each stored line's 伝行No, which ties a work line to the stored line it came from.
    db_.execCached(QStringLiteral("INSERT INTO ijumei (%1, 元伝行No) SELECT %1, 伝行No FROM djumei WHERE 伝票No=? "
                                  "ORDER BY 行No")
                       .arg(shared),
                   {slipNo});
    // Pads to two lines: a slip with no lines gets 01 and 02, one line gets 02, and two or more
    // get nothing.
    for (int n = lineCount(); n < 2; ++n)
        insertBlank(LineNoText(n + 1));
    tx.commit();
}

namespace {
// Neither product number nor name.
const QString kUnnamed = QStringLiteral("IFNULL(品番,'')='' AND IFNULL(品名,'')=''");
// No quantity, price or shipping fee (blank or 0).
const QString kNoMoney = QStringLiteral("IFNULL(数量,0)=0 AND IFNULL(単価,0)=0 AND IFNULL(送料,0)=0");
} // namespace

void SlipWork::RemoveEmptyLines()
{
    // A line is dropped only when it has neither name nor money. A line with a product name but no
    // quantity stays.
    db_.execCached(QStringLiteral("DELETE FROM ijumei WHERE %1 AND %2").arg(kUnnamed, kNoMoney), {});
}

std::optional<QString> SlipWork::firstUnnamedMoneyLine()
{
    // Lines with money but no name are ordered by number and then by insertion order, for lines
    // that share a number. No row, or a null number, gives an empty optional.
    const QVariant no = db_.scalar(
        QStringLiteral("SELECT 行No FROM ijumei WHERE %1 AND NOT (%2) ORDER BY 行No, rowid LIMIT 1").arg(kUnnamed, kNoMoney));
    if (!no.isValid() || no.isNull())
        return std::nullopt;
    return no.toString();
}

bool SlipWork::RecalcLineAmount(const QString &lineNo)
{
    // A line number that is not found returns true and changes nothing.
    Statement st = db_.prepare(QStringLiteral("SELECT 単価, 数量 FROM ijumei WHERE 行No=?"));
    st.bind(0, lineNo);
    if (!st.step())
        return true;
    QVariant amount;
    // Both price and quantity are needed. Otherwise the amount is written blank. For example, 単価
    // 1200 and 数量 3 write 3600.
    if (!st.isNull(0) && !st.isNull(1)) {
        auto a = multiplied(st.int64(0), st.int64(1));
        // On overflow the function returns false before the UPDATE, so the old 金額 stays.
        if (!a)
            return false;
        amount = QVariant::fromValue(*a);
    }
    db_.execCached(QStringLiteral("UPDATE ijumei SET 金額=? WHERE 行No=?"), {amount, lineNo});
    return true;
}

std::optional<RateTotals> SlipWork::RecalcTotals(double ratePercent, qint64 discount, qint64 advance)
{
    Transaction tx(db_);
    Statement st = db_.prepare(QStringLiteral("SELECT rowid, 単価, 数量, 送料, %1 FROM ijumei ORDER BY 行No")
                                   .arg(store::col::line::taxRate.name()));
    QList<LineMoney> lines;
    qint64 shipping = 0;
    bool fits = true;
    // Each line gets its amount written. A line that has both price and quantity also joins the
    // money list, with its own 税率 when set.
    while (st.step()) {
        QVariant amount;
        if (!st.isNull(1) && !st.isNull(2)) {
            auto a = multiplied(st.int64(1), st.int64(2));
            // An overflowing line is skipped entirely, including its amount update and its
            // shipping fee. The loop goes on so the other lines still get their amounts.
            if (!a) {
                fits = false;
                continue;
            }
            amount = QVariant::fromValue(*a);
            LineMoney line;
            line.amount = *a;
            if (!st.isNull(4))
                line.rate = st.value(4).toDouble();
            lines << line;
        }
        // A line missing price or quantity has its amount cleared.
        db_.execCached(QStringLiteral("UPDATE ijumei SET 金額=? WHERE rowid=?"), {amount, st.int64(0)});
        // Shipping is summed over every line, even one with no amount. For example, fees of 300
        // and blank give 300. On overflow the earlier sum is kept and the result is marked as not
        // fitting.
        auto sh = added(shipping, st.isNull(3) ? 0 : st.int64(3));
        if (!sh)
            fits = false;
        else
            shipping = *sh;
    }
    // The commit happens even when something did not fit, so the amounts written for the other
    // lines stay.
    tx.commit();
    if (!fits)
        return std::nullopt;
    // The shipping-fee rule is read from the system table on each call.
    const ShippingFeeTax rule = shippingFeeTaxOf(store::systemValue(db_, store::col::system::shippingFeeTax));
    return computeRateTotals(lines, ratePercent, shipping, rule, discount, advance);
}

QStringList SlipWork::lineNumbers()
{
    QStringList out;
    // Returns numbers in text order, which the zero-padding makes the same as numeric order up to
    // 99.
    Statement &st = db_.cached(QStringLiteral("SELECT 行No FROM ijumei ORDER BY 行No"));
    while (st.step())
        out << st.value(0).toString();
    st.reset();
    return out;
}

int SlipWork::lineCount()
{
    Statement &st = db_.cached(QStringLiteral("SELECT COUNT(*) FROM ijumei"));
    // A step that fails counts as 0.
    const int n = st.step() ? st.value(0).toInt() : 0;
    st.reset();
    return n;
}

int SlipWork::filledLineCount()
{
    // Counts the lines with a name or money, which is the opposite of what RemoveEmptyLines
    // deletes.
    Statement &st = db_.cached(QStringLiteral("SELECT COUNT(*) FROM ijumei WHERE NOT (%1 AND %2)").arg(kUnnamed, kNoMoney));
    const int n = st.step() ? st.value(0).toInt() : 0;
    st.reset();
    return n;
}

QString SlipWork::lastLineNo()
{
    // An empty table, or one with only blank numbers, gives "".
    return db_.scalar(QStringLiteral("SELECT 行No FROM ijumei WHERE IFNULL(行No,'')<>'' ORDER BY 行No DESC LIMIT 1"))
        .toString();
}

std::optional<QString> SlipWork::AppendLine()
{
    // An empty number converts to 0, so an empty table appends "01". After "98" the next is "99".
    // After "99", n is 100 and nothing is added.
    const int n = lastLineNo().toInt() + 1;
    if (n >= 100)
        return std::nullopt;
    const QString no = LineNoText(n);
    insertBlank(no);
    return no;
}

bool SlipWork::InsertLine(const QString &c)
{
    const int last = lastLineNo().toInt();
    // The check is made before any change, so a refusal leaves the table as it was.
    if (last >= kMaxLines)
        return false;
    const int at = c.toInt();
    Transaction tx(db_);
    // From the last line backwards each moves one down, so no two lines ever share a number.
    for (int n = last; n >= at; --n)
        db_.execCached(QStringLiteral("UPDATE ijumei SET 行No=? WHERE 行No=?"), {LineNoText(n + 1), LineNoText(n)});
    insertBlank(LineNoText(at));
    tx.commit();
    return true;
}

QString SlipWork::DeleteLine(const QString &c)
{
    Transaction tx(db_);
    // The delete and the renumbering commit together.
    db_.exec(QStringLiteral("DELETE FROM ijumei WHERE 行No=?"), {c});
    Renumber();
    tx.commit();
    // If a later line now has c's number, c is returned. Otherwise the deleted line was the last,
    // and the new last is returned, or "" when none is left. For example, deleting 03 of 01–03
    // returns "02".
    const QStringList nos = lineNumbers();
    if (nos.contains(c))
        return c;
    return nos.isEmpty() ? QString() : nos.last();
}

void SlipWork::Renumber()
{
    Transaction tx(db_);
    QList<qint64> ids;
    // Ordering by rowid as well keeps lines that share a number in insertion order. All ids are
    // read before any update.
    Statement st = db_.prepare(QStringLiteral("SELECT rowid FROM ijumei ORDER BY 行No, rowid"));
    while (st.step())
        ids << st.int64(0);
    // Numbers 01, 03, 07 become 01, 02, 03.
    int n = 1;
    for (qint64 id : ids)
        db_.execCached(QStringLiteral("UPDATE ijumei SET 行No=? WHERE rowid=?"), {LineNoText(n++), id});
    tx.commit();
}

QVariantMap SlipWork::line(const QString &lineNo)
{
    Statement &st = db_.cached(QStringLiteral("SELECT * FROM ijumei WHERE 行No=?"));
    st.bind(0, lineNo);
    // An unknown line gives an empty map.
    const QVariantMap row = st.step() ? rowOf(st) : QVariantMap();
    st.reset();
    return row;
}

QVariant SlipWork::value(const QString &lineNo, const QString &column)
{
    return db_.scalar(QStringLiteral("SELECT %1 FROM ijumei WHERE 行No=?").arg(store::quoteIdent(column)), {lineNo});
}

void SlipWork::setValue(const QString &lineNo, const QString &column, const QVariant &v)
{
    // The value is cut to the column width before it is written.
    db_.exec(QStringLiteral("UPDATE ijumei SET %1=? WHERE 行No=?").arg(store::quoteIdent(column)),
             {fittedToWorkLine(column, v), lineNo});
}

void SlipWork::setValues(const QString &lineNo, const QVariantMap &values)
{
    // An empty map returns without SQL, since an UPDATE with no SET items would not run.
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    // Column names and parameters are built in the same loop so the placeholders line up. The line
    // number is appended last for the WHERE.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << store::quoteIdent(it.key()) + QStringLiteral("=?");
        params << fittedToWorkLine(it.key(), it.value());
    }
    params << lineNo;
    db_.exec(QStringLiteral("UPDATE ijumei SET %1 WHERE 行No=?").arg(sets.join(u',')), params);
}

void SlipWork::SetSender(const QString &lineNo, const QString &code)
{
    // A code that is not found leaves the name and phones null. The code itself is still written
    // unless it is empty.
    const auto c = readCustomer(db_, code);
    setValues(lineNo, {{s(u"送元CODE"), code.isEmpty() ? QVariant() : QVariant(code)},
                       {s(u"送元名"), c ? c->value(s(u"得意先名")) : QVariant()},
                       {s(u"送元電話"), c ? c->value(s(u"電話番号")) : QVariant()},
                       {s(u"送元電話F"), c ? c->value(s(u"電話番号F")) : QVariant()}});
}

void SlipWork::SetRecipient(const QString &lineNo, const QString &code, const QString &takeAwayCode)
{
    const auto c = readCustomer(db_, code);
    // Gives null for every column when the customer was not found.
    auto col = [&c](const char16_t *name) { return c ? c->value(s(name)) : QVariant(); };
    setValues(lineNo, {{s(u"送先CODE"), code.isEmpty() ? QVariant() : QVariant(code)},
                       {s(u"発送先名"), col(u"得意先名")},
                       {s(u"送先電話"), col(u"電話番号")},
                       {s(u"送先電話F"), col(u"電話番号F")},
                       {s(u"送先郵便番号"), col(u"郵便番号")},
                       {s(u"住所1"), col(u"住所1")},
                       {s(u"住所2"), col(u"住所2")},
                       {s(u"住所3"), col(u"住所3")},
                       {s(u"印刷"), !code.isEmpty() && code == takeAwayCode ? QVariant(s(u"－")) : QVariant(QString())}});
}

void SlipWork::SetProduct(const QString &lineNo, const std::optional<QVariantMap> &product)
{
    // Unlike ClearProduct, this sets 数量 and 印刷枚数 to 1.
    if (!product) {
        // The empty product: its columns blank, one piece, one label.
        setValues(lineNo, {{s(u"品番"), QVariant()},
                           {s(u"品名"), QVariant()},
                           {s(u"仕様"), QVariant()},
                           {s(u"単価"), QVariant()},
                           {s(u"数量"), 1},
                           {s(u"印刷枚数"), 1},
                           {s(u"印刷"), QString()},
                           {store::col::line::taxRate.name(), QVariant()}});
        return;
    }
    const QVariantMap &p = *product;
    // The product's default cool kind and のし kind and its tax rate come with it; the clerk
    // may change them on the line afterwards.
    QVariantMap values = productDefaultsForLine(p);
    values.insert({{s(u"品番"), p.value(s(u"品番"))},
                   {s(u"品名"), p.value(s(u"品名"))},
                   {s(u"仕様"), p.value(s(u"仕様"))},
                   {s(u"単価"), p.value(s(u"定価"))},
                   {s(u"数量"), 1},
                   {s(u"印刷枚数"), 1},
                   {s(u"印刷"), text(p, u"送状印刷") == s(u"－") ? QVariant(s(u"－")) : QVariant(QString())}});
    setValues(lineNo, values);
}

void SlipWork::ClearProduct(const QString &lineNo)
{
    // Blanks every product column, quantity and label count included.
    setValues(lineNo, {{s(u"品番"), QVariant()},
                       {s(u"品名"), QVariant()},
                       {s(u"仕様"), QVariant()},
                       {s(u"単価"), QVariant()},
                       {s(u"数量"), QVariant()},
                       {s(u"印刷枚数"), QVariant()},
                       {s(u"印刷"), QString()},
                       {store::col::line::taxRate.name(), QVariant()}});
}

void SlipWork::SetQuantity(const QString &lineNo, const std::optional<qint64> &quantity)
{
    // No quantity writes null to both columns, so they stay equal.
    const QVariant q = quantity ? QVariant::fromValue(*quantity) : QVariant();
    setValues(lineNo, {{s(u"数量"), q}, {s(u"印刷枚数"), q}});
}

void SlipWork::SetLabelMark(const QString &lineNo, LabelMark mark, const QDate &today, bool shipDateSeparately)
{
    switch (mark) {
    case LabelMark::Waiting:
        setValues(lineNo, {{s(u"印刷"), QString()}, {s(u"発送日"), QVariant()}});
        break;
    case LabelMark::Printed:
        // With separate ship dates only the mark changes. Otherwise the ship date is set to today
        // as yyyy-MM-dd.
        if (shipDateSeparately)
            setValue(lineNo, s(u"印刷"), s(u"○"));
        else
            setValues(lineNo, {{s(u"印刷"), s(u"○")}, {s(u"発送日"), today.toString(QStringLiteral("yyyy-MM-dd"))}});
        break;
    case LabelMark::NotNeeded:
        setValue(lineNo, s(u"印刷"), s(u"－"));
        break;
    }
}

void SlipWork::CopyLinesFrom(const QString &slipNo, const QDate &slipDate)
{
    Transaction tx(db_);
    // A slip with no stored lines changes nothing, and the work table keeps what it had.
    const bool any = db_.scalar(QStringLiteral("SELECT 1 FROM djumei WHERE 伝票No=? LIMIT 1"), {slipNo}).isValid();
    if (any) {
        // Runs inside this transaction together with the clearing steps below.
        LoadLines(slipNo);
        // A copy is new lines: nothing kept for the copied ones belongs to it. The gift details
        // go with them; a requested date already before the new slip's date does not.
        db_.exec(QStringLiteral("UPDATE ijumei SET 印刷='', 発送日=NULL, 発送予定日=NULL, 元伝行No=NULL"));
        const QString date = store::quoteIdent(store::col::line::deliveryDate.name());
        // Dates are compared as yyyy-MM-dd text, which sorts in date order.
        db_.exec(QStringLiteral("UPDATE ijumei SET %1=NULL WHERE %1 IS NOT NULL AND %1<?").arg(date),
                 {slipDate.toString(QStringLiteral("yyyy-MM-dd"))});
    }
    tx.commit();
}

QStringList senderHistoryCodes(Database &db, const QString &ordererCode)
{
    QStringList out;
    // GROUP BY lists each sender code once.
    Statement st = db.prepare(QStringLiteral("SELECT 送元code FROM djumei WHERE 得意先CODE=? GROUP BY 送元code"));
    st.bind(0, ordererCode);
    while (st.step())
        out << st.value(0).toString();
    return out;
}

QStringList recipientHistoryCodes(Database &db, const QString &senderCode)
{
    QStringList out;
    // Blank sender codes are left out, so an empty senderCode gives no rows.
    Statement st = db.prepare(
        QStringLiteral("SELECT 送先code FROM djumei WHERE 送元CODE=? AND 送元CODE<>'' GROUP BY 送先code"));
    st.bind(0, senderCode);
    while (st.step())
        out << st.value(0).toString();
    return out;
}

void tickCustomers(Database &db, const QStringList &codes)
{
    Transaction tx(db);
    // Clears every earlier tick and then ticks the given codes, in one transaction. A code not in
    // mtokui ticks nothing.
    db.exec(QStringLiteral("UPDATE mtokui SET 履歴MK='' WHERE 履歴MK='○'"));
    for (const QString &c : codes)
        db.execCached(QStringLiteral("UPDATE mtokui SET 履歴MK='○' WHERE 得意先code=?"), {c});
    tx.commit();
}

} // namespace orders
