/*
 * Implements the customer address check over mtokui through an AddressLookup. It lists customers
 * by mark, marks every customer automatically, proposes a correction, validates it and writes it
 * back. runAutomaticCheck and planCorrection both start from the verdict of judgeAddress.
 * planCorrection adds the rows of the old code, the lookup's exact or fuzzy candidates, and an
 * Adoption chosen in a fixed order of precedence. writeBackCorrection reads the customer again
 * inside its transaction and writes only when the address seen earlier still stands.
 */
#include "address_check.h"

#include "address_text.h"
#include "town_area.h"
#include "store/sjis.h"

namespace address {

namespace {
// Each transaction holds up to this many updates. For example, 12,000 customers commit three
// times: 5,000, 5,000 and 2,000.
constexpr int kBatch = 5000;   // marks per commit
QString text(const store::Statement &st, int i) { return st.isNull(i) ? QString() : st.value(i).toString(); }
} // namespace

Query customerListQuery(CheckView view)
{
    // The array is indexed by the enum's value, so its order must follow CheckView. The empty
    // entry for All is never used.
    static const QString marks[] = {QString(), kMarkOk, kMarkCheck, kMarkEmpty};
    if (view == CheckView::All)
        return {QStringLiteral("SELECT * FROM mtokui ORDER BY 得意先code"), {}};
    return {QStringLiteral("SELECT * FROM mtokui WHERE 住所確認=? ORDER BY 得意先code"), {marks[static_cast<int>(view)]}};
}

CheckCounts runAutomaticCheck(store::Database &db, const AddressLookup &lookup,
                              const std::function<bool(int, int)> &step)
{
    CheckCounts c;
    // Runs before any batch transaction, so every mark is already cleared even when the run stops
    // at the first customer.
    db.exec(QStringLiteral("UPDATE mtokui SET 住所確認=NULL"));
    struct Row {
        qint64 rowid;
        QString postal, address;
    };
    std::vector<Row> rows;
    {
        store::Statement st = db.prepare(QStringLiteral("SELECT rowid, 郵便番号, 住所1, 住所2, 住所3 FROM mtokui ORDER BY 得意先code"));
        while (st.step())
            rows.push_back({st.int64(0), text(st, 1), text(st, 2) + text(st, 3) + text(st, 4)});
    }
    c.total = static_cast<int>(rows.size());
    const QString update = QStringLiteral("UPDATE mtokui SET 住所確認=? WHERE rowid=?");
    size_t i = 0;
    // Each pass opens one transaction for up to kBatch customers. A stop breaks the inner loop,
    // but the updates already made in that batch are still committed below.
    while (i < rows.size() && !c.stopped) {
        store::Transaction tx(db);
        for (int n = 0; n < kBatch && i < rows.size(); ++n, ++i) {
            // step receives the index of the customer about to be checked, 0 for the first. An
            // empty step never stops the run.
            if (step && !step(static_cast<int>(i), c.total)) {
                c.stopped = true;
                break;
            }
            const Verdict v = judgeAddress(lookup, rows[i].postal, rows[i].address);
            db.execCached(update, {v.mark, rows[i].rowid});
            ++c.checked;
            // Any mark other than ok or empty is counted as to-check.
            if (v.mark == kMarkOk)
                ++c.ok;
            else if (v.mark == kMarkEmpty)
                ++c.empty;
            else
                ++c.toCheck;
        }
        tx.commit();
    }
    return c;
}

// Returns nullopt when no customer has this code.
std::optional<CustomerAddress> readCustomerAddress(store::Database &db, const QString &code)
{
    store::Statement st = db.prepare(QStringLiteral(
        "SELECT 得意先CODE, 得意先名, 電話番号, 郵便番号, 住所1, 住所2, 住所3, 住所確認 FROM mtokui WHERE 得意先code=?"));
    st.bind(0, code);
    if (!st.step())
        return std::nullopt;
    return CustomerAddress{text(st, 0), text(st, 1), text(st, 2), text(st, 3), text(st, 4), text(st, 5), text(st, 6), text(st, 7)};
}

Adoption adoptFromOldCode(const AddressBook &book, const QString &oldCode, const QString &address)
{
    // Only an 8-character old code such as "123-4567" is tried. Any other length gives row -1.
    if (oldCode.size() != 8)
        return {};
    // Three forms of the address are tried. The address 桜町 gives withoutTown 桜 and townAsVillage
    // 桜村.
    const QString a = folded(address);
    QString withoutTown = a;
    withoutTown.remove(u'町');
    QString townAsVillage = a;
    townAsVillage.replace(u'町', u'村');
    // The code's rows are tried in order, each against the rules in a fixed order, and the first
    // match wins. Rows whose cleaned area name folds to nothing are skipped.
    for (int r : book.rowsOfCode(oldCode)) {
        const QString t = folded(cleanTownArea(book.row(r).area));
        if (t.isEmpty())
            continue;
        const QString t2 = t.endsWith(u'町') ? t.left(t.size() - 1) : t;
        if (a.contains(t))
            return {r, QStringLiteral("旧郵便番号の町域名が住所にあります")};
        // The check that t2 is not empty keeps an area named 町 alone from matching through an
        // empty remainder.
        if (t.endsWith(u'町') && !t2.isEmpty() && a.contains(t2))
            return {r, QStringLiteral("旧郵便番号の町域名（末尾の「町」なし）が住所にあります")};
        if (withoutTown.contains(t))
            return {r, QStringLiteral("旧郵便番号の町域名が住所（「町」を除く）にあります")};
        if (!t2.isEmpty() && withoutTown.contains(t2))
            return {r, QStringLiteral("旧郵便番号の町域名（「町」なし）が住所（「町」を除く）にあります")};
        if (townAsVillage.contains(t))
            return {r, QStringLiteral("旧郵便番号の町域名が住所（「町」を「村」と読む）にあります")};
    }
    return {};
}

CorrectionPlan planCorrection(AddressLookup &lookup, const QString &oldCode, const QString &address)
{
    CorrectionPlan p;
    const AddressBook &book = lookup.book();
    p.verdict = judgeAddress(lookup, oldCode, address);
    // The tidied code is preferred. The raw code is used only when tidying yields nothing and the
    // raw code has 8 characters.
    const QString code = tidyPostalCode(oldCode);
    if (oldCode.size() == 8 || !code.isEmpty())
        p.topRows = book.rowsOfCode(code.isEmpty() ? oldCode : code);

    // The exact result's SQL and row are saved first, because the fuzzy search overwrites the same
    // members of lookup.
    const bool exact = lookup.AdrsToYubinNo(address);
    const Query exactSql = lookup.CandidateSql;
    const int exactRow = lookup.MatchedRow;
    if (exact) {
        p.bottom = exactSql;
        p.bottomCurrent = exactRow;
    } else {
        lookup.AdrsToYubinAimai(address);
        // When the fuzzy search gives no SQL, the bottom list falls back to the exact one.
        p.bottom = lookup.CandidateSql.sql.isEmpty() ? exactSql : lookup.CandidateSql;
        if (lookup.MatchedRow >= 0)
            p.bottomCurrent = lookup.MatchedRow;
    }

    // The order of precedence is: the verdict's own row, then no proposal when two readings
    // remain, then the old-code rules, then a single fuzzy match.
    if (!p.verdict.foundCode.isEmpty() && p.verdict.row >= 0) {
        p.adoption = {p.verdict.row, QStringLiteral("住所と一致する町域です")};
        return p;
    }
    if (!p.verdict.readings.isEmpty())
        return p;   // two readings remain: the user chooses
    p.adoption = adoptFromOldCode(book, oldCode, address);
    if (p.adoption.row >= 0)
        return p;
    if (!exact && lookup.MatchedRow >= 0)
        p.adoption = {lookup.MatchedRow, QStringLiteral("あいまい検索で1件だけ見つかった町域です")};
    return p;
}

QString correctionProblem(const QString &code, const QString &line1, const QString &line2, const QString &line3)
{
    // The code must already be in the tidied 123-4567 form. Each line is then checked for length,
    // encodability and control characters, and the first problem found is returned.
    if (tidyPostalCode(code) != code)
        return QStringLiteral("郵便番号は「123-4567」の形で入力してください: %1").arg(code);
    const QString lines[] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        if (sjis::byteLength(lines[i]) > 30)
            return QStringLiteral("住所%1が30バイトを超えています（%2バイト）").arg(i + 1).arg(sjis::byteLength(lines[i]));
        if (!sjis::encodable(lines[i]))
            return QStringLiteral("住所%1に保存できない文字があります: %2").arg(i + 1).arg(sjis::firstOutsideJisX0208(lines[i]));
        for (QChar c : lines[i])
            if (c.unicode() < 0x20)
                return QStringLiteral("住所%1に制御文字があります").arg(i + 1);
    }
    return {};
}

WriteBack writeBackCorrection(store::Database &db, const CustomerAddress &seen, const QString &code,
                              const QString &line1, const QString &line2, const QString &line3)
{
    WriteBack w;
    // The transaction is opened before the re-read, so the comparison and the updates work on the
    // same state.
    store::Transaction tx(db);
    w.now = readCustomerAddress(db, seen.code);
    if (!w.now) {
        w.outcome = WriteBack::Missing;
        return w;
    }
    if (!w.now->sameAddress(seen)) {
        w.outcome = WriteBack::Changed;
        return w;
    }
    db.exec(QStringLiteral("UPDATE mtokui SET 住所確認=?, 郵便番号=?, 住所1=?, 住所2=?, 住所3=? WHERE 得意先code=?"),
            {kMarkOk, code, line1, line2, line3, seen.code});
    // slips and lines take the row counts that exec returns for the two updates.
    w.slips = db.exec(QStringLiteral("UPDATE djuden SET 郵便番号=?, 住所1=?, 住所2=?, 住所3=? WHERE 得意先code=?"),
                      {code, line1, line2, line3, seen.code});
    w.lines = db.exec(QStringLiteral("UPDATE djumei SET 送先郵便番号=?, 住所1=?, 住所2=?, 住所3=? WHERE 送先code=?"),
                      {code, line1, line2, line3, seen.code});
    tx.commit();
    // Read again after the commit, so now holds the stored values, including the new mark.
    w.now = readCustomerAddress(db, seen.code);
    w.outcome = WriteBack::Written;
    return w;
}

} // namespace address
