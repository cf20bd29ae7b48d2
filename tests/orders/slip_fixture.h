#pragma once
// A program folder with the customers of the customer tests, three products and two stored
// slips of customer 00000001 (slip 00000001 with two lines, 00000002 with one).
#include "../masters/customer_fixture.h"
#include "orders/slip_work.h"

struct SlipHome : CustomerHome {
    SlipHome()
    {
        // The doubled quote stores a single quote in 特売'品, and only T1 carries a 送状印刷 mark.
        db().exec(QStringLiteral("INSERT INTO msyohin (品番, 品名, 仕様, 定価, 送状印刷) VALUES "
                                 "('A100', 'りんご', '5kg', 1200, NULL), ('A101', 'りんご大', '10kg', 2300, NULL), "
                                 "('T1', '手渡し券', '', 500, '－'), ('50%_X', '特売''品', '', 99, NULL)"));
        db().exec(QStringLiteral(
            "INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, 本体価格, 消費税, 送料, 合計金額, 請求金額, 消費税率, メモ) "
            "VALUES ('00000001', '2026-11-01', '00000001', '山田太郎', 3600, 288, 700, 4588, 4588, 8, '旧'), "
            "('00000002', '2026-11-02', '00000001', '山田太郎', 1200, 96, 0, 1296, 1296, 8, '')"));
        db().exec(QStringLiteral(
            "INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 品番, 品名, 単価, 数量, 金額, 送料, 送元CODE, 送先CODE, "
            "発送先名, 印刷, 発送日) VALUES "
            "('0000000101', '00000001', '01', '00000001', 'A100', 'りんご', 1200, 2, 2400, 700, '00000001', '00000002', "
            "'山田花子', '○', '2026-11-03'), "
            "('0000000102', '00000001', '02', '00000001', 'A100', 'りんご', 1200, 1, 1200, 0, '00000001', '00000012', "
            "'鈴木一郎', '', NULL), "
            "('0000000201', '00000002', '01', '00000001', 'A100', 'りんご', 1200, 1, 1200, 0, '00000002', '00000003', "
            "'佐藤次郎', '', NULL)"));
        db().exec(QStringLiteral("UPDATE Counter SET COUNTER=2 WHERE 名称='DJUDEN'"));
    }
    int slipCounter() { return db().scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='DJUDEN'")).toInt(); }
    QStringList storedLines(const QString &slip)
    {
        QStringList out;
        // Each row reads "伝行No:品名", for example "0000000101:りんご", ordered by key; a missing name
        // leaves an empty part.
        store::Statement st = db().prepare(
            QStringLiteral("SELECT 伝行No || ':' || IFNULL(品名,'') FROM djumei WHERE 伝票No=? ORDER BY 伝行No"));
        st.bind(0, slip);
        while (st.step())
            out << st.value(0).toString();
        return out;
    }
};
