// The label screen's "CSV出力" and "送り状番号取込" buttons: from a slip, the slip's lines are
// written for the chosen carrier and the screen closes as after printing.
#include "dispatch_fixture.h"
#include "documents/tf_prn_okurijou.h"
#include "documents/tracking_numbers.h"
#include "store/sjis.h"

#include <QButtonGroup>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace minori;
using test::DispatchFixture;

TEST(HandoffScreen, CsvFromASlipWritesItsLinesMarksThemAndCloses)
{
    DispatchFixture f;
    f.customer("00000001", QStringLiteral("山田太郎"));
    f.customer("00000002", QStringLiteral("鈴木花子"));
    f.line("00000010", "01", "00000001", "00000002", 1);
    f.line("00000010", "02", "00000001", "00000002", 1);
    TfPrnOkurijou screen;
    const QString out = f.home.file("yu.csv");
    screen.handoff().chooseSaveFile = [&](const QString &suggested) {
        EXPECT_EQ(suggested, QStringLiteral("ゆうプリR取込.csv"));
        return out;
    };
    bool closed = false;
    QTimer::singleShot(0, &screen, [&] {
        EXPECT_EQ(screen.csvButton()->text(), QStringLiteral("CSV出力"));
        EXPECT_EQ(screen.trackingButton()->text(), QStringLiteral("送り状番号取込"));
        screen.carrierGroup()->button(YuPack)->setChecked(true);
        screen.csvButton()->click();
        closed = !screen.isVisible();
        if (screen.isVisible())
            screen.reject();
    });
    screen.runForSlip("00000010");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_EQ(f.col("0000001001", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001002", "印刷"), QStringLiteral("○"));

    // The numbers come back through the other button.
    const handoff::CarrierCsvFormat &yu = *handoff::csvFormatFor(YuPack);
    QFile issued(f.home.file("issued.csv"));
    ASSERT_TRUE(issued.open(QIODevice::WriteOnly));
    issued.write(sjis::encode(handoff::csvRow({yu.referenceHeader, yu.trackingHeaders.first()}) +
                              handoff::csvRow({"0000001001", "1234-5678-9012"})));
    issued.close();
    screen.handoff().chooseOpenFile = [&] { return issued.fileName(); };
    screen.trackingButton()->click();
    EXPECT_EQ(trackingNumberOf(f.db(), "0000001001"), QStringLiteral("123456789012"));
    EXPECT_TRUE(f.prompts.lastText().startsWith(QStringLiteral("送り状番号を取り込みました（ゆうプリR）")));
}
