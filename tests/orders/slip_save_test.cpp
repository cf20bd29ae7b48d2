#include "orders/slip_save.h"
#include "orders/slip_work.h"
#include "slip_fixture.h"
#include "store/sql_error.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace orders;

namespace {
QVariantMap newHeader()
{
    return {{QStringLiteral("日付"), QStringLiteral("2008-04-05")},
            {QStringLiteral("得意先CODE"), QStringLiteral("00000012")},
            {QStringLiteral("得意先名"), QStringLiteral("鈴木一郎")},
            {QStringLiteral("伝票No"), QStringLiteral("00000003")}};
}
void fillLines(SlipWork &w, int n)
{
    w.db().exec(QStringLiteral("DELETE FROM ijumei"));
    for (int i = 1; i <= n; ++i)
        w.db().exec(QStringLiteral("INSERT INTO ijumei (行No, 品名, 単価, 数量) VALUES (?, ?, 100, 1)"),
                    {LineNoText(i), QStringLiteral("品%1").arg(i)});
}
} // namespace

TEST(SlipSave, NewSlipTakesTheNumberAndStoresHeaderAndLines)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    w.setValue("01", QStringLiteral("品名"), QStringLiteral("りんご"));
    const SaveResult r = SaveSlip(home.db(), newHeader(), true);
    EXPECT_EQ(r.slipNo, QStringLiteral("00000003"));
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(home.slipCounter(), 3);
    EXPECT_EQ(home.storedLines("00000003"), (QStringList{"0000000301:りんご"}));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 年月 || ' ' || 年 FROM djuden WHERE 伝票No='00000003'")),
              QStringLiteral("2008/04 2008"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT 年月 || ' ' || 得意先CODE FROM djumei WHERE 伝票No='00000003'")),
              QStringLiteral("2008/04 00000012"));
    // Reloading shows the stored line and a blank second one.
    w.LoadLines(r.slipNo);
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02"}));
}

TEST(SlipSave, EditRewritesLinesWithoutGapsAndEmptyLinesGo)
{
    SlipHome home;
    SlipWork w(home.db());
    w.LoadLines(QStringLiteral("00000001"));
    ASSERT_TRUE(w.AppendLine());
    w.setValue("03", QStringLiteral("品名"), QStringLiteral("みかん"));
    w.ClearProduct("02");    // neither number nor name: not stored
    QVariantMap h{{QStringLiteral("伝票No"), QStringLiteral("00000001")},
                  {QStringLiteral("日付"), QStringLiteral("2026-11-01")},
                  {QStringLiteral("得意先CODE"), QStringLiteral("00000001")},
                  {QStringLiteral("得意先名"), QStringLiteral("山田太郎")}};
    SaveSlip(home.db(), h, false);
    EXPECT_EQ(home.storedLines("00000001"), (QStringList{"0000000101:りんご", "0000000102:みかん"}));
    EXPECT_EQ(home.slipCounter(), 2);    // an edit takes no number
    EXPECT_EQ(home.storedLines("00000002").size(), 1);
}

TEST(SlipSave, MoreThan99LinesAreRefusedAndNothingIsStored)
{
    SlipHome home;
    SlipWork w(home.db());
    fillLines(w, 100);
    try {
        SaveSlip(home.db(), newHeader(), true);
        FAIL() << "a slip of 100 lines was saved";
    } catch (const SaveRefused &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("99行"))) << e.message().toStdString();
    }
    EXPECT_EQ(home.slipCounter(), 2);
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")), QStringLiteral("2"));
    EXPECT_EQ(w.lineCount(), 100);    // the work table is left for the user to shorten
    // 99 filled lines and a blank one save.
    w.ClearProduct(LineNoText(100));
    w.setValue(LineNoText(100), QStringLiteral("品名"), QVariant());
    EXPECT_EQ(SaveSlip(home.db(), newHeader(), true).lines, 99);
}

TEST(SlipSave, AFailedSaveGivesTheNumberBackAndLeavesTheWorkTable)
{
    SlipHome home;
    SlipWork w(home.db());
    fillLines(w, 3);
    w.ClearProduct("02");
    // The key of the first line is taken by a stray row: the line insert fails.
    home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No) VALUES ('0000000301', 'XXXXXXXX')"));
    EXPECT_THROW(SaveSlip(home.db(), newHeader(), true), store::SqlError);
    EXPECT_EQ(home.slipCounter(), 2);
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden WHERE 伝票No='00000003'")), QStringLiteral("0"));
    EXPECT_EQ(w.lineCount(), 3);    // the blank line removed by the save came back with the rollback
    home.db().exec(QStringLiteral("DELETE FROM djumei WHERE 伝票No='XXXXXXXX'"));
    EXPECT_EQ(SaveSlip(home.db(), newHeader(), true).slipNo, QStringLiteral("00000003"));
}

// A child process saves and dies at a point of the save; the data folder must hold the slip
// wholly as before or wholly as saved, with the counter agreeing.
TEST(SlipSave, KilledInTheMiddleLeavesTheSlipWholeAndTheCounterTrue)
{
    for (const QString which : {QStringLiteral("new"), QStringLiteral("00000001")}) {
        // An edit takes no number: its first point is after the header.
        for (int stage = which == QStringLiteral("new") ? 0 : 1; stage <= 4; ++stage) {
            SCOPED_TRACE(QStringLiteral("%1 stage %2").arg(which).arg(stage).toStdString());
            SlipHome home;
            SlipWork w(home.db());
            fillLines(w, 6);
            const QStringList before = home.storedLines("00000001");
            const QString folder = home.path();
            store::Session::close();
            QProcess child;
            child.start(QStringLiteral(SLIP_SAVE_CHILD), {folder, QString::number(stage == 4 ? -1 : stage), which});
            ASSERT_TRUE(child.waitForFinished(30000));
            const bool finished = stage == 4;
            EXPECT_EQ(child.exitCode(), finished ? 0 : 9) << child.readAllStandardError().toStdString();
            store::Session::open(folder);
            EXPECT_EQ(home.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            const int slips = home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")).toInt();
            const QString maxNo = home.scalar(QStringLiteral("SELECT MAX(伝票No) FROM djuden"));
            EXPECT_EQ(home.slipCounter(), maxNo.toInt());
            if (which == QStringLiteral("new")) {
                EXPECT_EQ(slips, finished ? 3 : 2);
                EXPECT_EQ(home.storedLines("00000003").size(), finished ? 6 : 0);
            } else {
                EXPECT_EQ(slips, 2);
                const QString memo = home.scalar(QStringLiteral("SELECT メモ FROM djuden WHERE 伝票No='00000001'"));
                if (finished) {
                    EXPECT_EQ(memo, QStringLiteral("新"));
                    EXPECT_EQ(home.storedLines("00000001").size(), 6);
                } else {
                    EXPECT_EQ(memo, QStringLiteral("旧"));
                    EXPECT_EQ(home.storedLines("00000001"), before);
                }
            }
        }
    }
}

// Tracking numbers read back from the carriers' software are kept by line key; when a slip is
// saved with its lines renumbered they stay with their lines, and a copied slip takes none.
TEST(SlipSave, TrackingNumbersFollowTheirLinesWhenTheSlipIsRenumbered)
{
    SlipHome home;
    const auto numbers = [&home] {
        return home.scalar(QStringLiteral(
            "SELECT group_concat(伝行No || '=' || 送り状番号, ' ') FROM (SELECT * FROM dokurino ORDER BY 伝行No, rowid)"));
    };
    home.db().exec(QStringLiteral("INSERT INTO dokurino (伝行No, 送り状番号) VALUES ('0000000101', '111'), "
                                  "('0000000102', '222'), ('0000000102', '223')"));
    const QVariantMap h{{QStringLiteral("伝票No"), QStringLiteral("00000001")},
                        {QStringLiteral("日付"), QStringLiteral("2026-11-01")},
                        {QStringLiteral("得意先CODE"), QStringLiteral("00000001")},
                        {QStringLiteral("得意先名"), QStringLiteral("山田太郎")}};
    SlipWork w(home.db());

    // A line inserted before both: each number moves down with its line.
    w.LoadLines(QStringLiteral("00000001"));
    ASSERT_TRUE(w.InsertLine("01"));
    w.setValue("01", QStringLiteral("品名"), QStringLiteral("みかん"));
    SaveSlip(home.db(), h, false);
    EXPECT_EQ(numbers(), QStringLiteral("0000000102=111 0000000103=222 0000000103=223"));

    // The new first line deleted and the two others trading places.
    w.LoadLines(QStringLiteral("00000001"));
    w.DeleteLine("01");
    w.setValue("01", QStringLiteral("行No"), QStringLiteral("09"));
    w.Renumber();
    SaveSlip(home.db(), h, false);
    EXPECT_EQ(numbers(), QStringLiteral("0000000101=222 0000000101=223 0000000102=111"));

    // A deleted line's numbers go with it; a copy of the slip takes none and leaves the slip's.
    w.LoadLines(QStringLiteral("00000001"));
    w.DeleteLine("02");
    SaveSlip(home.db(), h, false);
    EXPECT_EQ(numbers(), QStringLiteral("0000000101=222 0000000101=223"));
    w.CopyLinesFrom(QStringLiteral("00000001"), QDate(2026, 12, 1));
    SaveSlip(home.db(), newHeader(), true);
    EXPECT_EQ(numbers(), QStringLiteral("0000000101=222 0000000101=223"));
}

// A deleted slip takes its tracking numbers with it: a later slip given the same number (after
// the counter was set back) starts without any. Another slip's numbers stay.
TEST(SlipSave, DeletingASlipDeletesItsTrackingNumbers)
{
    SlipHome home;
    home.db().exec(QStringLiteral("INSERT INTO dokurino (伝行No, 送り状番号) VALUES ('0000000201', '777'), "
                                  "('0000000201', '778'), ('0000000101', '111')"));
    DeleteSlip(home.db(), QStringLiteral("00000002"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT group_concat(伝行No || '=' || 送り状番号, ' ') FROM dokurino")),
              QStringLiteral("0000000101=111"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden WHERE 伝票No='00000002'")), QStringLiteral("0"));
    // Set back and reused: the new slip 00000002 has no numbers of the old one.
    home.db().exec(QStringLiteral("UPDATE Counter SET COUNTER=1 WHERE 名称='DJUDEN'"));
    SlipWork w(home.db());
    w.ClearLines();
    w.setValue("01", QStringLiteral("品名"), QStringLiteral("柿"));
    EXPECT_EQ(SaveSlip(home.db(), {{QStringLiteral("日付"), QStringLiteral("2026-12-01")}}, true).slipNo,
              QStringLiteral("00000002"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT COUNT(*) FROM dokurino WHERE 伝行No LIKE '00000002%'")), QStringLiteral("0"));
}
