/*
 * Tests the message-text rules and the screen that edits them. messageTextKind maps mode 0 to
 * dtusinbun and mode 1 to dhistbun, each with its own line limit, and gives null for other modes.
 * messageTextError gives the warning shown while typing and messageTextRefusal the message given
 * at save; the cases check that both fail on the same texts. The TfTusinBun tests drive the screen
 * against TempHome's database. setTextMode must succeed before show or Run, doPost keeps a refused
 * text in the editor, and chooseCurrent and chooseNone move a single ○ mark after a prompt that
 * can be declined.
 */
#include "common/prompter.h"
#include "documents/message_texts.h"
#include "documents/tf_tusinbun.h"
#include "temp_home.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// Joins n copies of line with CR LF, the break the stored texts use. For example, lines(3) is あ CR
// LF あ CR LF あ: three lines and no trailing break.
QString lines(int n, const QString &line = QStringLiteral("あ"))
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << line;
    return l.join(QStringLiteral("\r\n"));
}

// Reads each row's 文番号 and 選択 as number=mark, in number order, so a table reads like 1=○ 2= 3=. A
// NULL mark comes out empty here, as row 3 does in the choosing test.
QString marks(store::Database &db, const QString &table)
{
    store::Dataset q(db, QStringLiteral("SELECT 文番号, 選択 FROM %1 ORDER BY 文番号").arg(table));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(QStringLiteral("文番号")).asString() + u'=' + q.field(QStringLiteral("選択")).asString();
    return out.join(u' ');
}

} // namespace

TEST(MessageTexts, EachModeHasItsTableAndLineLimit)
{
    // One rule check: the mode selects the kind and its line limit, and an empty error means the
    // text is accepted.
    struct Case {
        int mode;
        QString text;
        QString error;
    };
    const QString tooMany9 = QStringLiteral("エラー！9行以内以内にしてください。");
    const QString tooMany30 = QStringLiteral("エラー！30行以内以内にしてください。");
    const QString tooWide = QStringLiteral("エラー！一行の文字数は全角43文字以内にしてください。");
    // Width is counted in bytes, 86 per line. A full-width character counts two, so 43 あ fit and
    // 44 (88 bytes) fail. Letters and half-width kana count one each, so 85 letters plus ｱｲ make
    // 87 bytes and fail.
    const Case cases[] = {
        {0, lines(9), {}},
        {0, lines(9) + QStringLiteral("\r\n"), {}},   // a break after the last line opens no line
        {0, lines(10), tooMany9},
        {0, lines(10).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), tooMany9},   // as the editor gives it
        {1, lines(30), {}},
        {1, lines(31), tooMany30},
        {0, lines(2, QString(43, QChar(u'あ'))), {}},
        {0, lines(2, QString(44, QChar(u'あ'))), tooWide},
        {1, QString(86, QChar(u'a')), {}},
        {1, QString(85, QChar(u'a')) + QStringLiteral("ｱｲ"), tooWide},   // half-width kana are one byte each
        {1, QString(87, QChar(u'a')), tooWide},
        {0, lines(10, QString(44, QChar(u'あ'))), tooMany9},   // too many lines is said first
    };
    // Only modes 0 and 1 have a kind; 2 and -1 give null, so the loop below must only look up
    // maxLines for those two modes.
    EXPECT_EQ(messageTextKind(0)->table, QStringLiteral("dtusinbun"));
    EXPECT_EQ(messageTextKind(1)->table, QStringLiteral("dhistbun"));
    EXPECT_EQ(messageTextKind(2), nullptr);
    EXPECT_EQ(messageTextKind(-1), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_EQ(messageTextError(c.text, messageTextKind(c.mode)->maxLines), c.error);
        // What is warned about while typing is refused at save, and only that.
        EXPECT_EQ(messageTextRefusal(c.text, messageTextKind(c.mode)->maxLines).isEmpty(), c.error.isEmpty());
    }
    EXPECT_EQ(messageTextRefusal(lines(31), 30), QStringLiteral("通信文が31行あります。\r30行以内にしてください。"));
    EXPECT_EQ(messageTextRefusal(QStringLiteral("a\r\n") + QString(87, QChar(u'a')), 30),
              QStringLiteral("2行目が87バイトあります。\r一行は86バイト（全角43文字）以内にしてください。"));
}

// Mode 2 is refused with one error prompt, and Run afterwards shows nothing. Modes 1 and 0 then
// each open their own table, told apart by title and by the single row inserted into dhistbun
// only.
TEST(MessageTexts, AnotherModeIsRefusedAndEachModeOpensItsTable)
{
    TempHome home;
    ScopedRecordingPrompter p;
    home.db().exec(QStringLiteral("INSERT INTO dhistbun (文番号, タイトル, 文) VALUES ('1', '履歴用', 'x')"));
    TfTusinBun screen;
    EXPECT_FALSE(screen.setTextMode(2));
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
    EXPECT_EQ(p.lastText(), QStringLiteral("通信文モード設定エラー"));
    screen.Run(7);   // refused before anything is shown
    EXPECT_FALSE(screen.isVisible());

    ASSERT_TRUE(screen.setTextMode(1));
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("ご注文履歴　通信文設定"));
    EXPECT_EQ(screen.query().recordCount(), 1);
    screen.close();
    ASSERT_TRUE(screen.setTextMode(0));
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("お買上明細　通信文設定"));
    EXPECT_EQ(screen.query().recordCount(), 0);
    // With no rows in dtusinbun, edit and delete each only say データがありません.
    p.clear();
    screen.doEdit();
    screen.doDelete();
    EXPECT_EQ(p.texts(), QStringList({QStringLiteral("データがありません"), QStringLiteral("データがありません")}));
    screen.close();
}

// Ten typed lines break mode 0's nine-line limit, both in the live error line and at doPost. The
// screen stays in ModeNew with the text as typed, and no row is saved.
TEST(MessageTexts, AnOverlongTextIsRefusedAtSaveAndStaysInTheEditor)
{
    TempHome home;
    ScopedRecordingPrompter p;
    TfTusinBun screen;
    ASSERT_TRUE(screen.setTextMode(0));
    screen.show();
    screen.doNew();
    static_cast<QLineEdit *>(screen.fieldWidget(QStringLiteral("文番号")))->setText(QStringLiteral("001"));
    static_cast<QLineEdit *>(screen.fieldWidget(QStringLiteral("タイトル")))->setText(QStringLiteral("秋の便り"));
    QStringList typed;
    for (int i = 1; i <= 10; ++i)
        typed << QStringLiteral("第%1行").arg(i);
    // The editor gives LF breaks; the stored text is checked below to hold CR LF instead.
    screen.textEdit()->setPlainText(typed.join(u'\n'));
    EXPECT_EQ(screen.errorLine()->text(), QStringLiteral("エラー！9行以内以内にしてください。"));
    EXPECT_FALSE(screen.doPost());
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
    EXPECT_EQ(p.lastText(), QStringLiteral("通信文が10行あります。\r9行以内にしてください。"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT count(*) FROM dtusinbun")).toInt(), 0);
    EXPECT_EQ(screen.mode(), ModeNew);
    EXPECT_EQ(screen.textEdit()->toPlainText(), typed.join(u'\n'));

    // Shortened to the limit it is kept, with its line breaks stored as CR LF.
    screen.textEdit()->setPlainText(typed.mid(0, 9).join(u'\n'));
    EXPECT_EQ(screen.errorLine()->text(), QString());
    ASSERT_TRUE(screen.doPost());
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 文 FROM dtusinbun")).toString(),
              typed.mid(0, 9).join(QStringLiteral("\r\n")));

    // A line too wide: the message names the line and its width; the stored text stays.
    p.clear();
    screen.doEdit();
    QStringList wide = typed.mid(0, 3);
    wide[2] = QString(44, QChar(u'あ'));
    screen.textEdit()->setPlainText(wide.join(u'\n'));
    EXPECT_FALSE(screen.doPost());
    EXPECT_EQ(p.lastText(), QStringLiteral("3行目が88バイトあります。\r一行は86バイト（全角43文字）以内にしてください。"));
    EXPECT_EQ(messageTextLines(home.db().scalar(QStringLiteral("SELECT 文 FROM dtusinbun")).toString()), typed.mid(0, 9));
    EXPECT_EQ(screen.mode(), ModeEdit);
    EXPECT_EQ(screen.textEdit()->toPlainText(), wide.join(u'\n'));
    screen.doCancel();
    screen.close();
}

// The rows start with 1 marked, 2 with an empty mark and 3 with NULL. A declined prompt leaves the
// marks as they were; the following call, with no false answer queued, moves or clears the single
// mark.
TEST(MessageTexts, ExactlyOneTextIsChosenAndReleasingChoosesNone)
{
    TempHome home;
    ScopedRecordingPrompter p;
    store::Database &db = home.db();
    db.exec(QStringLiteral("INSERT INTO dtusinbun (文番号, 選択, タイトル, 文) VALUES "
                           "('1', '○', '春', 'はる'), ('2', '', '夏', 'なつ\r\nです'), ('3', NULL, '秋', 'あき')"));
    TfTusinBun screen;
    ASSERT_TRUE(screen.setTextMode(0));
    screen.show();
    // The cursor starts on the text that is printed.
    EXPECT_EQ(screen.query().field(QStringLiteral("文番号")).asString(), QStringLiteral("1"));

    // Moves to text 2. The first choice is declined, so only 1 keeps its mark.
    screen.query().next();
    p.answer(false);
    screen.chooseCurrent();
    EXPECT_EQ(p.lastText(), QStringLiteral("文No=2 ｢夏｣を通信文にします"));
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1=○ 2= 3="));

    screen.chooseCurrent();
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1= 2=○ 3="));
    // The marked text is split at its CR LF into the printed lines.
    EXPECT_EQ(chosenMessageLines(QStringLiteral("dtusinbun")), QStringList({QStringLiteral("なつ"), QStringLiteral("です")}));

    p.answer(false);
    screen.chooseNone();
    EXPECT_EQ(p.lastText(), QStringLiteral("通信文印刷を停止します"));
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1= 2=○ 3="));
    // Not declined this time, so every mark is cleared and no message text is printed.
    screen.chooseNone();
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1= 2= 3="));
    EXPECT_TRUE(chosenMessageLines(QStringLiteral("dtusinbun")).isEmpty());
    screen.close();
}
