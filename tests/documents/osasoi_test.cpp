// The cover letter: the statement's header with the customer's address for the window, and
// with the message the order-history text in its box.
#include "documents/customer_address.h"
#include "documents/meisai_data.h"
#include "documents/osasoi_print.h"
#include "customer_documents_fixture.h"

#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

namespace {
struct LetterHome : CustomerDocsHome {
    LetterHome()
    {
        customer(QStringLiteral("00001234"), QStringLiteral("山田太郎"), QString());
        db().exec(QStringLiteral("INSERT INTO dhistbun (文番号, 選択, タイトル, 文) VALUES ('00001', '○', '秋', ?), "
                                 "('00002', '', '春', '春のご案内')"),
                  {QStringLiteral("今年もお世話になりました。\r\n同封の履歴にご記入ください。")});
    }
};
} // namespace

TEST(Osasoi, WithMessageTheHistoryTextStandsInItsBoxUnderTheHeader)
{
    LetterHome home;
    ScopedRecordingPrompter p;
    RecordingJobs jobs;
    ASSERT_TRUE(OsasoiPrint(QStringLiteral("00001234"), true));
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("明細書"));
    const Recording &r = *jobs.log;
    EXPECT_EQ(r.pageCount(), 1);
    // The header of the statement: the address for the window and the company.
    EXPECT_EQ(textOn(r, 1, dots(5), dots(5)), QStringLiteral("〒123-4567"));
    EXPECT_EQ(textOn(r, 1, dots(25), dots(5)), QStringLiteral("山田太郎"));   // no honorific supplied
    EXPECT_NE(r.findText(QStringLiteral("(お客様No:1234)")), nullptr);
    EXPECT_EQ(textOn(r, 1, dots(15), dots(100)), QStringLiteral("山田農園"));
    // The box from 30 mm under the body's top (70 mm): "通信欄", then the marked text only.
    EXPECT_EQ(textOn(r, 1, dots(70 + 30.5), 0, dots(170)), QStringLiteral("通信欄"));
    EXPECT_EQ(textOn(r, 1, dots(70 + 35.5), 0, dots(170)), QStringLiteral("今年もお世話になりました。"));
    EXPECT_EQ(textOn(r, 1, dots(70 + 40.5), 0, dots(170)), QStringLiteral("同封の履歴にご記入ください。"));
    EXPECT_EQ(r.findText(QStringLiteral("春のご案内")), nullptr);
    // The box's outline: 31 rows of 5 mm.
    bool box = false;
    for (const RecordedOp &op : r.ofKind(Recording::Kind::RoundRect))
        box |= op.v[1] == dots(70 + 30) && op.v[3] == dots(70 + 30 + 155);
    EXPECT_TRUE(box);
    EXPECT_TRUE(said(p).isEmpty());
}

TEST(Osasoi, WithoutMessageOnlyTheHeaderAndAMissingCustomerPrintsNothing)
{
    LetterHome home;
    ScopedRecordingPrompter p;
    RecordingJobs jobs;
    ASSERT_TRUE(OsasoiPrint(QStringLiteral("00001234"), false));
    EXPECT_EQ(jobs.log->findText(QStringLiteral("通信欄")), nullptr);
    EXPECT_EQ(textOn(*jobs.log, 1, dots(5), dots(5)), QStringLiteral("〒123-4567"));

    EXPECT_FALSE(OsasoiPrint(QStringLiteral("00000099"), true));
    EXPECT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(p.lastText(), QStringLiteral("得意先codeがありません\r00000099"));

    // The letter's values: today, the number without classification, the name as stored.
    CustomerAddress c = *readCustomerAddress(home.db(), QStringLiteral("00001234"));
    MeisaiCompany company;
    company.addClassToCustomerNo = true;
    const MeisaiData d = osasoiData(c, company);
    EXPECT_EQ(d.name, QStringLiteral("山田太郎 "));
    EXPECT_EQ(d.customerNo, QStringLiteral("1234"));
    EXPECT_EQ(d.issueDate, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}
