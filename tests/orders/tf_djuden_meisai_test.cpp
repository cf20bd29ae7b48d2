// The order slip's "お買上明細の印刷": the statement of the shown slip, after which the slip shows
// its printed mark; nothing while editing.
#include "documents/meisai_print.h"
#include "orders/tf_djuden.h"
#include "print_fixture.h"
#include "slip_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }

// Puts the real statement printer back after the test.
struct PrinterGuard {
    std::function<void(QWidget *, const QString &)> saved = TfDJuden::statementPrinter();
    ~PrinterGuard() { TfDJuden::statementPrinter() = saved; }
};
} // namespace

TEST(TfDJudenStatement, TheSlipsStatementIsPrintedAndItsMarkShown)
{
    SlipHome home;
    ScopedRecordingPrompter p;
    PrinterGuard guard;
    test::RecordingJobs jobs(600);
    QStringList printed;
    // Printed at once here: the list window is the list printer's own.
    TfDJuden::statementPrinter() = [&](QWidget *, const QString &slip) {
        printed << slip;
        MeisaiPrint(slip, true);
    };
    TfDJuden d;
    TfDJuden::RememberedSlipNo = QStringLiteral("00000002");
    showActive(d);
    ASSERT_EQ(d.query().field(u8("伝票No")).asString(), QStringLiteral("00000002"));
    ASSERT_TRUE(d.command(u8("お買上明細の印刷"))->isEnabled());
    d.command(u8("お買上明細の印刷"))->trigger();
    EXPECT_EQ(printed, QStringList{QStringLiteral("00000002")});
    EXPECT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(d.query().field(u8("伝票No")).asString(), QStringLiteral("00000002"));   // the same slip, read again
    EXPECT_EQ(d.query().field(u8("明細印刷")).asString(), u8("○"));
    d.doEdit();
    d.PrintStatement();   // not while editing
    EXPECT_EQ(printed.size(), 1);
    d.doCancel();
    d.reject();
}
