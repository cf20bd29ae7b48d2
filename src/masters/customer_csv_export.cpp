/*
 * Writes mtokui as the CSV file described in its header. CustomerCsvBytes builds the whole text
 * and encodes it once. ExportCustomerCsv then hands the finished bytes to SaveWholeFile, so the
 * file is touched only after every row has been read.
 */
#include "customer_csv_export.h"

#include "store/sjis.h"
#include "store/text_literal.h"

namespace minori {

QByteArray CustomerCsvBytes(store::Database &db, ExportedCustomers which, int *rows)
{
    const QString columns = QStringLiteral("得意先code, 分類code, 得意先名, フリガナ, 敬称, 電話番号, 郵便番号, 住所1, 住所2, 住所3");
    store::Statement st = which == ExportedCustomers::Selected
        ? db.prepare(QStringLiteral("SELECT %1 FROM mtokui WHERE 選択=? ORDER BY 得意先code").arg(columns))
        : db.prepare(QStringLiteral("SELECT %1 FROM mtokui ORDER BY 得意先code").arg(columns));
    // Only the Selected query has a placeholder; selected customers are those whose 選択 holds ○.
    if (which == ExportedCustomers::Selected)
        st.bind(0, s(u"○"));
    QString text;
    int n = 0;
    while (st.step()) {
        QStringList fields;
        for (int i = 0; i < 10; ++i)
            fields << (st.isNull(i) ? QString() : st.value(i).toString());
        // Indexes 7..9 are 住所1..住所3; the joined copy becomes the eleventh field.
        fields << fields.at(7) + fields.at(8) + fields.at(9);
        // Each value as it stands between the quotes, as the file has always been written.
        text += u'"' + fields.join(QStringLiteral("\",\"")) + QStringLiteral("\"\r\n");
        ++n;
    }
    if (rows)
        *rows = n;
    return sjis::encode(text);
}

FileSaveResult ExportCustomerCsv(store::Database &db, const QString &path, ExportedCustomers which, int *rows)
{
    return SaveWholeFile(path, CustomerCsvBytes(db, which, rows));
}

} // namespace minori
