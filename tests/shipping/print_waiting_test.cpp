// The print-waiting list "印刷待一覧": the label marks of the slips, recomputed from their lines,
// and the slips still waiting for a form, a statement or a label.
#include "common/prompter.h"
#include "tools/gen/generator.h"
#include "shipping/print_waiting.h"
#include "shipping/tf_print_waiting.h"
#include "temp_home.h"

#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }
QVariant mark(const char *s) { return s ? QVariant(u8(s)) : QVariant(); }

void addSlip(store::Database &db, const char *no, const char *form, const char *statement, const char *labels)
{
    db.exec(u8("INSERT INTO djuden (伝票No, 日付, 得意先名, 印刷, 明細印刷, 送状印刷) VALUES (?, '2026-12-01', '山田', ?, ?, ?)"),
            {u8(no), mark(form), mark(statement), mark(labels)});
}

void addLine(store::Database &db, const char *slip, int line, const char *label)
{
    db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 品名, 印刷) VALUES (?, ?, ?, 'りんご', ?)"),
            {u8(slip) + QStringLiteral("%1").arg(line, 2, 10, QChar(u'0')), u8(slip),
             QStringLiteral("%1").arg(line, 2, 10, QChar(u'0')), mark(label)});
}

QStringList listed(store::Dataset &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(QStringLiteral("伝票No")).asString() + u8(":") + q.field(u8("送状印刷")).asString();
    return out;
}

} // namespace

TEST(PrintWaiting, LabelMarksFollowTheLinesAndOnlyWaitingSlipsAreListed)
{
    TempHome home;
    store::Database &db = home.db();
    // slip, forms printed, label mark stored before (stale on purpose), its lines' label marks
    addSlip(db, "00000001", "○", "○", nullptr);   // all lines printed or not needed: done, not listed
    addLine(db, "00000001", 1, "○");
    addLine(db, "00000001", 2, "－");
    addSlip(db, "00000002", "○", "○", "○");       // a line waiting (null): listed
    addLine(db, "00000002", 1, "○");
    addLine(db, "00000002", 2, nullptr);
    addSlip(db, "00000003", "○", "○", "○");       // a line waiting (empty text): listed
    addLine(db, "00000003", 1, "");
    addSlip(db, "00000004", "", "○", "");         // no lines, transfer form pending: listed, label done
    addSlip(db, "00000005", "○", nullptr, "○");   // statement pending
    addLine(db, "00000005", 1, "○");
    ScopedRecordingPrompter prompts;
    TfPrintWaiting screen;
    screen.show();
    EXPECT_EQ(listed(screen.query()),
              QStringList({"00000002:", "00000003:", "00000004:○", "00000005:○"}));
    EXPECT_EQ(db.scalar(u8("SELECT 送状印刷 FROM djuden WHERE 伝票No='00000001'")).toString(), u8("○"));
    EXPECT_TRUE(prompts.shown().empty());

    // A line of the done slip waits again: the slip is listed the next time.
    db.exec(u8("UPDATE djumei SET 印刷=NULL WHERE 伝行No='0000000101'"));
    screen.reject();
    screen.show();
    EXPECT_EQ(listed(screen.query()).first(), u8("00000001:"));

    // OK hands back the slip it stands on; 閉じる nothing.
    ASSERT_TRUE(screen.query().locateExact(u8("伝票No"), u8("00000003")));
    emit screen.grid()->activatedRow(1);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(screen.RsltDenNo, u8("00000003"));
    screen.show();
    screen.reject();
    EXPECT_TRUE(screen.RsltDenNo.isEmpty());
}

TEST(PrintWaiting, SetBasedMarksAreTheSameAsVisitingEveryWaitingLine)
{
    TempHome home;
    store::Database &db = home.db();
    gen::Options o;
    o.customers = 50;
    o.slips = 500;
    o.products = 20;
    o.today = QDate(2026, 12, 1);
    gen::fill(db, o);
    // Marks of every kind: empty-text waiting lines, stale slip marks both ways.
    db.exec(u8("UPDATE djumei SET 印刷='' WHERE 印刷 IS NULL AND CAST(伝票No AS INTEGER) % 2 = 0"));
    db.exec(u8("UPDATE djumei SET 印刷=NULL WHERE CAST(伝票No AS INTEGER) % 7 = 0 AND 行No='01'"));
    db.exec(u8("UPDATE djuden SET 送状印刷=CASE CAST(伝票No AS INTEGER) % 3 WHEN 0 THEN '' WHEN 1 THEN NULL ELSE '○' END"));
    // A line that belongs to no slip number changes nothing.
    db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 印刷) VALUES ('X', NULL, '01', NULL)"));

    // The slip-by-slip way: every slip done, then each waiting line's slip made blank.
    QMap<QString, QString> expected;
    {
        store::Statement slips = db.prepare(u8("SELECT 伝票No FROM djuden"));
        while (slips.step())
            expected[slips.value(0).toString()] = u8("○");
        store::Statement waiting = db.prepare(u8("SELECT 伝票No FROM djumei WHERE 印刷 IS NULL OR 印刷=''"));
        while (waiting.step())
            if (expected.contains(waiting.value(0).toString()))
                expected[waiting.value(0).toString()] = QString();
    }
    markLabelsPrinted(db);
    QMap<QString, QString> actual;
    store::Statement st = db.prepare(u8("SELECT 伝票No, 送状印刷 FROM djuden"));
    while (st.step())
        actual[st.value(0).toString()] = st.value(1).toString();
    EXPECT_EQ(actual, expected);
    int blanks = 0;
    for (const QString &v : actual)
        blanks += v.isEmpty();
    EXPECT_GT(blanks, 0);
    EXPECT_LT(blanks, actual.size());
}
