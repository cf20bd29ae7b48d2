#include "app/common/prompter.h"
#include "documents/message_texts.h"
#include "documents/tf_tusinbun.h"
#include "temp_home.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString lines(int n, const QString &line = QStringLiteral("あ"))
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << line;
    return l.join(QStringLiteral("\r\n"));
}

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
    struct Case {
        int mode;
        QString text;
        QString error;
    };
    const QString tooMany9 = QStringLiteral("エラー！9行以内以内にしてください。");
    const QString tooMany30 = QStringLiteral("エラー！30行以内以内にしてください。");
    const QString tooWide = QStringLiteral("エラー！一行の文字数は全角43文字以内にしてください。");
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
    EXPECT_EQ(messageTextKind(0)->table, QStringLiteral("dtusinbun"));
    EXPECT_EQ(messageTextKind(1)->table, QStringLiteral("dhistbun"));
    EXPECT_EQ(messageTextKind(2), nullptr);
    EXPECT_EQ(messageTextKind(-1), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_EQ(messageTextError(c.text, messageTextKind(c.mode)->maxLines), c.error);
    }
}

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
    p.clear();
    screen.doEdit();
    screen.doDelete();
    EXPECT_EQ(p.texts(), QStringList({QStringLiteral("データがありません"), QStringLiteral("データがありません")}));
    screen.close();
}

TEST(MessageTexts, AnOverlongTextIsWarnedAboutAndKeptWithItsLineBreaks)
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
    screen.textEdit()->setPlainText(typed.join(u'\n'));
    EXPECT_EQ(screen.errorLine()->text(), QStringLiteral("エラー！9行以内以内にしてください。"));
    ASSERT_TRUE(screen.doPost());   // the warning does not stop the text being kept
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 文 FROM dtusinbun")).toString(), typed.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(p.shown().empty());

    // Shortened below the limit the warning goes.
    screen.doEdit();
    screen.textEdit()->setPlainText(typed.mid(0, 9).join(u'\n'));
    EXPECT_EQ(screen.errorLine()->text(), QString());
    ASSERT_TRUE(screen.doPost());
    EXPECT_EQ(messageTextLines(home.db().scalar(QStringLiteral("SELECT 文 FROM dtusinbun")).toString()), typed.mid(0, 9));
    screen.close();
}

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

    screen.query().next();
    p.answer(false);
    screen.chooseCurrent();
    EXPECT_EQ(p.lastText(), QStringLiteral("文No=2 ｢夏｣を通信文にします"));
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1=○ 2= 3="));

    screen.chooseCurrent();
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1= 2=○ 3="));
    EXPECT_EQ(chosenMessageLines(QStringLiteral("dtusinbun")), QStringList({QStringLiteral("なつ"), QStringLiteral("です")}));

    p.answer(false);
    screen.chooseNone();
    EXPECT_EQ(p.lastText(), QStringLiteral("通信文印刷を停止します"));
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1= 2=○ 3="));
    screen.chooseNone();
    EXPECT_EQ(marks(db, QStringLiteral("dtusinbun")), QStringLiteral("1= 2= 3="));
    EXPECT_TRUE(chosenMessageLines(QStringLiteral("dtusinbun")).isEmpty());
    screen.close();
}
