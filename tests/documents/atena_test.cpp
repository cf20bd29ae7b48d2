// Address labels: which label of which sheet each customer lands on (skip count, new sheets),
// each label's origin, and the answers to the skip question that are refused.
#include "documents/atena_print.h"
#include "customer_documents_fixture.h"

#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

namespace {
// The sheet's print frame: 18.6 mm from the left edge, 21.5 mm from the top.
constexpr double kLeft = 18.6, kTop = 21.5;

// Builds a data folder with n customers. codes holds their customer codes in the order they were
// made, and that order is the order AtenaPrint is given. For example, n = 13 gives codes
// "00000001" to "00000013".
struct AtenaHome : CustomerDocsHome {
    QStringList codes;
    explicit AtenaHome(int n)
    {
        // Starts at 1 so that customer i has code(i) and postal code "100-" plus i padded to four
        // digits. For example, i = 13 gives "00000013" and "100-0013", which is the text
        // labelsUsed later looks for.
        for (int i = 1; i <= n; ++i) {
            codes << code(i);
            // Each customer's postal code names him: 100-00NN.
            customer(code(i), QStringLiteral("顧客%1").arg(i), QStringLiteral("様"), QStringLiteral("011-222-3333"),
                     QString(), QStringLiteral("100-%1").arg(i, 4, 10, QLatin1Char('0')));
        }
    }
};

// Where each customer's postal code was drawn: (page, label) found from its position, which
// must be the label's origin plus (5, 5) mm.
QList<QPair<int, int>> labelsUsed(const Recording &r, int customers)
{
    QList<QPair<int, int>> out;
    const QList<PlacedText> texts = placedTexts(r);
    for (int i = 1; i <= customers; ++i) {
        const QString postal = QStringLiteral("100-%1").arg(i, 4, 10, QLatin1Char('0'));
        // Takes the first text op whose text equals this customer's postal code.
        auto it = std::find_if(texts.begin(), texts.end(), [&](const PlacedText &t) { return t.text == postal; });
        // A postal code that was never drawn is recorded as (-1, -1), so the list comparison fails
        // at that customer's place.
        if (it == texts.end()) {
            out << qMakePair(-1, -1);
            continue;
        }
        // label stays -1 when no label origin lies within 1 device unit of the text. The 1-unit
        // tolerance absorbs the rounding done by dev().
        int label = -1;
        for (int l = 0; l < kAtenaPerSheet; ++l) {
            const QRectF a = atenaLabelArea(l);
            // The expected point is the frame offset plus the label origin plus 5 mm, converted to
            // 600 dpi. For label 3: x = 18.6 + 87.6 + 5 = 111.2 mm, which gives dev 2627; y = 21.5
            // + 42.3 + 5 = 68.8 mm, which gives dev 1625.
            if (std::abs(it->at.x() - dev(kLeft + a.x() + 5)) <= 1 && std::abs(it->at.y() - dev(kTop + a.y() + 5)) <= 1)
                label = l;
        }
        out << qMakePair(it->page, label);
    }
    return out;
}
} // namespace

TEST(Atena, LabelAreasAreTwoColumnsOfSixRows)
{
    // Label l sits in column l % 2 and row l / 2. Columns start 87.6 mm apart and rows 42.3 mm
    // apart. For example, label 7 is column 1, row 3, so y = 3 × 42.3 = 126.9 mm; label 10 is row
    // 5, so y = 211.5 mm.
    const struct {
        int label;
        QRectF area;
    } cases[] = {{0, {0, 0, 83.8, 42.3}},       {1, {87.6, 0, 83.8, 42.3}},   {2, {0, 42.3, 83.8, 42.3}},
                 {7, {87.6, 126.9, 83.8, 42.3}}, {10, {0, 211.5, 83.8, 42.3}}, {11, {87.6, 211.5, 83.8, 42.3}}};
    for (const auto &c : cases) {
        const QRectF a = atenaLabelArea(c.label);
        EXPECT_NEAR(a.x(), c.area.x(), 1e-9) << c.label;
        EXPECT_NEAR(a.y(), c.area.y(), 1e-9) << c.label;
        EXPECT_NEAR(a.width(), c.area.width(), 1e-9) << c.label;
        EXPECT_NEAR(a.height(), c.area.height(), 1e-9) << c.label;
    }
}

TEST(Atena, ThirteenWithThreeSkippedFillLabelsThreeToElevenThenZeroToThree)
{
    // Thirteen customers with three labels skipped: labels 3 to 11 of sheet 1 take nine customers,
    // and the remaining four go to labels 0 to 3 of sheet 2.
    AtenaHome home(13);
    ScopedRecordingPrompter p;
    // The answer "3" is typed into the skip question, which is the first prompt shown.
    p.answerText(QStringLiteral("3"));
    RecordingJobs jobs;
    ASSERT_TRUE(AtenaPrint(nullptr, home.codes));
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("宛名ラベル"));
    EXPECT_EQ(p.shown()[0].kind, PromptKind::Input);
    // The question's title carries the number of customers to print, here 13.
    EXPECT_EQ(p.shown()[0].title, QStringLiteral("宛名ラベル印刷  印刷枚数 13 "));
    EXPECT_EQ(p.shown()[0].text, QStringLiteral("スキップする枚数を入力してください(0～11)"));
    EXPECT_EQ(jobs.log->pageCount(), 2);
    QList<QPair<int, int>> expected;
    for (int l = 3; l <= 11; ++l)
        expected << qMakePair(1, l);
    for (int l = 0; l <= 3; ++l)
        expected << qMakePair(2, l);
    EXPECT_EQ(labelsUsed(*jobs.log, 13), expected);

    // Each label: the address lines from (5, 10) every 4 mm, the name at (5, 24), the number at (5, 31).
    const Recording &r = *jobs.log;
    // The first customer's texts are checked against label 3, because the first three labels were
    // skipped.
    const QRectF a = atenaLabelArea(3);
    // The two address lines come from 住所1 and 住所2 as stored by CustomerDocsHome::customer.
    const RecordedOp *adr = r.findText(QStringLiteral("北海道札幌市中央区"));
    ASSERT_NE(adr, nullptr);
    EXPECT_NEAR(adr->v[0], dev(kLeft + a.x() + 5), 1);
    EXPECT_NEAR(adr->v[1], dev(kTop + a.y() + 10), 1);
    const RecordedOp *adr2 = r.findText(QStringLiteral("北一条西1丁目"));
    ASSERT_NE(adr2, nullptr);
    EXPECT_NEAR(adr2->v[1], dev(kTop + a.y() + 14), 1);
    const RecordedOp *no = r.findText(QStringLiteral("お客様No:1"));
    ASSERT_NE(no, nullptr);
    EXPECT_NEAR(no->v[0], dev(kLeft + a.x() + 5), 1);
    EXPECT_NEAR(no->v[1], dev(kTop + a.y() + 31), 1);
    // The name is found through "顧", the first character of every name AtenaHome gives.
    const RecordedOp *name = r.findText(QStringLiteral("顧"));
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->v[0], dev(kLeft + a.x() + 5), 1);
    EXPECT_NEAR(name->v[1], dev(kTop + a.y() + 24), 1);
}

TEST(Atena, TwentyFourWithNoneSkippedAreExactlyTwoSheets)
{
    // 24 customers are exactly two sheets of 12. Customer i lands on page i / 12 + 1 at label i %
    // 12; for example, i = 13 gives (2, 1). No third page is started.
    AtenaHome home(24);
    ScopedRecordingPrompter p;
    p.answerText(QString());   // an empty answer: from the first label
    RecordingJobs jobs;
    ASSERT_TRUE(AtenaPrint(nullptr, home.codes));
    EXPECT_EQ(jobs.log->pageCount(), 2);
    const QList<QPair<int, int>> used = labelsUsed(*jobs.log, 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(used[i], qMakePair(i / 12 + 1, i % 12)) << i;
}

TEST(Atena, SkipAnswersAndRefusals)
{
    const struct {
        const char *typed;
        int skip;   // -1: refused
    } cases[] = {{"", 0}, {"0", 0}, {" 4 ", 4}, {"11", 11}, {"12", -1}, {"-1", -1}, {"abc", -1}, {"3.5", -1}, {"１０", 10}, {"１２", -1}};
    // The parser trims spaces, accepts full-width digits and refuses fractions, negatives, letters
    // and anything above 11. For example, "１０" gives 10, while "１２" is refused just as "12" is.
    for (const auto &c : cases) {
        const std::optional<int> got = parseAtenaSkip(QString::fromUtf8(c.typed));
        // value_or(-1) turns a refusal into the -1 used in the table.
        EXPECT_EQ(got.value_or(-1), c.skip) << c.typed;
    }

    AtenaHome home(2);
    ScopedRecordingPrompter p;
    RecordingJobs jobs;
    // Each refused answer makes AtenaPrint return false and ends with an Error prompt.
    for (const char *typed : {"12", "-1", "abc"}) {
        // Clearing before each round makes lastText() and shown().back() belong to that round
        // only.
        p.clear();
        p.answerText(QString::fromUtf8(typed));
        EXPECT_FALSE(AtenaPrint(nullptr, home.codes)) << typed;
        EXPECT_EQ(p.lastText(), QStringLiteral("スッキプする枚数が不正です")) << typed;
        EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
    }
    p.clear();
    p.answerText(std::nullopt);   // ｷｬﾝｾﾙ
    EXPECT_FALSE(AtenaPrint(nullptr, home.codes));
    // After a cancel only the skip question was shown; no error follows it.
    EXPECT_EQ(p.shown().size(), 1u);
    // No customer: nothing asked.
    p.clear();
    // Code 00009999 has no customer, so the skip question is never asked. Only the "nothing
    // selected" message is shown.
    EXPECT_FALSE(AtenaPrint(nullptr, {QStringLiteral("00009999")}));
    EXPECT_EQ(p.texts(), QStringList{QStringLiteral("宛名ラベル印刷の選択がされていません")});
    // specs is still empty after all the refused, cancelled and empty runs above, so none of them
    // started a job.
    EXPECT_TRUE(jobs.specs.isEmpty());
}

TEST(Atena, TheTestPrintFramesEveryLabelWithASample)
{
    // The test print needs no customers; a plain TempHome is enough.
    TempHome home;
    ScopedRecordingPrompter p;
    RecordingJobs jobs;
    ASSERT_TRUE(testPrintAtena());
    EXPECT_EQ(jobs.log->pageCount(), 1);
    // Four lines per label frame, times 12 labels on the one sheet.
    EXPECT_EQ(jobs.log->ofKind(Recording::Kind::Line).size(), 12 * 4);
    for (int i = 1; i <= 12; ++i)
        EXPECT_NE(jobs.log->findText(QStringLiteral("お客様No:%1").arg(i)), nullptr) << i;
}
