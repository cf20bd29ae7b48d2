// A data folder made by an earlier build lacks the columns added since. Opening it adds them
// to the tables it has, keeps every row, and changes nothing when opened again.
#include "store/session.h"
#include "store/text_literal.h"
#include "store/gift_columns.h"
#include "store/tables.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;

namespace {


// The definition of a table as an earlier build had it: without the named columns. A column
// named with other letter cases stands as the earlier build spelt it.
TableDef earlier(const QString &table, const QStringList &without, const QMap<QString, QString> &spelt = {})
{
    TableDef t = *findTable(table);
    t.indexes.clear();   // indexes come with the open under test
    QList<ColumnDef> kept;
    for (ColumnDef c : t.columns) {
        if (without.contains(c.name))
            continue;
        c.name = spelt.value(c.name, c.name);
        kept << c;
    }
    t.columns = kept;
    return t;
}

struct OldFolder {
    QTemporaryDir dir;
    OldFolder()
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        Database db(QDir(dir.path()).filePath(QStringLiteral("data/minori.db")));
        const TableDef system = earlier(s(u"system"), {s(u"適格請求書登録番号")});
        db.exec(system.createSql());
        db.exec(s(u"INSERT INTO system (自社名, 郵便口座) VALUES ('実り農園', '12345')"));
        // Customers before the regular-purchase date and the memo, with E_MAIL spelt in lower case.
        const TableDef mtokui =
            earlier(s(u"mtokui"), {s(u"メモ"), s(u"定期購入日")}, {{s(u"E_MAIL"), s(u"e_mail")}});
        db.exec(mtokui.createSql());
        for (int i = 1; i <= 3; ++i)
            db.exec(s(u"INSERT INTO mtokui (得意先CODE, 得意先名, e_mail) VALUES (?, ?, ?)"),
                    {QStringLiteral("0000000%1").arg(i), s(u"顧客%1").arg(i), QStringLiteral("c%1@example.jp").arg(i)});
        // Rows read from a CSV file before the mark of filled postal codes.
        db.exec(earlier(s(u"timport"), {s(u"郵便番号補完")}).createSql());
        db.exec(s(u"INSERT INTO timport (KNO, 結果, 得意先名, 郵便番号) VALUES (1, '○', '取込一', '100-0001'), (2, '×', '取込二', NULL)"));
    }
    ~OldFolder() { Session::close(); }
};

QString typeOf(Database &db, const QString &table, const QString &column)
{
    return db.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name=? COLLATE NOCASE"), {table, column})
        .toString();
}

} // namespace

TEST(AddedColumns, AnEarlierFolderGetsTheNewColumnsAndKeepsItsRows)
{
    OldFolder old;
    Session::open(old.dir.path());
    Database &db = Session::data();

    struct Col {
        const char16_t *table, *column, *type;
    };
    for (const Col &c : {Col{u"system", u"適格請求書登録番号", u"TEXT(14)"}, Col{u"mtokui", u"メモ", u"MEMO_TEXT"},
                         Col{u"mtokui", u"定期購入日", u"DATE_TEXT"}})
        EXPECT_EQ(typeOf(db, s(c.table), s(c.column)), s(c.type)) << QString::fromUtf16(c.column).toStdString();
    // Every column of this build, each once; the one spelt otherwise was not added again.
    EXPECT_EQ(db.columnNames(s(u"mtokui")).size(), findTable(s(u"mtokui"))->columns.size());
    EXPECT_EQ(db.columnNames(s(u"system")).size(), findTable(s(u"system"))->columns.size());
    EXPECT_EQ(db.columnNames(s(u"timport")).size(), findTable(s(u"timport"))->columns.size());
    EXPECT_EQ(db.scalar(s(u"SELECT group_concat(KNO || ':' || 得意先名 || ':' || IFNULL(郵便番号補完, '-'), ' ') FROM "
                          "(SELECT * FROM timport ORDER BY KNO)"))
                  .toString(),
              s(u"1:取込一:- 2:取込二:-"));

    EXPECT_EQ(db.scalar(s(u"SELECT count(*) FROM system")).toInt(), 1);
    EXPECT_EQ(db.scalar(s(u"SELECT 自社名 || '/' || 郵便口座 FROM system")).toString(), s(u"実り農園/12345"));
    EXPECT_TRUE(db.scalar(s(u"SELECT 適格請求書登録番号 FROM system")).isNull());
    EXPECT_EQ(db.scalar(s(u"SELECT group_concat(得意先名 || ':' || E_MAIL, ' ') FROM "
                          "(SELECT * FROM mtokui ORDER BY 得意先CODE)"))
                  .toString(),
              s(u"顧客1:c1@example.jp 顧客2:c2@example.jp 顧客3:c3@example.jp"));
    // The index on a column that was just added is there too.
    EXPECT_EQ(db.scalar(s(u"SELECT count(*) FROM sqlite_master WHERE type='index' AND name='mtokui_regular'")).toInt(), 1);
    // The new columns take values like any other.
    db.exec(s(u"UPDATE system SET 適格請求書登録番号='T1234567890123'"));

    // A second open finds nothing to add.
    const int version = db.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    Session::close();
    Session::open(old.dir.path());
    Database &again = Session::data();
    EXPECT_EQ(again.scalar(QStringLiteral("PRAGMA schema_version")).toInt(), version);
    EXPECT_EQ(again.scalar(s(u"SELECT 適格請求書登録番号 FROM system")).toString(), s(u"T1234567890123"));
    EXPECT_EQ(again.scalar(s(u"SELECT count(*) FROM mtokui")).toInt(), 3);
}

TEST(AddedColumns, AColumnTheFolderHasIsNotAddedAgain)
{
    // Names are matched without regard to case, as the program's SQL matches them.
    const TableDef *system = findTable(s(u"system"));
    QStringList existing;
    for (const ColumnDef &c : system->columns)
        existing << c.name.toLower();
    EXPECT_TRUE(system->addColumnSql(existing).isEmpty());
    existing.removeAll(s(u"適格請求書登録番号"));
    EXPECT_EQ(system->addColumnSql(existing),
              QStringList{s(u"ALTER TABLE \"system\" ADD COLUMN \"適格請求書登録番号\" TEXT(14)")});
}

TEST(AddedColumns, AnEarlierFolderGetsTheIndexesTheListsOpenWith)
{
    // Slips and lines as an earlier build left them: no index but their keys, rows already in.
    QTemporaryDir dir;
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        Database db(QDir(dir.path()).filePath(QStringLiteral("data/minori.db")));
        db.exec(earlier(s(u"djuden"), {}).createSql());
        db.exec(earlier(s(u"djumei"), {}).createSql());
        const char *paid[] = {"○", nullptr, "", "○", nullptr};   // slips 1-5
        for (int i = 0; i < 5; ++i) {
            const QString no = QStringLiteral("0000000%1").arg(i + 1);
            db.exec(s(u"INSERT INTO djuden (伝票No, 請求金額, 入金) VALUES (?, ?, ?)"),
                    {no, (i + 1) * 1000, paid[i] ? QVariant(QString::fromUtf8(paid[i])) : QVariant()});
            db.exec(s(u"INSERT INTO djumei (伝行No, 伝票No, 行No) VALUES (?, ?, '01')"), {no + QStringLiteral("01"), no});
        }
    }
    Session::open(dir.path());
    Database &db = Session::data();
    struct Wanted {
        const char16_t *index, *statement;
    };
    const Wanted wanted[] = {
        {u"djuden_unpaid", u"SELECT SUM(請求金額),COUNT(*) FROM djuden WHERE (\"入金\" IS NULL OR \"入金\" = '')"},
        {u"djuden_unpaid", u"SELECT * FROM djuden WHERE (\"入金\" IS NULL OR \"入金\" = '') ORDER BY 伝票NO"},
        {u"djuden_shown", u"SELECT * FROM djuden WHERE 表示MK='*' ORDER BY 伝票NO"},
        {u"djuden_labelprinted", u"SELECT * FROM djuden WHERE 送状印刷 IS NULL OR 送状印刷 < '○'"},
        {u"djuden_statementprinted", u"SELECT * FROM djuden WHERE 明細印刷=''"},
        {u"djumei_shown", u"SELECT * FROM djumei WHERE 表示MK='*' ORDER BY 伝行No"},
    };
    for (const Wanted &w : wanted) {
        SCOPED_TRACE(QString::fromUtf16(w.statement).toStdString());
        EXPECT_EQ(db.scalar(s(u"SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?"), {s(w.index)}).toInt(), 1);
        Statement st = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + s(w.statement));
        QString plan;
        while (st.step())
            plan += st.value(3).toString() + u'\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX ") + s(w.index))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    }
    // The partial index holds the unpaid slips only, null and empty alike, with their amounts.
    EXPECT_EQ(db.scalar(s(u"SELECT group_concat(伝票No || ':' || 請求金額, ' ') FROM djuden INDEXED BY djuden_unpaid "
                          "WHERE (\"入金\" IS NULL OR \"入金\" = '')"))
                  .toString(),
              s(u"00000002:2000 00000003:3000 00000005:5000"));
    EXPECT_EQ(db.scalar(s(u"SELECT count(*) FROM djuden")).toInt(), 5);
    // A payment moves the slip out of it.
    db.exec(s(u"UPDATE djuden SET 入金='○' WHERE 伝票No='00000003'"));
    EXPECT_EQ(db.scalar(s(u"SELECT count(*) FROM djuden INDEXED BY djuden_unpaid WHERE (\"入金\" IS NULL OR \"入金\" = '')"))
                  .toInt(),
              2);
    Session::close();
}

TEST(AddedColumns, AnEarlierFolderGetsTheGiftDetailsAndTheNoshiKinds)
{
    // Lines, products and slips from before the gift details and the tax by line.
    QTemporaryDir dir;
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        Database db(QDir(dir.path()).filePath(QStringLiteral("data/minori.db")));
        QStringList lineCols, productCols, slipCols;
        for (const LineColumn &c : lineGiftColumns())
            lineCols << c.name();
        for (const ProductColumn &c : productGiftColumns())
            productCols << c.name();
        for (const SlipColumn &c : slipRateColumns())
            slipCols << c.name();
        db.exec(earlier(s(u"djumei"), lineCols).createSql());
        db.exec(earlier(s(u"ijumei"), lineCols).createSql());
        db.exec(earlier(s(u"msyohin"), productCols).createSql());
        db.exec(earlier(s(u"djuden"), slipCols).createSql());
        db.exec(earlier(s(u"system"), {col::system::shippingFeeTax.name()}).createSql());
        db.exec(s(u"INSERT INTO djumei (伝行No, 伝票No, 行No, 品名) VALUES ('0000000101', '00000001', '01', 'りんご')"));
        db.exec(s(u"INSERT INTO msyohin (品番, 品名) VALUES ('A1', 'りんご')"));
    }
    Session::open(dir.path());
    Database &db = Session::data();
    for (const char16_t *table : {u"djumei", u"ijumei", u"tjumeihist", u"msyohin", u"djuden", u"system"})
        EXPECT_EQ(db.columnNames(s(table)).size(), findTable(s(table))->columns.size()) << s(table).toStdString();
    // The old rows read as "none": nothing set, and no rate of their own.
    EXPECT_EQ(db.scalar(s(u"SELECT 品名 || ':' || IFNULL(のし種別, '-') || IFNULL(クール区分, '-') || IFNULL(税率, '-') "
                          "FROM djumei"))
                  .toString(),
              s(u"りんご:---"));
    EXPECT_TRUE(db.scalar(s(u"SELECT 税率 FROM msyohin")).isNull());
    // The のし master, missing before, comes with the usual kinds.
    EXPECT_EQ(db.scalar(s(u"SELECT group_concat(のし種別CODE || のし種別名, ' ') FROM (SELECT * FROM mnoshi ORDER BY 1)"))
                  .toString(),
              s(u"01無地 02御中元 03御歳暮 04御祝 05内祝 06御礼 07御供 08寸志"));
    Session::close();
}
