/*
 * Keeps the shipping-input list as the djumei rows marked 表示MK='*'. markLines sets and clears the
 * mark from the typed line-key ending and the unshipped switch. rebuild commits that marking in
 * one transaction and then reopens lines_ on the marked rows. toggle sets or clears 発送日 on the
 * current row after the user confirms.
 */
#include "shipping_input.h"

#include "common/common_routines.h"
#include "common/prompter.h"

namespace minori {

void ShippingInput::markLines(store::Database &db, const QString &typed, bool unshippedOnly)
{
    const QString text = typed.trimmed();
    QStringList conditions;
    QVariantList params;
    if (unshippedOnly)
        conditions << QStringLiteral("発送日 IS NULL");
    if (!text.isEmpty()) {
        // Ends with the typed text, compared as text: no pattern characters.
        conditions << QStringLiteral("substr(伝行No, -length(?)) = ?");
        params << text << text;
    }
    if (conditions.isEmpty()) {
        // With no condition at all, every line is marked, but only rows not already marked are
        // written.
        db.exec(QStringLiteral("UPDATE djumei SET 表示MK='*' WHERE 表示MK IS NOT '*'"));
        return;
    }
    // The lines wanted take the mark, the others lose it. Each half reads only its own rows
    // where an index finds them (the unshipped lines, the marked lines), not the whole table.
    const QString wanted = conditions.join(u" AND ");
    db.exec(QStringLiteral("UPDATE djumei SET 表示MK='*' WHERE %1 AND 表示MK IS NOT '*'").arg(wanted), params);
    // When the condition evaluates to NULL, NOT NULL stays NULL and the row would keep its mark.
    // COALESCE turns NULL into 0, so such a row counts as unwanted.
    db.exec(QStringLiteral("UPDATE djumei SET 表示MK=NULL WHERE 表示MK='*' AND NOT COALESCE(%1, 0)").arg(wanted), params);
}

QString ShippingInput::listSql() { return QStringLiteral("SELECT * FROM djumei WHERE 表示MK='*' ORDER BY 伝行No"); }

void ShippingInput::rebuild(const QString &typed, bool unshippedOnly)
{
    store::Database &db = lines_.database();
    store::Transaction tx(db);
    markLines(db, typed, unshippedOnly);
    tx.commit();
    // The list is reopened after the commit so that it reads the new marks.
    OpenSql(lines_, listSql());
}

ShippingInput::Outcome ShippingInput::toggle(const QDate &date)
{
    if (!lines_.isOpen() || lines_.isEmpty()) {
        ShowInfo(QStringLiteral("伝票データがありません。"));
        return Outcome::NoLine;
    }
    const QString slip = lines_.field(QStringLiteral("伝票No")).asString();
    const QString line = lines_.field(QStringLiteral("行No")).asString();
    // isBlank is used here so that both null and empty count as not shipped, and the action
    // becomes dating rather than clearing.
    const bool shipped = !lines_.field(QStringLiteral("発送日")).isBlank();
    const QString question =
        shipped ? QStringLiteral("伝票No=%1\r行No=%2\rを取消します。").arg(slip, line)
                : QStringLiteral("伝票No=%1\r行No=%2\r発送日=%3\rを入力します。").arg(slip, line, DateText(date));
    if (!AskConfirm(question))
        return Outcome::Cancelled;
    try {
        EnsureEditing(lines_);
        if (shipped)
            lines_.field(QStringLiteral("発送日")).clear();
        else
            lines_.field(QStringLiteral("発送日")).setDate(date);
        lines_.post();
    } catch (...) {
        // A failed post leaves the row in edit mode, so the edit is cancelled before the exception
        // is rethrown.
        if (lines_.isEditing())
            lines_.cancel();
        throw;
    }
    return shipped ? Outcome::Cleared : Outcome::Dated;
}

} // namespace minori
