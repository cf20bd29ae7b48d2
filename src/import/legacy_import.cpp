/*
 * Imports another program's dBASE tables into our tables in six steps inside one transaction, from
 * either the old or the newer file layout. Run drives the steps; its copy opens a source table,
 * checks the fields the step needs, clears or reseeds the destination, and for every live row lets
 * TableWriter convert the same-named columns to our types before the step's lambda sets the
 * derived ones and the row is written. Step 6 sets the counters from the source, fills year, month
 * and postal codes, and commits. DbfError and CounterError are rethrown as LegacyImportError.
 */
#include "legacy_import.h"

#include "dbf_reader.h"

#include "common/text_routines.h"
#include "store/counters.h"
#include "store/schema.h"
#include "store/sjis.h"
#include "store/sql_error.h"
#include "store/tables.h"
#include "upkeep/startup_upgrade.h"
#include "upkeep/upkeep_probe.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QVariantList>
#include <cmath>
#include <memory>
#include <optional>

namespace import {

namespace {

using store::ColType;

// Builds a QString from a UTF-16 literal, so the Japanese names are written once as u"..." text.
QString u(const char16_t *t) { return QString::fromUtf16(t); }

[[noreturn]] void fail(const QString &text) { throw LegacyImportError(text); }

QString where(const DbfTable &t, int row, const QString &field)
{
    // The file name, the 1-based row and the field, for messages.
    return QStringLiteral("%1 の %2 行目、列 %3").arg(QFileInfo(t.path()).fileName()).arg(row + 1).arg(field);
}

// A number as dBASE writes it (blanks around, a sign, a decimal point); nothing for an empty value.
std::optional<double> numberOf(const QString &text, bool *ok)
{
    *ok = true;
    // An empty value is no number but still ok: convert stores NULL for it and integerOf 0.
    if (text.isEmpty())
        return std::nullopt;
    const double v = text.toDouble(ok);
    // Non-finite results are refused like text that is not a number.
    if (!*ok || !std::isfinite(v))
        *ok = false;
    return v;
}

qint64 integerOf(const DbfTable &t, int row, int field)
{
    const QString s = t.text(row, field);
    bool ok = true;
    const auto v = numberOf(s, &ok);
    if (!ok)
        fail(QStringLiteral("%1 の値「%2」が数字ではありません（型が違います）").arg(where(t, row, t.fields().at(field).name), s));
    // Rounded to the nearest whole number, halves away from zero: "12.5" gives 13, "-12.5" gives
    // -13.
    return v ? std::llround(*v) : 0;
}

// The source value converted to the destination column's type.
QVariant convert(const DbfTable &t, int row, int field, const store::ColumnDef &col)
{
    const QString s = t.text(row, field);
    const DbfField &f = t.fields().at(field);
    auto wrong = [&] {
        fail(QStringLiteral("%1 の値「%2」が %3 の型に合いません（型が違います）").arg(where(t, row, f.name), s, col.name));
    };
    switch (col.type) {
    case ColType::Text:
        // Text is cut to the column's width as sjis::leftBytes measures it; a width of 0 leaves it
        // whole.
        return col.width > 0 ? sjis::leftBytes(s, col.width) : s;
    case ColType::Memo:
    case ColType::DateTime:
    case ColType::Time:
        return s;
    case ColType::Integer:
    case ColType::SmallInt:
    case ColType::Money:
    case ColType::AutoInc:
    case ColType::Float: {
        // Date and logical source fields are never taken into a numeric column, even when their
        // text would parse.
        if (f.type == 'D' || f.type == 'L')
            wrong();
        bool ok = true;
        const auto v = numberOf(s, &ok);
        if (!ok)
            wrong();
        if (!v)
            return {};
        // "12.6" goes into a Float column as 12.6 and into the integer types as 13.
        return col.type == ColType::Float ? QVariant(*v) : QVariant(static_cast<qlonglong>(std::llround(*v)));
    }
    case ColType::Logical: {
        // An empty or "?" logical is NULL; otherwise only the first character decides, case
        // folded, so "yes" is 1 and "No" is 0.
        if (s.isEmpty() || s == u"?")
            return {};
        const QChar c = s.at(0).toUpper();
        if (c == u'T' || c == u'Y' || c == u'1')
            return 1;
        if (c == u'F' || c == u'N' || c == u'0')
            return 0;
        wrong();
        return {};
    }
    case ColType::Date: {
        // An all-zero date is NULL like an empty one.
        if (s.isEmpty() || s == u"00000000")
            return {};
        if (f.type != 'D' && f.type != 'C')
            wrong();
        // The three layouts are tried in order; whichever parses, the stored text is yyyy-MM-dd.
        QDate d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            d = QDate::fromString(s, QStringLiteral("yyyy/MM/dd"));
        if (!d.isValid())
            d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            wrong();
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    case ColType::Blob:
        return {};
    }
    // Reached only by a type not listed above, which is stored as the text.
    return s;
}

// Rows of one source table written into one table of ours: the columns with matching names
// copied, then the derived ones set by the step.
class TableWriter {
public:
    TableWriter(store::Database &db, const QString &table, const DbfTable &src, const QStringList &derived, bool update)
        : db_(db), src_(src)
    {
        // The destination must be a table the schema knows.
        const store::TableDef *def = store::findTable(table);
        if (!def)
            fail(QStringLiteral("テーブルがありません: ") + table);
        for (int i = 0; i < src.fields().size(); ++i) {
            const DbfField &f = src.fields().at(i);
            // A source field is copied only when our table has a column of its name; if two fields
            // give the same column, the first one keeps it.
            const store::ColumnDef *c = def->column(f.name);
            if (!c || f.type == 'M' || index_.contains(c->name.toLower()))
                continue;   // a memo field holds only a block number of another file
            index_.insert(c->name.toLower(), static_cast<int>(cols_.size()));
            cols_ << *c;
            fields_ << i;
        }
        // Derived columns are added after the copied ones with field -1; one that is also a copied
        // column keeps its place, and the step's set overwrites the copied value.
        for (const QString &d : derived) {
            const store::ColumnDef *c = def->column(d);
            if (!c)
                fail(QStringLiteral("列がありません: %1.%2").arg(table, d));
            if (!index_.contains(c->name.toLower())) {
                index_.insert(c->name.toLower(), static_cast<int>(cols_.size()));
                cols_ << *c;
                fields_ << -1;
            }
        }
        QStringList names, marks;
        for (const store::ColumnDef &c : cols_) {
            names << (update ? store::quoteIdent(c.name) + QStringLiteral("=?") : store::quoteIdent(c.name));
            marks << QStringLiteral("?");
        }
        // The UPDATE has no WHERE clause, so each write sets these columns on every row of the
        // table; step 1 uses it on the freshly seeded table.
        sql_ = update ? QStringLiteral("UPDATE %1 SET %2").arg(store::quoteIdent(table), names.join(u", "))
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(store::quoteIdent(table), names.join(u", "), marks.join(u", "));
        // One value slot for each column, reused for every row.
        values_.resize(cols_.size());
    }

    void load(int row)
    {
        row_ = row;
        // Copied columns are converted afresh for each row; derived ones start as NULL until the
        // step sets them.
        for (int i = 0; i < cols_.size(); ++i)
            values_[i] = fields_.at(i) >= 0 ? convert(src_, row, fields_.at(i), cols_.at(i)) : QVariant();
    }
    // Column names are compared in lower case.
    void set(const QString &column, const QVariant &v) { values_[index_.value(column.toLower())] = v; }
    QVariant value(const QString &column) const
    {
        // A column not in the writer reads as a null QVariant.
        const int i = index_.value(column.toLower(), -1);
        return i < 0 ? QVariant() : values_.at(i);
    }
    void write()
    {
        try {
            db_.execCached(sql_, values_);
        } catch (const store::SqlError &e) {
            // A constraint error becomes a message naming the source file and 1-based row; other
            // SQL errors are rethrown as they are.
            if (e.isConstraint())
                fail(QStringLiteral("%1 の %2 行目が取り込めません（番号が重なっています）\r%3")
                         .arg(QFileInfo(src_.path()).fileName())
                         .arg(row_ + 1)
                         .arg(e.message()));
            throw;
        }
    }

private:
    store::Database &db_;
    const DbfTable &src_;
    QList<store::ColumnDef> cols_;
    QList<int> fields_;
    QHash<QString, int> index_;
    QVariantList values_;
    QString sql_;
    int row_ = 0;
};

class Run {
public:
    Run(store::Database &db, LegacyVersion v, const QString &folder, const LegacyProgress &p)
        : db_(db), old_(v == LegacyVersion::Old), folder_(folder), p_(p)
    {
    }

    std::unique_ptr<DbfTable> open(const QString &file)
    {
        const QString path = findFileNoCase(folder_, file);
        if (path.isEmpty())
            fail(QStringLiteral("%1 が見つかりません\r%2").arg(file, QDir::toNativeSeparators(folder_)));
        cachedTable_ = nullptr;   // a new table may take a closed one's place in memory
        try {
            return std::make_unique<DbfTable>(path);
        } catch (const DbfError &e) {
            // fail never returns, so the function needs no return after it.
            fail(e.message());
        }
    }

    // The source's field, which the step needs.
    int need(const DbfTable &t, const QString &field)
    {
        // Asked for every row: the answer is kept for the table being read.
        if (&t != cachedTable_) {
            cachedTable_ = &t;
            cachedFields_.clear();
        }
        if (const auto it = cachedFields_.constFind(field); it != cachedFields_.cend())
            return it.value();
        const int i = t.fieldIndex(field);
        if (i < 0)
            fail(QStringLiteral("%1 に列 %2 がありません").arg(QFileInfo(t.path()).fileName(), field));
        cachedFields_.insert(field, i);
        return i;
    }

    QList<int> liveRows(const DbfTable &t)
    {
        QList<int> rows;
        // Deleted records are left out; the numbers kept are the source's own row positions.
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.isDeleted(r))
                rows << r;
        return rows;
    }

    void notice(const QString &text)
    {
        result_.notices << text;
        if (p_.notice)
            p_.notice(text);
    }

    void rowsDone(int done, int total)
    {
        // Progress is reported every 500 rows and once more at the last.
        if (p_.rows && (done % 500 == 0 || done == total))
            p_.rows(done, total);
    }

    void seed(const QString &table)
    {
        // The table is emptied first, then refilled by its seed function when it has one.
        db_.exec(QStringLiteral("DELETE FROM %1").arg(store::quoteIdent(table)));
        if (const store::TableDef *t = store::findTable(table); t && t->seed)
            t->seed(db_);
    }

    // Steps 1-5: whole table in, derived columns set by `derive`. Returns the rows written.
    int copy(const QString &file, const QString &table, const QString &emptyMessage, const QStringList &derived,
             const QStringList &needed, const std::function<void(TableWriter &, const DbfTable &, int)> &derive,
             bool update = false, bool seeded = false)
    {
        auto src = open(file);
        // The file is opened and every needed field checked before anything is deleted, so a
        // missing file or field fails with the destination untouched.
        for (const QString &n : needed)
            need(*src, n);
        const QList<int> rows = liveRows(*src);
        // A source without live rows gives a notice and leaves the destination as it was, not
        // emptied.
        if (rows.isEmpty()) {
            notice(emptyMessage);
            return 0;
        }
        if (seeded)
            seed(table);
        else
            db_.exec(QStringLiteral("DELETE FROM %1").arg(store::quoteIdent(table)));
        TableWriter w(db_, table, *src, derived, update);
        int done = 0;
        for (int r : rows) {
            w.load(r);
            // derive runs after load, so it can read the copied values through w.value and replace
            // them.
            derive(w, *src, r);
            w.write();
            rowsDone(++done, static_cast<int>(rows.size()));
        }
        return done;
    }

    QString text(const DbfTable &t, int row, const QString &field) { return t.text(row, need(t, field)); }
    qint64 integer(const DbfTable &t, int row, const QString &field) { return integerOf(t, row, need(t, field)); }

    void step(int n)
    {
        if (p_.step)
            p_.step(legacyStepCaption(n), n);
    }

    LegacyImportResult run()
    {
        // The counters service formats slip numbers in step 4 and is set in step 6.
        store::CounterService counters(db_);
        const QString circle = u(u"○");
        store::Transaction tx(db_);

        step(1);
        // Seeded and updated: the seeded row gets the source's values. ﾔﾏﾄ取扱店CODE comes from the
        // source's 取扱店2, and the old layout also maps its company name, bank and account fields to
        // ours.
        copy(QStringLiteral("system.dbf"), QStringLiteral("system"), QStringLiteral("SYSTEM.DBFがありません"),
             old_ ? QStringList{u(u"ﾔﾏﾄ取扱店CODE"), u(u"自社名"), u(u"銀行1"), u(u"口座1")} : QStringList{u(u"ﾔﾏﾄ取扱店CODE")},
             old_ ? QStringList{u(u"会社名"), u(u"銀行"), u(u"口座"), u(u"取扱店2")} : QStringList{u(u"取扱店2")},
             [&](TableWriter &w, const DbfTable &t, int r) {
                 w.set(u(u"ﾔﾏﾄ取扱店CODE"), text(t, r, u(u"取扱店2")));
                 if (old_) {
                     w.set(u(u"自社名"), text(t, r, u(u"会社名")));
                     w.set(u(u"銀行1"), text(t, r, u(u"銀行")));
                     w.set(u(u"口座1"), text(t, r, u(u"口座")));
                 }
             },
             true, true);
        upkeep::upkeepProbe(QStringLiteral("legacy:company"));

        step(2);
        // Every customer gets the digits of 電話番号 as 電話番号F and 様 as 敬称.
        result_.customers = copy(QStringLiteral("mtokui.dbf"), QStringLiteral("mtokui"), QStringLiteral("MTOKUI.DBFがありません"),
                                 {u(u"電話番号F"), u(u"敬称")}, {u(u"電話番号")},
                                 [&](TableWriter &w, const DbfTable &t, int r) {
                                     w.set(u(u"電話番号F"), minori::DigitsOnly(text(t, r, u(u"電話番号"))));
                                     w.set(u(u"敬称"), u(u"様"));
                                 },
                                 false, true);
        upkeep::upkeepProbe(QStringLiteral("legacy:customers"));

        step(3);
        // Every product is marked ○ for 送状印刷; the old layout also maps its product code and
        // selling price.
        result_.products = copy(QStringLiteral("msyohin.dbf"), QStringLiteral("msyohin"), QStringLiteral("MSYOHIN.DBFがありません"),
                                old_ ? QStringList{u(u"送状印刷"), u(u"品番"), u(u"定価")} : QStringList{u(u"送状印刷")},
                                old_ ? QStringList{u(u"品名code"), u(u"販売価格")} : QStringList{},
                                [&](TableWriter &w, const DbfTable &t, int r) {
                                    w.set(u(u"送状印刷"), circle);
                                    if (old_) {
                                        w.set(u(u"品番"), text(t, r, u(u"品名code")));
                                        w.set(u(u"定価"), integer(t, r, u(u"販売価格")));
                                    }
                                });

        step(4);
        const QStringList slipMarks{u(u"入金"), u(u"印刷"), u(u"明細印刷"), u(u"電話番号F"), u(u"請求金額")};
        if (!old_) {
            // The newer layout bills the total amount, and all three marks are set to ○ on every
            // slip.
            result_.slips = copy(QStringLiteral("djutden.dbf"), QStringLiteral("djuden"), QStringLiteral("DJUTDEN.DBFがありません"),
                                 slipMarks, {u(u"合計金額"), u(u"電話番号")}, [&](TableWriter &w, const DbfTable &t, int r) {
                                     w.set(u(u"請求金額"), integer(t, r, u(u"合計金額")));
                                     for (const char16_t *m : {u"入金", u"印刷", u"明細印刷"})
                                         w.set(u(m), circle);
                                     w.set(u(u"電話番号F"), minori::DigitsOnly(text(t, r, u(u"電話番号"))));
                                 });
        } else {
            // The old layout's 売上伝番 becomes a slip number formatted by the DJUDEN counter, and its
            // sales total is both the total and the billed amount.
            result_.slips = copy(QStringLiteral("duriden.dbf"), QStringLiteral("djuden"), QStringLiteral("DURIDEN.DBFがありません"),
                                 slipMarks + QStringList{u(u"伝票No"), u(u"本体価格"), u(u"合計金額")},
                                 {u(u"売上伝番"), u(u"売上額"), u(u"売上合計"), u(u"電話番号")},
                                 [&](TableWriter &w, const DbfTable &t, int r) {
                                     w.set(u(u"伝票No"), counters.format(QStringLiteral("DJUDEN"),
                                                                         QString::number(integer(t, r, u(u"売上伝番")))));
                                     w.set(u(u"本体価格"), integer(t, r, u(u"売上額")));
                                     const qint64 total = integer(t, r, u(u"売上合計"));
                                     w.set(u(u"合計金額"), total);
                                     w.set(u(u"請求金額"), total);
                                     for (const char16_t *m : {u"入金", u"印刷", u"明細印刷"})
                                         w.set(u(m), circle);
                                     w.set(u(u"電話番号F"), minori::DigitsOnly(text(t, r, u(u"電話番号"))));
                                 });
        }
        upkeep::upkeepProbe(QStringLiteral("legacy:slips"));

        step(5);
        const QStringList lineDerived{u(u"行No"), u(u"伝行No"), u(u"印刷"), u(u"送元電話F"), u(u"送先電話F")};
        if (!old_) {
            result_.lines = copy(QStringLiteral("djutmei.dbf"), QStringLiteral("djumei"), QStringLiteral("DJUTMEI.DBFがありません"),
                                 lineDerived, {u(u"受注行"), u(u"印刷FLG"), u(u"送元電話"), u(u"送先電話")},
                                 [&](TableWriter &w, const DbfTable &t, int r) {
                                     qint64 n = integer(t, r, u(u"受注行"));
                                     // A zero line number is stored as 10. Example: 受注行 3 gives
                                     // 行No "03" and 伝行No = 伝票No + "03", with 伝票No as copied from
                                     // the source by load.
                                     if (n == 0)
                                         n = 10;
                                     const QString lineNo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                                     w.set(u(u"行No"), lineNo);
                                     w.set(u(u"伝行No"), w.value(u(u"伝票No")).toString() + lineNo);
                                     w.set(u(u"印刷"), text(t, r, u(u"印刷FLG")) == u"2" ? circle : QString());
                                     w.set(u(u"送元電話F"), minori::DigitsOnly(text(t, r, u(u"送元電話"))));
                                     w.set(u(u"送先電話F"), minori::DigitsOnly(text(t, r, u(u"送先電話"))));
                                 });
        } else {
            // The width of the counter's formatted "0" is the width of a slip number.
            const int width = static_cast<int>(counters.format(QStringLiteral("DJUDEN"), QStringLiteral("0")).size());
            result_.lines = copy(QStringLiteral("durimei.dbf"), QStringLiteral("djumei"), QStringLiteral("DURIMEI.DBFがありません"),
                                 lineDerived + QStringList{u(u"伝票No"), u(u"送先CODE"), u(u"送先電話"), u(u"品番")},
                                 {u(u"売上伝番"), u(u"印刷FLG"), u(u"発送先CODE"), u(u"電話番号"), u(u"品名CODE")},
                                 [&](TableWriter &w, const DbfTable &t, int r) {
                                     const QString s = text(t, r, u(u"売上伝番"));
                                     // Example with width 10: 売上伝番 "1234501" gives slip
                                     // "0000012345", line "01" and key "000001234501".
                                     const QString slip = (QStringLiteral("0000000000") + s.left(5)).right(width);
                                     const QString line = s.right(2);
                                     w.set(u(u"伝票No"), slip);
                                     w.set(u(u"行No"), line);
                                     w.set(u(u"伝行No"), slip + line);
                                     w.set(u(u"印刷"), text(t, r, u(u"印刷FLG")) == u"2" ? circle : QString());
                                     w.set(u(u"送先CODE"), text(t, r, u(u"発送先CODE")));
                                     const QString phone = text(t, r, u(u"電話番号"));
                                     w.set(u(u"送先電話"), phone);
                                     w.set(u(u"品番"), text(t, r, u(u"品名CODE")));
                                     // 送元電話F is taken from the 送元電話 value copied by load, not from
                                     // a field read here.
                                     w.set(u(u"送元電話F"), minori::DigitsOnly(w.value(u(u"送元電話")).toString()));
                                     w.set(u(u"送先電話F"), minori::DigitsOnly(phone));
                                 });
        }
        upkeep::upkeepProbe(QStringLiteral("legacy:lines"));

        step(6);
        // The counters come after all tables are in, then the year, month and postal-code fills
        // run on the imported rows.
        counterStep(counters);
        // What the start-up tasks would fill on the imported slips and lines.
        upkeep::fillYearAndMonth(db_);
        upkeep::fillRecipientPostalCodes(db_);
        upkeep::upkeepProbe(QStringLiteral("legacy:before commit"));
        // Nothing of the six steps is committed before this point; any throw above leaves before
        // it.
        tx.commit();
        return result_;
    }

    void counterStep(store::CounterService &counters)
    {
        const QString customerCounter = QStringLiteral("顧客マスターのカウンターが設定できません");
        const QString slipCounter = QStringLiteral("受注伝票のカウンターが設定できません");
        // Newer layout: the customer counter comes from the first live row of system.dbf and the
        // slip counter from the count.dbf row whose 区分 is JUCHU in any case. Each missing piece
        // gives a notice and ends the step, leaving the counters after it unset.
        if (!old_) {
            auto sys = open(QStringLiteral("system.dbf"));
            const QList<int> rows = liveRows(*sys);
            if (rows.isEmpty())
                return notice(QStringLiteral("SYSTEM.DBFがありません"));
            if (!counters.find(QStringLiteral("MTOKUI")))
                return notice(customerCounter);
            counters.setCounter(QStringLiteral("MTOKUI"), integer(*sys, rows.first(), u(u"得意先番")));
            auto count = open(QStringLiteral("count.dbf"));
            const QList<int> countRows = liveRows(*count);
            if (countRows.isEmpty())
                return notice(QStringLiteral("COUNT.DBFがありません"));
            const int kind = need(*count, u(u"区分"));
            int juchu = -1;
            for (int r : countRows)
                if (count->text(r, kind).compare(QStringLiteral("JUCHU"), Qt::CaseInsensitive) == 0) {
                    juchu = r;
                    break;
                }
            if (juchu < 0 || !counters.find(QStringLiteral("DJUDEN")))
                return notice(slipCounter);
            counters.setCounter(QStringLiteral("DJUDEN"), integer(*count, juchu, u(u"実NO")));
        } else {
            // Old layout: each counter is set to the largest code in its source table; a table
            // without live rows leaves the counter as it is.
            if (!counters.find(QStringLiteral("MTOKUI")))
                return notice(customerCounter);
            if (const auto m = maxOf(QStringLiteral("mtokui.dbf"), u(u"得意先code")))
                counters.setCounter(QStringLiteral("MTOKUI"), *m);
            if (!counters.find(QStringLiteral("DJUDEN")))
                return notice(slipCounter);
            if (const auto m = maxOf(QStringLiteral("duriden.dbf"), u(u"売上伝番")))
                counters.setCounter(QStringLiteral("DJUDEN"), *m);
        }
    }

    // The largest value of a column as an integer; nothing for a table without rows.
    std::optional<qint64> maxOf(const QString &file, const QString &field)
    {
        auto t = open(file);
        const int f = need(*t, field);
        std::optional<qint64> best;
        // Every live row is parsed as an integer, an empty value as 0, and a value that is not a
        // number fails the import.
        for (int r : liveRows(*t)) {
            const qint64 v = integerOf(*t, r, f);
            if (!best || v > *best)
                best = v;
        }
        return best;
    }

private:
    store::Database &db_;
    bool old_;
    QString folder_;
    const LegacyProgress &p_;
    LegacyImportResult result_;
    const DbfTable *cachedTable_ = nullptr;
    QHash<QString, int> cachedFields_;
};

} // namespace

QString legacyStepCaption(int step)
{
    static const char16_t *const captions[] = {u"1/6 自社マスター　処理中", u"2/6 得意先マスター　処理中",
                                               u"3/6 商品マスター　処理中", u"4/6 受注伝票　処理中",
                                               u"5/6 受注伝票明細　処理中", u"6/6 カウンター　処理中"};
    // Steps 1 to 6 have a caption; any other number gives an empty text.
    return step >= 1 && step <= 6 ? QString::fromUtf16(captions[step - 1]) : QString();
}

LegacyImportResult importLegacyData(store::Database &db, LegacyVersion version, const QString &folder,
                                    const LegacyProgress &progress)
{
    try {
        // The two source errors are turned into the one error callers catch; others pass through
        // unchanged.
        return Run(db, version, folder, progress).run();
    } catch (const DbfError &e) {
        throw LegacyImportError(e.message());
    } catch (const store::CounterError &e) {
        throw LegacyImportError(e.message());
    }
}

} // namespace import
