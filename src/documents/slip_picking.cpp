/*
 * Binds the generic row picking to the order slips of djuden, keyed by 伝票No, with the printed-mark
 * column supplied by whichever document uses it. preselectSlip narrows the list to a single slip
 * and picks it, and listColumns gives the grid layout a screen shows for the listed slips.
 */
#include "slip_picking.h"

namespace minori {

// Only the mark column varies between documents; the table, key, the list's object name qryDJuden
// and the message shown when nothing is picked are fixed for every slip document.
SlipPicking::SlipPicking(store::Database &db, const QString &markColumn, QObject *parent)
    : RowPicking(db,
                 {QStringLiteral("djuden"), QStringLiteral("伝票No"), markColumn, QStringLiteral("qryDJuden"),
                  QStringLiteral("伝票が選択されていません")},
                 parent)
{
}

void SlipPicking::preselectSlip(const QString &slipNo)
{
    // The single slip number is bound to both statements: the update that picks the slip and the
    // query that lists it.
    preselect(QStringLiteral("伝票No=?"), QStringLiteral("SELECT * FROM djuden WHERE 伝票No=?"), {slipNo});
}

QList<store::DatasetModel::Column> SlipPicking::listColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The amount column is the only one aligned right; 選択 comes first so the pick mark is visible
    // beside each slip.
    return {{QStringLiteral("選択"), QStringLiteral("選択"), 4},
            {QStringLiteral("入金"), QStringLiteral("入金"), 4},
            {QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
            {QStringLiteral("日付"), QStringLiteral("日付"), 10},
            {QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 10},
            {QStringLiteral("得意先名"), QStringLiteral("得意先名"), 20},
            {QStringLiteral("請求金額"), QStringLiteral("請求金額"), 10, right},
            {QStringLiteral("電話番号"), QStringLiteral("電話番号"), 13},
            {QStringLiteral("郵便番号"), QStringLiteral("郵便番号"), 8},
            {QStringLiteral("住所1"), QStringLiteral("住所1"), 20},
            {QStringLiteral("住所2"), QStringLiteral("住所2"), 20},
            {QStringLiteral("住所3"), QStringLiteral("住所3"), 20}};
}

} // namespace minori
