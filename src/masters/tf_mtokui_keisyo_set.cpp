/*
 * Sets 様 as the honorific of every customer whose honorific is blank, in a single statement run
 * when 開始 is pressed, and then reports OK.
 */
#include "tf_mtokui_keisyo_set.h"

#include "customer_renew.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "store/session.h"
#include "store/text_literal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

TfMTokuiKeisyoSet::TfMTokuiKeisyoSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfMTokuiKeisyoSet"));
    setWindowTitle(s(u"顧客マスター敬称セット"));
    auto *text = new QLabel(s(u"顧客マスターで敬称が空白のデータに「様」をセットします"), this);
    start_ = plainButton(s(u"開始"), this);
    auto *close = plainButton(s(u"閉じる"), this);
    // The click runs start through runGuardedVoid. OK is therefore shown only when
    // SetBlankHonorifics returns normally.
    connect(start_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { start(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    resize(420, 120);
}

void TfMTokuiKeisyoSet::start()
{
    // One statement: every blank honorific or none.
    SetBlankHonorifics(store::Session::data());
    ShowInfo(QStringLiteral("OK"));
}

} // namespace minori
