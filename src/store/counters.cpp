/*
 * Issues and formats numbers from named rows of the Counter table. find reads a row and validates
 * COUNTER and the width, and row turns an absent row into a Missing error. peek and take compute
 * the next number and refuse it when it would overflow the width; take also stores it inside a
 * transaction. counterFormat and counterNumber write a number the counter's way, with or without
 * zero-padding.
 */
#include "counters.h"

namespace store {

namespace {

const QString kZeros = QStringLiteral("00000000000");   // eleven zeros, at most that many are added

CounterError badValue(const QString &name, const QString &value)
{
    return CounterError(CounterError::Kind::BadValue,
                        QStringLiteral("カウンター %1 の COUNTER が数値ではありません: %2").arg(name, value));
}

bool isTrue(const QVariant &v)
{
    if (v.isNull())
        return false;
    const QString s = v.toString().trimmed().toLower();
    // Empty text, "0" and "false" in any case read as false, and any other text counts as true.
    return !(s.isEmpty() || s == u"0" || s == u"false");
}

// The number after the counter's last one, refused when it no longer fits the width.
qint64 nextNumber(const CounterRow &r)
{
    const qint64 next = r.counter + 1;
    // Only widths from 1 to 18 are enforced, because 19 digits hold any qint64. With width 8 and
    // COUNTER 99999999, next has nine digits and throws.
    if (r.width >= 1 && r.width < 19 && QString::number(next < 0 ? -next : next).size() > r.width)
        throw CounterError(CounterError::Kind::Exhausted,
                           QStringLiteral("カウンター %1 の番号が %2 桁を使い切りました（現在 %3）。\r"
                                          "これ以上番号を付けられません。カウンターの設定を確認してください。")
                               .arg(r.name)
                               .arg(r.width)
                               .arg(r.counter));
    return next;
}

} // namespace

QString counterFormat(const QString &text, bool zeroPad, int width)
{
    if (!zeroPad)
        return text;
    // With zero-padding, "12" and width 8 give "00000012", and a text longer than the width keeps
    // only its last width characters.
    return (kZeros + text).right(width);
}

QString counterNumber(qint64 n, bool zeroPad, int width)
{
    // Digits only: no sign, no separators.
    const QString digits = QString::number(n < 0 ? -static_cast<quint64>(n) : static_cast<quint64>(n));
    return counterFormat(digits, zeroPad, width);
}

QString CounterService::missingMessage(const QString &name) { return QStringLiteral("カンターなし ") + name; }

std::optional<CounterRow> CounterService::find(const QString &name)
{
    Statement &st = db_.cached(QStringLiteral("SELECT 名称, COUNTER, 自動ゼロ付加, フィールドサイズ FROM Counter WHERE 名称=?"));
    st.bind(0, name);
    if (!st.step()) {
        st.reset();
        return std::nullopt;
    }
    const QVariant name0 = st.value(0), counter = st.value(1), pad = st.value(2), width = st.value(3);
    st.reset();   // read everything; the statement holds nothing open between operations

    CounterRow r;
    r.name = name0.toString();
    if (!counter.isNull()) {
        // Only a whole number counts; text or a fraction in COUNTER would give a wrong number.
        bool ok = false;
        const qint64 n = counter.typeId() == QMetaType::LongLong || counter.typeId() == QMetaType::Int
                             ? counter.toLongLong(&ok)
                             : counter.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw badValue(name, counter.toString());
        r.counter = n;
    }
    r.zeroPad = isTrue(pad);
    bool widthOk = false;
    // A null width reads as 0, which only matters with zero-padding, where it raises BadWidth.
    r.width = width.isNull() ? 0 : width.toString().trimmed().toInt(&widthOk);
    if (r.zeroPad && (!widthOk || r.width < 1))
        throw CounterError(CounterError::Kind::BadWidth,
                           QStringLiteral("カウンター %1 のフィールドサイズが正しくありません: %2")
                               .arg(name, width.isNull() ? QStringLiteral("(空)") : width.toString()));
    return r;
}

CounterRow CounterService::row(const QString &name)
{
    std::optional<CounterRow> r = find(name);
    if (!r)
        throw CounterError(CounterError::Kind::Missing, missingMessage(name));
    return *r;
}

QString CounterService::peek(const QString &name)
{
    const CounterRow r = row(name);
    return counterNumber(nextNumber(r), r.zeroPad, r.width);
}

QString CounterService::take(const QString &name)
{
    // The read, the check and the update all run inside one transaction. If nextNumber throws,
    // commit is never reached and no update has been issued.
    Transaction tx(db_);
    const CounterRow r = row(name);
    const qint64 next = nextNumber(r);
    db_.execCached(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称=?"), {QVariant::fromValue(next), name});
    tx.commit();
    return counterNumber(next, r.zeroPad, r.width);
}

QString CounterService::format(const QString &name, const QString &text)
{
    const CounterRow r = row(name);
    return counterFormat(text, r.zeroPad, r.width);
}

bool CounterService::reset(const QString &name)
{
    Transaction tx(db_);
    const int changed = db_.exec(QStringLiteral("UPDATE Counter SET COUNTER=0 WHERE 名称=?"), {name});
    tx.commit();
    return changed > 0;
}

void CounterService::setCounter(const QString &name, qint64 value)
{
    Transaction tx(db_);
    // Unlike reset, a missing name throws here, and the value is stored as given, without the
    // width check that nextNumber applies.
    if (db_.exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称=?"), {QVariant::fromValue(value), name}) == 0)
        throw CounterError(CounterError::Kind::Missing, missingMessage(name));
    tx.commit();
}

} // namespace store
