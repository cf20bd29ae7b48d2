// A data folder from before the carriers' contract codes and the index on tracking numbers:
// opening it adds the three columns to system, empty, and the index to dokurino, keeping
// every row; looking a number up then goes through the index.
#include "store/carrier_codes.h"
#include "store/text_literal.h"
#include "store/session.h"
#include "store/tables.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;

namespace {
}

TEST(CarrierColumns, AnEarlierFolderGetsTheContractCodesAndTheTrackingIndex)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    {
        Database db(QDir(dir.path()).filePath(QStringLiteral("data/minori.db")));
        TableDef system = *findTable(s(u"system"));
        system.columns.removeIf([](const ColumnDef &c) {
            return c.name == carrier_codes::kB2CustomerCode || c.name == carrier_codes::kB2FreightNumber ||
                   c.name == carrier_codes::kHidenCustomerCode;
        });
        db.exec(system.createSql());
        db.exec(s(u"INSERT INTO system (自社名) VALUES ('実り農園')"));
        TableDef tracking = *findTable(s(u"dokurino"));
        tracking.indexes.clear();
        db.exec(tracking.createSql());
        for (int i = 1; i <= 3; ++i)
            db.exec(s(u"INSERT INTO dokurino (伝行No, 送り状番号) VALUES (?, ?)"),
                    {QStringLiteral("00000010%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("40001234000%1").arg(i)});
    }
    Session::open(dir.path());
    Database &db = Session::data();
    for (const carrier_codes::CodeSetting &c : carrier_codes::codeSettings())
        EXPECT_TRUE(db.columnNames(s(u"system")).contains(*c.column)) << c.column->toStdString();
    const carrier_codes::Codes codes = carrier_codes::read(db);
    EXPECT_TRUE(codes.b2Customer.isEmpty() && codes.b2Freight.isEmpty() && codes.hidenCustomer.isEmpty());
    EXPECT_EQ(db.scalar(s(u"SELECT 自社名 FROM system")).toString(), s(u"実り農園"));
    EXPECT_EQ(db.scalar(s(u"SELECT count(*) FROM dokurino")).toInt(), 3);
    // Whose number is this: answered from the index, not by reading the table through.
    QString plan;
    Statement st = db.prepare(s(u"EXPLAIN QUERY PLAN SELECT 伝行No FROM dokurino WHERE 送り状番号=?"));
    st.bind(0, QStringLiteral("400012340002"));
    while (st.step())
        plan += st.value(3).toString() + u'\n';
    EXPECT_TRUE(plan.contains(s(u"dokurino_送り状番号"))) << plan.toStdString();
    Session::close();
}
