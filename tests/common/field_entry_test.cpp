// What bound fields let the user type, paste or the program fill in: text within the column's
// Shift-JIS width and code page 932, numbers only as their column holds them, drop-downs over
// stored values their list does not offer.
#include "common/field_entry.h"
#include "common/prompter.h"
#include "common/record_screen.h"
#include "temp_home.h"
#include "typing.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

void makeEntries(store::Database &db)
{
    using C = store::ColumnDef;
    store::TableDef t;
    t.name = QStringLiteral("entries");
    t.columns = {C::text(QStringLiteral("コード"), 4), C::text(QStringLiteral("名前"), 10),
                 C::smallint(QStringLiteral("数")),    C::real(QStringLiteral("率")),
                 C::money(QStringLiteral("金額")),     C::text(QStringLiteral("区分"), 2),
                 C::memo(QStringLiteral("メモ"))};
    t.primaryKey = {QStringLiteral("コード")};
    db.exec(t.createSql());
    db.exec(QStringLiteral("INSERT INTO entries (コード, 名前, 区分) VALUES ('01', '旧データ😀', '済'), ('02', '二', '○')"));
}

class EntryScreen : public RecordScreen {
public:
    EntryScreen() : RecordScreen(QStringLiteral("入力"), QStringLiteral("SELECT * FROM entries ORDER BY コード"))
    {
        code = addLineField(QStringLiteral("コード"), QStringLiteral("コード"), ImeMode::Off);
        name = addLineField(QStringLiteral("名前"), QStringLiteral("名前"), ImeMode::Hiragana);
        count = addLineField(QStringLiteral("数"), QStringLiteral("数"), ImeMode::Off);
        rate = addLineField(QStringLiteral("率"), QStringLiteral("率"), ImeMode::Off);
        amount = addLineField(QStringLiteral("金額"), QStringLiteral("金額"), ImeMode::Off);
        kind = addComboField(QStringLiteral("区分"), QStringLiteral("区分"), {QStringLiteral("○"), QStringLiteral("－")}, false);
        memo = addMemoField(QStringLiteral("メモ"), QStringLiteral("メモ"));
    }
    QLineEdit *code, *name, *count, *rate, *amount;
    QComboBox *kind;
    QPlainTextEdit *memo;
};

struct Fixture {
    TempHome home;
    ScopedRecordingPrompter p;
    std::unique_ptr<EntryScreen> s;
    Fixture()
    {
        makeEntries(home.db());
        s = std::make_unique<EntryScreen>();
        s->show();
        QApplication::setActiveWindow(s.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
    }
    QString stored(const char *column, const char *code)
    {
        return home.db()
            .scalar(QStringLiteral("SELECT %1 FROM entries WHERE コード=?").arg(QString::fromUtf8(column)),
                    {QString::fromUtf8(code)})
            .toString();
    }
    // Messages come once the refused key or paste is over.
    QStringList shownAfterEvents()
    {
        QApplication::processEvents();
        QStringList t = p.texts();
        p.clear();
        return t;
    }
};

// Text committed by the input method at once (a converted phrase).
void commit(QWidget *w, const QString &text)
{
    w->setFocus();
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

void paste(QLineEdit *e, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    e->setFocus();
    e->paste();
}

void clear(QLineEdit *e)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
}

} // namespace

TEST(FieldEntry, TextStopsAtItsColumnsWidthInShiftJisBytes)
{
    Fixture f;
    f.s->doNew();
    const QString tooLong = QStringLiteral("名前は半角10文字（全角5文字）までです。\n入りきらないため入力できません。");
    enum How { Keys, CharByChar, Commit, Paste };
    struct Case {
        How how;
        const char *before, *input, *shown;
        bool told;   // one key too many is only refused; a paste or a phrase is refused with a message
    };
    const Case cases[] = {
        {Keys, "", "abcdefghijk", "abcdefghij", false},
        {CharByChar, "", "あいうえおか", "あいうえお", false},
        {CharByChar, "", "ｱｲｳｴｵｶｷｸｹｺｻ", "ｱｲｳｴｵｶｷｸｹｺ", false},
        {CharByChar, "", "ab漢字カナx", "ab漢字カナ", false},
        {Commit, "", "銀行振込（ゆうちょ）", "", true},
        {Commit, "ab", "銀行振込", "ab銀行振込", false},
        {Paste, "", "0123456789AB", "", true},
        {Paste, "abc", "漢字漢字", "abc", true},
        {Paste, "abc", "漢字", "abc漢字", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        clear(f.s->name);
        typeText(f.s->name, QString::fromUtf8(c.before));
        f.s->name->end(false);
        const QString input = QString::fromUtf8(c.input);
        switch (c.how) {
        case Keys: QTest::keyClicks(f.s->name, input); break;
        case CharByChar: typeText(f.s->name, input); break;
        case Commit: commit(f.s->name, input); break;
        case Paste: paste(f.s->name, input); break;
        }
        EXPECT_EQ(f.s->name->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.s->query().field(QStringLiteral("名前")).asString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.shownAfterEvents(), c.told ? QStringList{tooLong} : QStringList());
    }
    // A text the program put into the box past the width is not cut at posting either: the
    // user is told at the field.
    typeText(f.s->code, QStringLiteral("03"));
    f.s->name->setText(QStringLiteral("あいうえおかきく"));
    f.shownAfterEvents();
    EXPECT_FALSE(f.s->doPost());
    EXPECT_EQ(f.s->mode(), ModeNew);
    EXPECT_EQ(f.shownAfterEvents(), QStringList{QStringLiteral("名前は半角10文字（全角5文字）までです。\n入りきらないため入力できません。")});

    // What is shown is what is stored: nothing is cut at posting.
    clear(f.s->name);
    typeText(f.s->name, QStringLiteral("ｶﾅ漢字カナ"));
    ASSERT_TRUE(f.s->doPost());
    EXPECT_EQ(f.stored("名前", "03"), QStringLiteral("ｶﾅ漢字カナ"));
}

TEST(FieldEntry, CharactersOutsideCodePage932AreRefusedByName)
{
    Fixture f;
    // A stored text from before is shown as it is, without a word, and stays editable.
    EXPECT_EQ(f.s->name->text(), QStringLiteral("旧データ😀"));
    EXPECT_TRUE(f.shownAfterEvents().isEmpty());
    f.s->doEdit();
    typeText(f.s->name, QStringLiteral("x"));
    EXPECT_EQ(f.s->name->text(), QStringLiteral("旧データ😀x"));

    const auto message = [](const char *chars, const char *field) {
        return QStringLiteral("「%1」はこのプログラムで扱えない文字（シフトJISにない文字）です。\n"
                              "%2には入力できません。別の文字で入力してください。")
            .arg(QString::fromUtf8(chars), QString::fromUtf8(field));
    };
    // Changed, it is not stored with the character (nor cut): the user is told at the field.
    EXPECT_FALSE(f.s->doPost());
    EXPECT_EQ(f.s->mode(), ModeEdit);
    EXPECT_EQ(f.shownAfterEvents(), QStringList{message("😀", "名前")});
    EXPECT_EQ(f.s->focusWidget(), f.s->name);
    f.s->name->end(false);
    QTest::keyClick(f.s->name, Qt::Key_Backspace);
    QTest::keyClick(f.s->name, Qt::Key_Backspace);
    EXPECT_EQ(f.s->name->text(), QStringLiteral("旧データ"));
    ASSERT_TRUE(f.s->doPost());
    EXPECT_EQ(f.stored("名前", "01"), QStringLiteral("旧データ"));
    EXPECT_TRUE(f.shownAfterEvents().isEmpty());

    f.s->doNew();
    struct Case {
        const char *input, *named;
        bool paste;
    };
    const Case cases[] = {
        {"😀", "😀", false}, {"𠮷", "𠮷", false}, {"ä", "ä", false}, {"ab😀c", "😀", true}, {"𠮷野家", "𠮷", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        clear(f.s->name);
        typeText(f.s->name, QStringLiteral("吉"));
        if (c.paste)
            paste(f.s->name, QString::fromUtf8(c.input));
        else
            commit(f.s->name, QString::fromUtf8(c.input));
        EXPECT_EQ(f.s->name->text(), QStringLiteral("吉"));
        EXPECT_EQ(f.shownAfterEvents(), QStringList{message(c.named, "名前")});
    }
    // The memo too, which has no width.
    f.s->memo->setFocus();
    commit(f.s->memo, QStringLiteral("メモ"));
    commit(f.s->memo, QStringLiteral("😀"));
    EXPECT_EQ(f.s->memo->toPlainText(), QStringLiteral("メモ"));
    EXPECT_EQ(f.shownAfterEvents(), QStringList{message("😀", "メモ")});
    commit(f.s->memo, QStringLiteral("です"));
    EXPECT_EQ(f.s->memo->toPlainText(), QStringLiteral("メモです"));

    typeText(f.s->code, QStringLiteral("03"));
    ASSERT_TRUE(f.s->doPost());
    EXPECT_EQ(f.stored("名前", "03"), QStringLiteral("吉"));
    EXPECT_EQ(f.stored("メモ", "03"), QStringLiteral("メモです"));
}

TEST(FieldEntry, NumberFieldsTakeOnlyWhatTheirColumnHolds)
{
    Fixture f;
    f.s->doNew();
    typeText(f.s->code, QStringLiteral("03"));
    struct Case {
        const char *field;
        bool paste;
        const char *input, *shown;
        const char *told;   // message, or nullptr
    };
    const Case cases[] = {
        // A key the column cannot take is refused and said, so that "1.5" never quietly becomes "15".
        {"数", false, "40000", "4000", "数には数値を入力してください。"},   // a small integer holds up to 32767
        {"数", false, "-12x", "-12", "数には数値を入力してください。"},
        {"数", false, "1.5", "1.5", nullptr},         // no decimals in an integer: told when posted
        {"率", false, "-", "-", nullptr},             // on the way to -1.5: held, no throw
        {"率", false, "-1.5a", "-1.5", "率には数値を入力してください。"},
        {"金額", true, "12a", "", "金額には数値を入力してください。"},
        {"金額", true, "１２００", "1200", nullptr},    // full-width digits typed with the input method on
        {"金額", false, "9999999999999999", "999999999999999", "金額には数値を入力してください。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.input);
        auto *e = qobject_cast<QLineEdit *>(f.s->fieldWidget(QString::fromUtf8(c.field)));
        ASSERT_NE(e, nullptr);
        clear(e);
        if (c.paste)
            paste(e, QString::fromUtf8(c.input));
        else
            typeText(e, QString::fromUtf8(c.input));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.shownAfterEvents(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
    }
    EXPECT_EQ(f.s->query().field(QStringLiteral("金額")).asInt64(), 999999999999999LL);

    // "-" left in a number field: posting stops with a message at that field.
    clear(f.s->rate);
    typeText(f.s->rate, QStringLiteral("-"));
    f.s->name->setFocus();
    EXPECT_FALSE(f.s->doPost());
    EXPECT_EQ(f.s->mode(), ModeNew);
    EXPECT_EQ(f.shownAfterEvents(), QStringList{QStringLiteral("率には数値を入力してください。")});
    EXPECT_EQ(f.s->focusWidget(), f.s->rate);
    typeText(f.s->rate, QStringLiteral("1.5"));
    // A decimal in a whole-number field holds the post at that field.
    clear(f.s->count);
    typeText(f.s->count, QStringLiteral("1.5"));
    EXPECT_FALSE(f.s->doPost());
    EXPECT_EQ(f.shownAfterEvents(), QStringList{QStringLiteral("数には整数を入力してください。")});
    EXPECT_EQ(f.s->focusWidget(), f.s->count);
    clear(f.s->count);
    ASSERT_TRUE(f.s->doPost());
    EXPECT_EQ(f.stored("率", "03"), QStringLiteral("-1.5"));
    EXPECT_TRUE(f.home.db().scalar(QStringLiteral("SELECT 数 FROM entries WHERE コード='03'")).isNull());
    EXPECT_EQ(f.stored("金額", "03"), QStringLiteral("999999999999999"));
}

TEST(FieldEntry, DropDownKeepsAStoredValueItsListDoesNotOffer)
{
    Fixture f;
    // Row 01 holds "済", which the list does not offer: shown, and kept when the row is posted.
    EXPECT_EQ(f.s->kind->currentText(), QStringLiteral("済"));
    f.s->doEdit();
    typeText(f.s->count, QStringLiteral("5"));
    ASSERT_TRUE(f.s->doPost());
    EXPECT_EQ(f.stored("区分", "01"), QStringLiteral("済"));

    // Another row: the list is the list again.
    f.s->query().next();
    EXPECT_EQ(f.s->kind->currentText(), QStringLiteral("○"));
    EXPECT_EQ(f.s->kind->count(), 2);
    f.s->query().first();
    EXPECT_EQ(f.s->kind->currentText(), QStringLiteral("済"));

    // Chosen from the list: stored.
    f.s->doEdit();
    f.s->kind->setCurrentIndex(f.s->kind->findText(QStringLiteral("－")));
    ASSERT_TRUE(f.s->doPost());
    EXPECT_EQ(f.stored("区分", "01"), QStringLiteral("－"));
    EXPECT_EQ(f.s->kind->count(), 2);

    // A new row with nothing chosen stays blank.
    f.s->doNew();
    typeText(f.s->code, QStringLiteral("03"));
    ASSERT_TRUE(f.s->doPost());
    EXPECT_TRUE(f.home.db().scalar(QStringLiteral("SELECT 区分 FROM entries WHERE コード='03'")).isNull());
}

TEST(FieldEntry, TextFilledByTheProgramIsToldWhatWasLeftOut)
{
    Fixture f;
    f.s->doNew();
    store::Field &name = f.s->query().field(QStringLiteral("名前"));
    struct Case {
        const char *text, *stored, *told;
    };
    const Case cases[] = {
        {"あいうえお", "あいうえお", nullptr},
        {"あいうえおかき", "あいうえお", "名前は半角10文字（全角5文字）までのため、入りきらない「かき」を入れていません。"},
        {"ab😀cd", "abcd", "「😀」はこのプログラムで扱えない文字（シフトJISにない文字）のため、名前に入れていません。"},
        {"ｱｲｳｴｵｶｷｸｹｺ𠮷ｻ", "ｱｲｳｴｵｶｷｸｹｺ",
         "「𠮷」はこのプログラムで扱えない文字（シフトJISにない文字）のため、名前に入れていません。\n"
         "名前は半角10文字（全角5文字）までのため、入りきらない「ｻ」を入れていません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FillText(name, QString::fromUtf8(c.text)), c.told == nullptr);
        EXPECT_EQ(name.asString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(f.shownAfterEvents(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
    }
    // Told later, once the event that filled the field is over.
    FillText(name, QStringLiteral("かきくけこさ"), f.s.get());
    EXPECT_TRUE(f.p.texts().isEmpty());
    EXPECT_EQ(f.shownAfterEvents().size(), 1);
}
