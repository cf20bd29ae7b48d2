// The postcard's address side: where each part lands on the card at 600 dpi, and the faults
// that print nothing.
#include "documents/hagaki_print.h"
#include "customer_documents_fixture.h"

#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

namespace {
// The card's print frame starts 5 mm from the paper's left and top edges.
constexpr double kFrame = 5;

// Within 2 dots (0.08 mm): the print tool truncates the start of a line to whole dots and
// steps each character from there.
void expectNear(QPoint got, double xMm, double yMm, const QString &what)
{
    EXPECT_NEAR(got.x(), dev(kFrame + xMm), 2) << what.toStdString();
    EXPECT_NEAR(got.y(), dev(kFrame + yMm), 2) << what.toStdString();
}

// The first text op on the page's row that starts with this text (characters drawn one by one
// are joined along the row).
QPoint rowStart(const Recording &r, const QString &text)
{
    const QList<PlacedText> all = placedTexts(r);
    for (const PlacedText &t : all) {
        QString row;
        for (const PlacedText &u : all)
            if (u.at.y() == t.at.y() && u.at.x() >= t.at.x())
                row += u.text;
        if (row.startsWith(text) && text.startsWith(t.text))
            return t.at;
    }
    return QPoint(-1, -1);
}
} // namespace

TEST(Hagaki, EachPartLandsAtItsMillimetres)
{
    CustomerDocsHome home;
    home.customer(QStringLiteral("00001234"), QStringLiteral("山田太郎"));
    ScopedRecordingPrompter p;
    RecordingJobs jobs;
    ASSERT_TRUE(HagakiPrint(QStringLiteral("00001234")));
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("葉書"));
    const Recording &r = *jobs.log;
    EXPECT_EQ(r.pageCount(), 1);

    // The seven code boxes: 123 from 40 mm, 4567 from 62 mm, one digit every 7 mm, 1 mm down.
    const QList<PlacedText> texts = placedTexts(r);
    const QString digits = QStringLiteral("1234567");
    for (int i = 0; i < 7; ++i) {
        const double x = i < 3 ? 40 + 7 * i : 62 + 7 * (i - 3);
        auto it = std::find_if(texts.begin(), texts.end(), [&](const PlacedText &t) { return t.text == digits.mid(i, 1); });
        ASSERT_NE(it, texts.end()) << i;
        expectNear(it->at, x, 1, QStringLiteral("digit %1").arg(i + 1));
    }
    EXPECT_EQ(textOn(r, 1, texts.first().at.y()), digits);   // the hyphen has no box

    // The address block from (26, 22) every 6 mm, an empty line, then the name with honorific.
    expectNear(rowStart(r, QStringLiteral("北海道札幌市中央区")), 26, 22, QStringLiteral("address 1"));
    expectNear(rowStart(r, QStringLiteral("北一条西1丁目")), 26, 28, QStringLiteral("address 2"));
    expectNear(rowStart(r, QStringLiteral("みのりビル3F")), 26, 34, QStringLiteral("address 3"));
    expectNear(rowStart(r, QStringLiteral("山田太郎様")), 26, 46, QStringLiteral("name"));
    // The customer number without leading zeros.
    const RecordedOp *no = r.findText(QStringLiteral("お客様No:1234"));
    ASSERT_NE(no, nullptr);
    expectNear(QPoint(no->v[0], no->v[1]), 26, 52, QStringLiteral("customer number"));
    // The sender block from (2, 85) every 4 mm.
    expectNear(rowStart(r, QStringLiteral("〒100-0001")), 2, 85, QStringLiteral("sender postal code"));
    expectNear(rowStart(r, QStringLiteral("東京都千代田区")), 2, 89, QStringLiteral("sender address 1"));
    expectNear(rowStart(r, QStringLiteral("千代田1-1")), 2, 93, QStringLiteral("sender address 2"));
    // Address 3 is empty: its line stays blank.
    expectNear(rowStart(r, QStringLiteral("山田農園")), 2, 101, QStringLiteral("sender name"));
    expectNear(rowStart(r, QStringLiteral("Tel03-1234-5678")), 2, 105, QStringLiteral("sender phone"));
    EXPECT_TRUE(said(p).isEmpty());
}

TEST(Hagaki, AMissingCustomerIsRefusedAndANameWithoutHonorificStandsAlone)
{
    CustomerDocsHome home;
    home.customer(QStringLiteral("00000007"), QStringLiteral("佐藤一郎"), QString());
    ScopedRecordingPrompter p;
    RecordingJobs jobs;
    EXPECT_FALSE(HagakiPrint(QStringLiteral("00009999")));
    EXPECT_TRUE(jobs.specs.isEmpty());
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown()[0].kind, PromptKind::Error);
    EXPECT_EQ(p.lastText(), QStringLiteral("得意先codeがありません\r00009999"));

    p.clear();
    ASSERT_TRUE(HagakiPrint(QStringLiteral("00000007")));
    // No honorific is supplied: the name and its space only.
    EXPECT_EQ(readCustomerAddress(home.db(), QStringLiteral("00000007"))->addressedName(), QStringLiteral("佐藤一郎 "));
    EXPECT_EQ(jobs.log->findText(QStringLiteral("様")), nullptr);
    EXPECT_NE(jobs.log->findText(QStringLiteral("お客様No:7")), nullptr);

    // A layout row that is missing prints nothing.
    home.db().exec(QStringLiteral("DELETE FROM printer WHERE 名称='葉書'"));
    EXPECT_FALSE(HagakiPrint(QStringLiteral("00000007")));
    EXPECT_EQ(jobs.specs.size(), 1);
}
