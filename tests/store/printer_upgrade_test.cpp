// A data folder made by an earlier build holds the label rows of the printer table with the
// portrait paper they were first delivered with, and the transfer-form rows with a paper too
// short for the payer's telephone. Opening it gives those rows the paper of a fresh data
// folder, but only where a row still holds the delivered values; the shop's own values, its
// adjustments and every other row stay as they are, and nothing is half done.
#include "store/session.h"

#include <QMap>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace store;

namespace {

using Rows = QMap<QString, QVariantMap>;   // 名称 → column → value

Rows readRows(Database &db)
{
    Rows rows;
    Statement st = db.prepare(QStringLiteral("SELECT * FROM printer"));
    while (st.step()) {
        QVariantMap r;
        for (int i = 0; i < st.columnCount(); ++i)
            r[st.columnName(i)] = st.value(i);
        rows[r.value(QStringLiteral("名称")).toString()] = r;
    }
    return rows;
}

Rows readRowsFromFile(const QString &path)
{
    Database db(path, true);
    return readRows(db);
}

const QStringList kGeometry = {"用紙横", "用紙縦", "左余白", "上余白", "印刷枠横", "印刷枠縦"};

// The label and transfer-form rows as the earlier build delivered them: name, then paper,
// margins and frame.
struct OldRow {
    const char *name;
    double paperW, paperH, left, top, frameW, frameH;
};
const OldRow kOldRows[] = {
    {"ヤマト伝票", 108, 177.8, 4, 4, 100, 169.8},           {"ヤマト伝票代引", 108, 177.8, 4, 4, 100, 169.8},
    {"ヤマト便", 108, 177.8, 4, 4, 100, 169.8},             {"佐川急便", 114.3, 177.8, 4, 4, 106.3, 169.8},
    {"佐川急便2010年版", 114.3, 177.8, 4, 4, 106.3, 169.8}, {"ゆうパック", 114.3, 177.8, 4, 4, 106.3, 169.8},
    {"ゆうパック2004年版", 114.3, 177.8, 4, 4, 106.3, 169.8}, {"ゆうパック2010年版", 114.3, 177.8, 4, 4, 106.3, 169.8},
    {"ゆうパック2011年版生", 114.3, 177.8, 4, 4, 106.3, 169.8}, {"ペリカン便", 114.3, 177.8, 4, 4, 106.3, 169.8},
    {"ペリカン便2005年版", 114.3, 177.8, 4, 4, 106.3, 169.8}, {"ペリカン便2009年版", 114.3, 177.8, 4, 4, 106.3, 169.8},
    {"ペリカン便代引2009年", 114.3, 177.8, 4, 4, 106.3, 169.8},
    {"郵便振込2002年版", 203.2, 88.9, 3, 3, 197.2, 82.9},   {"郵便振込2003年版", 203.2, 88.9, 3, 3, 197.2, 82.9},
    {"郵便振込2007年版", 203.2, 88.9, 3, 3, 197.2, 82.9},   {"郵便振込2007年版2", 203.2, 88.9, 3, 3, 197.2, 82.9},
};

// Rows a shop changed itself: their paper, margins or frame are its own and must be kept.
const QStringList kCustomised = {"ゆうパック", "佐川急便", "ペリカン便2009年版", "郵便振込2003年版"};

class PrinterUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What a fresh data folder holds today.
        {
            QTemporaryDir freshDir;
            Session::open(freshDir.path());
            fresh = readRows(Session::data());
            Session::close();
        }
        // An older data folder: the delivered label rows, a few of them changed by the shop.
        Session::open(dir.path());
        Database &db = Session::data();
        for (const OldRow &o : kOldRows)
            db.exec(QStringLiteral("UPDATE printer SET 用紙横=?, 用紙縦=?, 左余白=?, 上余白=?, 印刷枠横=?, 印刷枠縦=? "
                                   "WHERE 名称=?"),
                    {o.paperW, o.paperH, o.left, o.top, o.frameW, o.frameH, QString::fromUtf8(o.name)});
        db.exec(QStringLiteral("UPDATE printer SET 左余白=10 WHERE 名称='ゆうパック'"));
        db.exec(QStringLiteral("UPDATE printer SET 用紙縦=180 WHERE 名称='佐川急便'"));
        db.exec(QStringLiteral("UPDATE printer SET 印刷枠横=NULL WHERE 名称='ペリカン便2009年版'"));
        db.exec(QStringLiteral("UPDATE printer SET 用紙縦=101.6, 印刷枠縦=95.6 WHERE 名称='郵便振込2003年版'"));
        // Adjustments for the shop's printer, a design-mode flag and a picture on delivered rows.
        db.exec(QStringLiteral("UPDATE printer SET 左余白調整=-1.5, 上余白調整=2 WHERE 名称='ヤマト伝票'"));
        db.exec(QStringLiteral("UPDATE printer SET 上余白調整=-0.8 WHERE 名称='郵便振込2007年版'"));
        db.exec(QStringLiteral("UPDATE printer SET 設計画面表示=1, 設計画面画像使用=1, 設計画面画像名='yu.jpg' "
                               "WHERE 名称='ゆうパック2004年版'"));
        // A non-label row the shop set itself.
        db.exec(QStringLiteral("UPDATE printer SET 用紙横=215.9, 左余白調整=0.5 WHERE 名称='明細書'"));
        before = readRows(db);
        Session::close();
    }
    void TearDown() override { Session::close(); }

    QString path() const { return dir.filePath(QStringLiteral("data/minori.db")); }

    // Every row after the open: delivered label and transfer-form rows take the fresh paper,
    // nothing else changes.
    void expectUpgraded(const Rows &after)
    {
        ASSERT_EQ(after.keys(), before.keys());
        for (const OldRow &o : kOldRows) {
            const QString name = QString::fromUtf8(o.name);
            SCOPED_TRACE(o.name);
            for (auto it = before[name].cbegin(); it != before[name].cend(); ++it) {
                const bool fromFresh = kGeometry.contains(it.key()) && !kCustomised.contains(name);
                EXPECT_EQ(after[name].value(it.key()), fromFresh ? fresh[name].value(it.key()) : it.value())
                    << it.key().toStdString();
            }
            if (!kCustomised.contains(name))
                EXPECT_GT(after[name].value("用紙横").toDouble(), after[name].value("用紙縦").toDouble()) << "landscape";
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!layoutNames().contains(it.key()))
                EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString();
    }

    static QStringList layoutNames()
    {
        QStringList out;
        for (const OldRow &o : kOldRows)
            out << QString::fromUtf8(o.name);
        return out;
    }

    QTemporaryDir dir;
    Rows fresh, before;
};

} // namespace

TEST_F(PrinterUpgrade, DeliveredLabelRowsTakeTheFreshPaperAndTheShopsValuesStay)
{
    ASSERT_EQ(before.size(), 23);
    Session::open(dir.path());
    expectUpgraded(readRows(Session::data()));
    Session::close();

    // The next start finds nothing to do.
    const Rows once = readRowsFromFile(path());
    Session::openExisting(dir.path());
    Session::close();
    EXPECT_EQ(readRowsFromFile(path()), once);
}

TEST_F(PrinterUpgrade, AFailureHalfWayChangesNoRow)
{
    // The last row cannot be written: the rows written before it must not stay changed.
    {
        Database db(path());
        db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON printer WHEN old.名称='郵便振込2007年版2' "
                               "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    }
    EXPECT_THROW(Session::openExisting(dir.path()), SqlError);
    EXPECT_FALSE(Session::isOpen());
    EXPECT_EQ(readRowsFromFile(path()), before);

    {
        Database db(path());
        db.exec(QStringLiteral("DROP TRIGGER refuse"));
    }
    Session::openExisting(dir.path());
    expectUpgraded(readRows(Session::data()));
}
