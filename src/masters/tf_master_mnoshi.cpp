/*
 * Builds the のし kind master on the two-column master pattern, and before a kind is deleted it
 * counts how many order lines (djumei) and products (msyohin) carry its code so the question can
 * name them. The constructor hands the pattern its texts, with the code column used both as the
 * field and as the sort key. deleteQuestion reads the current row's code and name, counts the uses
 * through the session database, and passes the counts to noshiDeleteQuestion.
 */
#include "tf_master_mnoshi.h"

#include "store/gift_columns.h"
#include "store/session.h"

namespace minori {

namespace {
// Both names come from store::col::mnoshi, so the SQL texts and the bound fields use one spelling.
QString codeColumn() { return store::col::mnoshi::code.name(); }
QString nameColumn() { return store::col::mnoshi::name.name(); }
} // namespace

NoshiUse noshiUse(store::Database &db, const QString &code)
{
    // Two separate COUNT queries are run; a code used by neither table leaves both counts at zero.
    NoshiUse use;
    // Only the column name is formatted into the SQL text; the code itself goes in as a bound
    // parameter.
    use.lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE %1=?").arg(store::col::line::noshiKind.name()),
                          {code})
                    .toInt();
    use.products = db.scalar(QStringLiteral("SELECT COUNT(*) FROM msyohin WHERE %1=?")
                                 .arg(store::col::product::noshiKind.name()),
                             {code})
                       .toInt();
    return use;
}

QString noshiDeleteQuestion(const QString &code, const QString &name, const NoshiUse &use)
{
    // With zero uses the short question is asked, and no table is named.
    if (use.lines == 0 && use.products == 0)
        return QStringLiteral("削除");
    // Only tables with a non-zero count are named and joined by と; for example, 3 lines and 1
    // product give "受注明細 3 行と商品マスター 1 件（既定のし種別）".
    QStringList where;
    if (use.lines > 0)
        where << QStringLiteral("受注明細 %1 行").arg(use.lines);
    if (use.products > 0)
        where << QStringLiteral("商品マスター %1 件（既定のし種別）").arg(use.products);
    return QStringLiteral("のし種別 %1 %2 は %3 で使われています。\r削除すると、その明細ではのし種別名が表示されなくなります。\r削除しますか")
        .arg(code, name, where.join(QStringLiteral("と")));
}

TfMasterMNoshi::TfMasterMNoshi(QWidget *parent)
    : TwoColumnMaster({QStringLiteral("のし種別マスター"), QStringLiteral("mnoshi"), codeColumn(), nameColumn(), codeColumn(),
                       QStringLiteral("のし種別CODEを入力してください。"),
                       QStringLiteral("のし種別CODEが重複していないか確認してください"), QStringLiteral("のし種別マスター 検索")},
                      parent)
{
}

QString TfMasterMNoshi::deleteQuestion() const
{
    // The const_cast lets this const override call query().
    auto *self = const_cast<TfMasterMNoshi *>(this);
    const QString code = self->query().field(codeColumn()).asString();
    // The counts are read at the moment of asking, so they cover the rows posted up to then.
    return noshiDeleteQuestion(code, self->query().field(nameColumn()).asString(), noshiUse(store::Session::data(), code));
}

} // namespace minori
