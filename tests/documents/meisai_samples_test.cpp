// Writes statements of 3 and 60 lines, as plain statements and as qualified invoices, one of
// two tax rates, one with an amount of eight digits, and the developers' test print as PDF files into
// $MINORI_SAMPLE_DIR, for looking at them (pdftoppm -png). Skipped when the variable is not set.
#include "documents/meisai_print.h"
#include "meisai_fixture.h"
#include "print/printer_choice.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace minori;

TEST(MeisaiSamples, WritePdfs)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    test::MeisaiHome home;
    ScopedRecordingPrompter p;
    setPdfOutputFolder(dir);
    home.db().exec(QStringLiteral("UPDATE system SET 住所2='丸の内1-1', ＦＡＸ='03-1234-5679', URL='https://minori.example.jp', "
                                  "E_MAIL='info@minori.example.jp', 郵便支店1='00120', 郵便支店2='3', 郵便口座='12345', "
                                  "郵便加入者='山田農園'"));
    home.db().exec(QStringLiteral("INSERT INTO dtusinbun (文番号, 選択, タイトル, 文) VALUES ('00001', '○', '冬', ?)"),
                   {QStringLiteral("いつもありがとうございます。\r\n寒さ厳しき折、ご自愛ください。")});
    home.slip(QStringLiteral("00000003"), 3);
    home.slip(QStringLiteral("00000060"), 60);
    auto keep = [&](const QString &name) {
        const QString pdf = lastPdfPath();
        ASSERT_FALSE(pdf.isEmpty()) << name.toStdString();
        const QString target = dir + u'/' + name + QStringLiteral(".pdf");
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(pdf, target)) << pdf.toStdString();
    };
    for (const bool invoice : {false, true}) {
        if (invoice)
            home.setRegistration(QStringLiteral("T1234567890123"));
        const QString suffix = invoice ? QStringLiteral("-invoice") : QString();
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000003"), true));
        keep(QStringLiteral("meisai-3") + suffix);
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000060"), true));
        keep(QStringLiteral("meisai-60-list") + suffix);
        // The cover went to a file of its own before the list.
        const QStringList covers = QDir(dir).entryList({QStringLiteral("明細書_*.pdf")});
        ASSERT_EQ(covers.size(), 1);
        const QString cover = dir + QStringLiteral("/meisai-60-cover") + suffix + QStringLiteral(".pdf");
        QFile::remove(cover);
        ASSERT_TRUE(QFile::rename(dir + u'/' + covers[0], cover));
    }
    // Two tax rates: each rate's amount and tax, the fee in its rate, the discount divided.
    home.twoRateSlip(QStringLiteral("00000012"));
    ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000012"), true));
    keep(QStringLiteral("meisai-two-rates"));
    // Amounts of eight digits: the yen sign against the digits, the dash inside its column.
    home.slip(QStringLiteral("00000008"), 3);
    home.db().exec(QStringLiteral("UPDATE djuden SET 本体価格=11432000, 消費税=914560, 送料=0, 合計金額=12346560, "
                                  "値引金額=882, 請求金額=12345678 WHERE 伝票No='00000008'"));
    ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000008"), true));
    keep(QStringLiteral("meisai-large-amount"));
    testPrintMeisai();
    keep(QStringLiteral("meisai-test"));
    setPdfOutputFolder({});
}
