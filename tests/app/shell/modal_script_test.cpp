// The test helper that answers modal windows: a window that never comes is a failure with the
// name of the step, and the code under test gets its control back instead of hanging.
#include "modal_script.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

TEST(ModalScript, AWindowThatNeverComesFailsAndClosesWhatIsOpen)
{
    QDialog other;
    other.setWindowTitle(QStringLiteral("別の画面"));
    ModalScript script(300);
    script.on("the expected window", ModalScript::titled(QStringLiteral("来ない画面")), ModalScript::key(Qt::Key_Escape));
    script.start();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(other.exec(), QDialog::Rejected);   // closed by the script, not by a user
    EXPECT_LT(t.elapsed(), 10000);
    ASSERT_TRUE(script.failed());
    ASSERT_EQ(script.failures().size(), 1);
    EXPECT_TRUE(script.failures().front().contains(QStringLiteral("the expected window")));
    EXPECT_TRUE(script.failures().front().contains(QStringLiteral("別の画面")));   // what was up instead
}

TEST(ModalScript, StepsRunInOrderAndOptionalWindowsMayStayAway)
{
    QDialog outer;
    outer.setWindowTitle(QStringLiteral("外"));
    ModalScript script(5000);
    int innerResult = -1;
    script.on("outer up: open the inner one", ModalScript::titled(QStringLiteral("外")),
              [&](QWidget *w) {
                  QDialog inner(w);
                  inner.setWindowTitle(QStringLiteral("内"));
                  innerResult = inner.exec();
              })
        .on("inner closed by Escape", ModalScript::titled(QStringLiteral("内")), ModalScript::key(Qt::Key_Escape))
        .maybe("a notice that does not come", ModalScript::messageBox(QStringLiteral("お知らせ")),
               ModalScript::key(Qt::Key_Return))
        .on("outer closed by Escape", ModalScript::titled(QStringLiteral("外")), ModalScript::key(Qt::Key_Escape))
        .untilNoModal("nothing left open");
    script.start();
    outer.exec();
    QTRY_VERIFY_WITH_TIMEOUT(script.finished() || script.failed(), 5000);
    EXPECT_TRUE(script.finished()) << script.failures().join(u'\n').toStdString();
    EXPECT_EQ(innerResult, QDialog::Rejected);
    EXPECT_EQ(script.passedOver(), QStringList{QStringLiteral("a notice that does not come")});
}

TEST(ModalScript, OneWindowAnswered)
{
    QDialog box;
    box.setWindowTitle(QStringLiteral("確認"));
    auto script = ModalScript::answer("the box", ModalScript::titled(QStringLiteral("確認")),
                                      [](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    QTRY_VERIFY_WITH_TIMEOUT(script->finished(), 2000);
}
