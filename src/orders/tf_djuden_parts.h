#pragma once
// What the parts of the order slip (tf_djuden*.cpp) share and nobody else needs.
#include "store/dataset.h"
#include "store/text_literal.h"
#include "store/tables.h"

#include <QDate>
#include <QLineEdit>
#include <QString>

namespace minori::slip_parts {


inline const QString kSlipsSql = QStringLiteral("SELECT * FROM djuden ORDER BY 伝票No");
inline const QString kLinesSql = QStringLiteral("SELECT * FROM ijumei ORDER BY 行No");
inline const QString kOrdererSlipsSql = QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=? ORDER BY 伝票no");
inline const QString kTakeAwayMessage = QStringLiteral("「お持ち帰り」は修正できません");

inline QString msgCloseSave() { return QStringLiteral("入力中の伝票があります。\r保存して閉じますか"); }
inline QString msgCloseDiscard()
{
    return QStringLiteral("保存せずに閉じますか\r入力した内容は失われます。\r（キャンセルで伝票に戻ります）");
}

inline QString msgLinesUnreadable()
{
    return QStringLiteral("この伝票の明細を読み込めませんでした。\r他の伝票へ移動してから開き直してください。");
}

// Display updates of a result set held off for a stretch of code, however it ends.
class QuietControls {
public:
    explicit QuietControls(store::Dataset &d) : d_(d) { d_.disableControls(); }
    ~QuietControls() { d_.enableControls(); }
    QuietControls(const QuietControls &) = delete;
    QuietControls &operator=(const QuietControls &) = delete;

private:
    store::Dataset &d_;
};

// A prefix for LIKE that takes % and _ (and the escape itself) literally.
inline QString likePrefix(const QString &typed)
{
    QString t = typed;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return t + u'%';
}

// A field wide enough for its column: about one half-width character per Shift-JIS byte.
inline void sizeFor(QLineEdit *e, const QString &table, const QString &column)
{
    const store::TableDef *t = store::findTable(table);
    const store::ColumnDef *c = t ? t->column(column) : nullptr;
    const int bytes = c && c->type == store::ColType::Text ? c->width : 10;
    e->setMinimumWidth(qBound(36, e->fontMetrics().horizontalAdvance(QLatin1Char(u'0')) * (bytes + 1), 170));
}

inline QString text(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}

// A typed date: yyyy/mm/dd, yyyy-mm-dd or yyyymmdd.
inline QDate typedDate(const QString &t)
{
    QString d = t.trimmed();
    d.replace(u'-', u'/');
    QDate date = QDate::fromString(d, QStringLiteral("yyyy/M/d"));
    if (!date.isValid())
        date = QDate::fromString(d, QStringLiteral("yyyyMMdd"));
    return date;
}

} // namespace minori::slip_parts
