// The customer address check: the marks of the automatic check, stopping it, the correction
// screen's proposal and the write-back to the customer, its slips and the lines shipped to it.
#include "address/address_check.h"
#include "address/tf_adrs_chk.h"
#include "address/tf_adrs_chk_auto.h"
#include "address/tf_adrs_chk_edit.h"
#include "common/prompter.h"
#include "store/dataset.h"
#include "typed_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace address;
using namespace minori;

namespace {
// Turns UTF-8 literals into QStrings, because every code, address and expected message in these
// tests is Japanese text.
QString u8(const char *s) { return QString::fromUtf8(s); }

// One fixture customer row as inserted into mtokui, with the mark the automatic check must leave
// on it.
struct Customer {
    const char *code, *postal, *line1, *line2;
    const char *mark;   // after the automatic check
};
// Nine customers give one － (00000001, nothing filled in), three ○ (00000003, 5 and 6) and five ？,
// which are the rows the correction tests load.
const Customer kCustomers[] = {
    {"00000001", "", "", "", "－"},
    {"00000002", "", "東京都千代田区", "丸の内1-1", "？"},
    {"00000003", "100-0005", "東京都千代田区", "丸の内1-1", "○"},
    {"00000004", "999-9999", "東京都千代田区", "丸の内１－１　丸の内ビル", "？"},
    {"00000005", "064-0941", "北海道札幌市中央区", "旭ヶ丘5-3", "○"},
    {"00000006", "350-0451", "埼玉県入間郡毛呂山町", "大字毛呂本郷10", "○"},
    {"00000007", "569-1041", "大阪府高槻市", "奈佐原元町5", "？"},
    {"00000008", "253-0023", "神奈川県茅ヶ崎市", "本町5", "？"},
    {"00000009", "110-0000", "東京都台東区", "上野公園7", "？"},
};

// Builds a typed home holding the nine customers, each named 客 followed by the last digit of its
// code; mark and column read single values back for the assertions.
struct CheckHome : TypedHome {
    CheckHome()
    {
        for (const Customer &c : kCustomers)
            db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号, 住所1, 住所2) VALUES (?, ?, ?, ?, ?)"),
                      {u8(c.code), u8("客") + u8(c.code).right(1), u8(c.postal), u8(c.line1), u8(c.line2)});
    }
    QString mark(const char *code)
    {
        return db().scalar(QStringLiteral("SELECT 住所確認 FROM mtokui WHERE 得意先CODE=?"), {u8(code)}).toString();
    }
    // Runs any one-value query and returns it as text, so counts compare as strings such as "6".
    QString column(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }
};
} // namespace

TEST(AddressCheck, AutomaticCheckMarksEveryCustomerAndStopsWhenAsked)
{
    CheckHome home;
    const AddressLookup lookup;
    const CheckCounts all = runAutomaticCheck(home.db(), lookup);
    EXPECT_EQ(all.total, 10);   // with the take-away customer
    EXPECT_EQ(all.checked, 10);
    EXPECT_FALSE(all.stopped);
    for (const Customer &c : kCustomers)
        EXPECT_EQ(home.mark(c.code), u8(c.mark)) << c.code;
    // ok counts the three ○ rows; empty is 2, one more than the fixture's single －, so the
    // take-away customer lands there too.
    EXPECT_EQ(all.ok, 3);
    EXPECT_EQ(all.empty, 2);

    // Stopped after four customers: the rest keep a blank mark and are in no list but 全て.
    const CheckCounts part = runAutomaticCheck(home.db(), lookup, [](int done, int) { return done < 4; });
    EXPECT_TRUE(part.stopped);
    EXPECT_EQ(part.checked, 4);
    // Six of ten are NULL after the stopped run, so the rows it never reached lost the marks the
    // first full run gave them.
    EXPECT_EQ(home.column(QStringLiteral("SELECT count(*) FROM mtokui WHERE 住所確認 IS NULL")), u8("6"));
    // Opens the view's own SQL on a dataset and counts the rows it returns.
    auto listed = [&](CheckView v) {
        store::Dataset d(home.db());
        const Query q = customerListQuery(v);
        d.open(q.sql, q.params);
        return d.recordCount();
    };
    EXPECT_EQ(listed(CheckView::All), 10);
    EXPECT_EQ(listed(CheckView::ToCheck) + listed(CheckView::Ok) + listed(CheckView::Empty), 4);
}

TEST(AddressCheck, CorrectionScreenProposesWhatTheAddressSaysAndWhy)
{
    CheckHome home;
    // Records the prompts instead of showing them; shown() stays empty when no message was raised.
    ScopedRecordingPrompter p;
    runAutomaticCheck(home.db(), AddressLookup());
    TfAdrsChkEdit edit;
    struct Case {
        const char *code;
        const char *proposed, *line1, *line2, *line3;
        const char *reasonPart, *rulePart;
    };
    const Case cases[] = {
        // A code not in the dictionary: the address's town area, its number and building.
        {"00000004", "100-0005", "東京都千代田区", "丸の内1-1", "丸の内ビル", "郵便番号が辞書にありません", "住所と一致"},
        // The old code's area (奈佐原) is contained in the address, but the address is 奈佐原元町.
        {"00000007", "569-1043", "大阪府高槻市", "奈佐原元町5", "", "合いません", "住所と一致"},
        // The address names no area of the city; the old code's 本村 is found reading 町 as 村.
        {"00000008", "253-0023", "神奈川県茅ヶ崎市", "本村5", "", "町域が辞書にありません", "「町」を「村」"},
        // No code: the address's code.
        {"00000002", "100-0005", "東京都千代田区", "丸の内1-1", "", "郵便番号がありません", "住所と一致"},
    };
    // For each ？ customer, load fills the four after-fields and the two labels with the proposal;
    // decide then copies after-field 0 to NewYubinNo and after-field 2 to NewAdrs2.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        edit.ChkCode = u8(c.code);
        ASSERT_TRUE(edit.load());
        EXPECT_TRUE(edit.editing());
        EXPECT_EQ(edit.afterEdit(0)->text(), u8(c.proposed));
        EXPECT_EQ(edit.afterEdit(1)->text(), u8(c.line1));
        EXPECT_EQ(edit.afterEdit(2)->text(), u8(c.line2));
        EXPECT_EQ(edit.afterEdit(3)->text(), u8(c.line3));
        EXPECT_TRUE(edit.reasonLabel()->text().contains(u8(c.reasonPart))) << edit.reasonLabel()->text().toStdString();
        EXPECT_TRUE(edit.resultLabel()->text().contains(u8(c.rulePart))) << edit.resultLabel()->text().toStdString();
        EXPECT_TRUE(edit.decide());
        EXPECT_EQ(edit.NewYubinNo, u8(c.proposed));
        EXPECT_EQ(edit.NewAdrs2, u8(c.line2));
    }
    // No case prompted, so every proposal passes decide's own checks as proposed.
    EXPECT_TRUE(p.shown().empty()) << p.lastText().toStdString();

    // "→" copies the old values; a line over 30 bytes is refused, not cut.
    edit.ChkCode = u8("00000004");
    ASSERT_TRUE(edit.load());
    edit.copyBefore();
    EXPECT_EQ(edit.afterEdit(0)->text(), u8("999-9999"));
    EXPECT_EQ(edit.afterEdit(2)->text(), u8("丸の内1-1　丸の内ビル"));
    // Sixteen 長 take 32 bytes in code page 932, two over the 30-byte limit.
    edit.afterEdit(3)->setText(QString(16, u'長'));
    EXPECT_FALSE(edit.decide());
    EXPECT_TRUE(p.lastText().contains(u8("30バイト"))) << p.lastText().toStdString();
    edit.afterEdit(3)->clear();
    // A code not in 123-4567 form is refused, and the prompt shows that form.
    edit.afterEdit(0)->setText(u8("12-34"));
    EXPECT_FALSE(edit.decide());
    EXPECT_TRUE(p.lastText().contains(u8("123-4567"))) << p.lastText().toStdString();

    // A customer marked ○ is shown without editing; 決定 finds no code in the after fields.
    edit.ChkCode = u8("00000003");
    ASSERT_TRUE(edit.load());
    // A ○ customer loads without error but in view mode, with the after-fields read-only.
    EXPECT_FALSE(edit.editing());
    EXPECT_TRUE(edit.afterEdit(1)->isReadOnly());
    EXPECT_FALSE(edit.decide());
    EXPECT_EQ(p.lastText(), u8("郵便番号が入力されていません"));

    edit.ChkCode = u8("99999999");
    EXPECT_FALSE(edit.load());
    // The unknown code follows the message after a \r.
    EXPECT_EQ(p.lastText(), u8("得意先codeが存在しません\r99999999"));
}

TEST(AddressCheck, CorrectionIsWrittenToCustomerSlipsAndShippedLinesTogether)
{
    CheckHome home;
    store::Database &db = home.db();
    // Two slips of 00000004 that the write must change, and one of 00000003 that it must leave
    // alone.
    db.exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 郵便番号, 住所1) VALUES ('00000001', '00000004', '999-9999', '旧'), "
                           "('00000002', '00000004', '999-9999', '旧'), ('00000003', '00000003', '100-0005', '他')"));
    db.exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送元CODE, 送先CODE, 送先郵便番号, 住所1) VALUES "
                           "('0000000301', '00000003', '01', '00000003', '00000004', '999-9999', '旧'), "
                           "('0000000302', '00000003', '02', '00000004', '00000003', '100-0005', '送先のまま')"));
    runAutomaticCheck(db, AddressLookup());
    // seen is the address as the screen read it; writeBackCorrection checks the current row
    // against it before writing.
    auto seen = *readCustomerAddress(db, u8("00000004"));

    // A failure on the lines leaves the customer and the slips as they were too.
    db.exec(QStringLiteral("CREATE TRIGGER fail_lines BEFORE UPDATE ON djumei BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(writeBackCorrection(db, seen, u8("100-0005"), u8("東京都千代田区"), u8("丸の内1-1"), u8("丸の内ビル")),
                 std::exception);
    EXPECT_EQ(home.mark("00000004"), u8("？"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT count(*) FROM djuden WHERE 郵便番号='999-9999'")), u8("2"));
    // Dropped so the later writes can reach djumei.
    db.exec(QStringLiteral("DROP TRIGGER fail_lines"));

    // Changed elsewhere since the screen read it: nothing is written.
    db.exec(QStringLiteral("UPDATE mtokui SET 住所3='3F' WHERE 得意先CODE='00000004'"));
    WriteBack w = writeBackCorrection(db, seen, u8("100-0005"), u8("東京都千代田区"), u8("丸の内1-1"), QString());
    EXPECT_EQ(w.outcome, WriteBack::Changed);
    EXPECT_EQ(home.column(QStringLiteral("SELECT 郵便番号 FROM mtokui WHERE 得意先CODE='00000004'")), u8("999-9999"));

    // Read again, then written: the customer, both slips, the line shipped to the customer,
    // not the line the customer sent.
    seen = *readCustomerAddress(db, u8("00000004"));
    w = writeBackCorrection(db, seen, u8("100-0005"), u8("東京都千代田区"), u8("丸の内1-1"), u8("丸の内ビル"));
    EXPECT_EQ(w.outcome, WriteBack::Written);
    EXPECT_EQ(w.slips, 2);
    EXPECT_EQ(w.lines, 1);
    EXPECT_EQ(home.mark("00000004"), u8("○"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT 郵便番号||住所1||住所2||住所3 FROM mtokui WHERE 得意先CODE='00000004'")),
              u8("100-0005東京都千代田区丸の内1-1丸の内ビル"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT count(*) FROM djuden WHERE 郵便番号='100-0005' AND 住所2='丸の内1-1' "
                                         "AND 得意先CODE='00000004'")),
              u8("2"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT 送先郵便番号||住所1||住所2||住所3 FROM djumei WHERE 伝行No='0000000301'")),
              u8("100-0005東京都千代田区丸の内1-1丸の内ビル"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT 住所1 FROM djumei WHERE 伝行No='0000000302'")), u8("送先のまま"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT 住所1 FROM djuden WHERE 伝票No='00000003'")), u8("他"));

    // With the customer gone, the write reports Missing.
    db.exec(QStringLiteral("DELETE FROM mtokui WHERE 得意先CODE='00000004'"));
    EXPECT_EQ(writeBackCorrection(db, seen, u8("100-0005"), u8("a"), u8("b"), u8("c")).outcome, WriteBack::Missing);
}

TEST(AddressCheck, ListScreenCountsEachView)
{
    CheckHome home;
    ScopedRecordingPrompter p;
    TfAdrsChk list;
    // The list opens on the ToCheck view; before any check every mark is NULL, so it counts 0.
    list.reload();
    EXPECT_EQ(list.view(), CheckView::ToCheck);
    EXPECT_EQ(list.countLabel()->text(), u8("件数=0"));   // nothing checked yet
    // true answers the confirmation question; 終了 is the closing message after the check.
    p.answer(true);
    list.autoCheck();
    EXPECT_EQ(p.texts(), (QStringList{u8("全住所を再確認します。\rこの処理には時間がかかります。"), u8("終了")}));
    EXPECT_EQ(list.view(), CheckView::ToCheck);
    // Five ？ customers in ToCheck, three ○ in Ok, and all ten, take-away included, in All.
    EXPECT_EQ(list.countLabel()->text(), u8("件数=5"));
    list.setView(CheckView::Ok);
    EXPECT_EQ(list.countLabel()->text(), u8("件数=3"));
    list.setView(CheckView::All);
    EXPECT_EQ(list.countLabel()->text(), u8("件数=10"));
    EXPECT_FALSE(list.autoWindow().running());

    // Cancel on the question: nothing is checked again.
    home.db().exec(QStringLiteral("UPDATE mtokui SET 住所確認=NULL"));
    p.clear();
    p.answer(false);
    list.autoCheck();
    EXPECT_EQ(home.column(QStringLiteral("SELECT count(*) FROM mtokui WHERE 住所確認 IS NOT NULL")), u8("0"));
}

TEST(AddressCheck, ProgressWindowPausesAndRefusesToClose)
{
    CheckHome home;
    {
        store::Transaction tx(home.db());
        // 20000 extra rows make the check run long enough for the timer to act mid-run; codes are
        // 1 followed by seven digits, e.g. i=42 gives 10000042, clear of the fixture's codes.
        for (int i = 0; i < 20000; ++i)
            home.db().execCached(QStringLiteral("INSERT INTO mtokui (得意先CODE, 郵便番号, 住所1, 住所2) VALUES (?, '100-0005', "
                                                "'東京都千代田区', '丸の内1-1')"),
                                 {QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0'))});
        tx.commit();
    }
    ScopedRecordingPrompter p;
    TfAdrsChkAuto window;
    bool refused = false;
    // While the check runs: closing is refused, then "一時停止" is answered with OK.
    QTimer::singleShot(0, &window, [&] {
        // close() returns false while the check runs; the refusal is the 処理中です。 prompt.
        refused = !window.close() && window.running();
        // OK on the pause question (中止しますか) ends the run instead of resuming it.
        p.answer(true);
        window.pauseButton()->click();
    });
    const CheckCounts c = window.Run();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(c.stopped);
    EXPECT_LT(c.checked, c.total);
    EXPECT_FALSE(window.running());
    EXPECT_EQ(p.texts(), (QStringList{u8("処理中です。"), u8("中止しますか\r再開する場合はキャンセル"), u8("終了")}));
    // Every customer not reached is left unmarked, so NULL marks equal total minus checked.
    EXPECT_EQ(home.column(QStringLiteral("SELECT count(*) FROM mtokui WHERE 住所確認 IS NULL")),
              QString::number(c.total - c.checked));
}

TEST(AddressCheck, ListScreenWritesTheConfirmedCorrectionOrSaysWhyNot)
{
    CheckHome home;
    ScopedRecordingPrompter p;
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 郵便番号) VALUES ('00000001', '00000004', '999-9999')"));
    runAutomaticCheck(home.db(), AddressLookup());
    TfAdrsChk list;
    list.reload();   // ？: 00000002, 00000004, 00000007, 00000008, 00000009
    // Puts the list's current row on 00000004, which correct() opens in the editor.
    ASSERT_TRUE(list.customers().locateExact(QStringLiteral("得意先CODE"), u8("00000004")));

    // Edited elsewhere while the correction screen is open: not written, said so.
    QTimer::singleShot(0, &list, [&] {
        home.db().exec(QStringLiteral("UPDATE mtokui SET 住所3='別の人が直した' WHERE 得意先CODE='00000004'"));
        list.editor().decide();
    });
    list.correct();
    // The stale write is refused with a message, and neither the mark nor the slip changes.
    EXPECT_TRUE(p.lastText().contains(u8("他で変更されました"))) << p.lastText().toStdString();
    EXPECT_EQ(home.mark("00000004"), u8("？"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT 郵便番号 FROM djuden WHERE 伝票No='00000001'")), u8("999-9999"));

    // Read again and confirmed: written, and the customer leaves the ？ list.
    ASSERT_TRUE(list.customers().locateExact(QStringLiteral("得意先CODE"), u8("00000004")));
    p.clear();
    // This time the editor's read is current, so decide writes without any prompt.
    QTimer::singleShot(0, &list, [&] { list.editor().decide(); });
    list.correct();
    EXPECT_TRUE(p.shown().empty()) << p.lastText().toStdString();
    EXPECT_EQ(home.mark("00000004"), u8("○"));
    EXPECT_EQ(home.column(QStringLiteral("SELECT 郵便番号 FROM djuden WHERE 伝票No='00000001'")), u8("100-0005"));
    // Four ？ remain once 00000004 turns ○.
    EXPECT_EQ(list.countLabel()->text(), u8("件数=4"));

    // The Web buttons open Japan Post's pages.
    QList<QUrl> opened;
    // urlOpener is a replaceable static; the real one is saved and put back so no browser opens.
    const auto keep = TfAdrsChkEdit::urlOpener();
    TfAdrsChkEdit::urlOpener() = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    for (QPushButton *b : list.editor().findChildren<QPushButton *>())
        if (b->text().startsWith(u8("Web")))
            b->click();
    TfAdrsChkEdit::urlOpener() = keep;
    // Buttons are clicked in child order, which gives the postal search page first and the merger
    // page second.
    EXPECT_EQ(opened, (QList<QUrl>{TfAdrsChkEdit::postalSearchUrl(), TfAdrsChkEdit::mergerUrl()}));
}
