/*
 * A dialog that, after a confirmation, rewrites the entered slips from the current customer master
 * through RenewSlipsFromCustomers, showing progress on its bar. Both buttons are disabled while it
 * runs. The dialog closes as accepted after the OK message.
 */
#include "tf_den_tokui_renew.h"

#include "customer_renew.h"
#include "common/controls_disabled.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/session.h"
#include "store/text_literal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

TfDenTokuiRenew::TfDenTokuiRenew(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfDenTokuiRenew"));
    setWindowTitle(s(u"顧客更新"));
    auto *text = new QLabel(s(u"現在の顧客マスターのデータで\n入力済みの伝票データを更新します。"), this);
    run_ = plainButton(s(u"実行"), this);
    close_ = plainButton(s(u"閉じる"), this);
    bar_ = new QProgressBar(this);
    bar_->setValue(0);
    // The run is wrapped in runGuardedVoid.
    connect(run_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { run(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    layout->addWidget(bar_);
    resize(460, 170);
}

void TfDenTokuiRenew::run()
{
    if (!AskConfirm(s(u"顧客更新を実行します\rこの処理には時間がかかる場合があります。")))
        return;
    store::Database &db = store::Session::data();
    // With no customers registered, it stops before touching any slip.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui")).toInt() == 0) {
        ShowInfo(s(u"顧客データが登録されていません。\r終了します。"));
        return;
    }
    {
        // The inner block ends busy and progress before the OK message is shown.
        ControlsDisabled busy({run_, close_});
        RunProgress progress;
        progress.start = [this](int total) { ResetProgress(bar_, total); };
        progress.step = [this](int done) {
            bar_->setValue(done);
            // Keeps the bar painting during the run without letting clicks through.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        RenewSlipsFromCustomers(db, progress);
    }
    ShowInfo(QStringLiteral("OK"));
    accept();
}

} // namespace minori
