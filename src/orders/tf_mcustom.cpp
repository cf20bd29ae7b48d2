/*
 * Lets the user choose the customisation number (0, 1 or 2) and stores it in the mcustom table.
 * Each showing reads the stored number into stored_ and checks the matching radio button. OK
 * writes the chosen number only when it differs from stored_ and then accepts.
 */
#include "tf_mcustom.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

TfMCustom::TfMCustom(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfMCustom"));
    setWindowTitle(QStringLiteral("カスタム（特別注文）"));
    auto *box = new QGroupBox(QStringLiteral("カスタム設定"), this);
    auto *v = new QVBoxLayout(box);
    group_ = new QButtonGroup(this);
    const char16_t *const captions[] = {u"0 カスタマイズなし", u"1 特別注文版（発送確認付き）　発送確認、発送入力",
                                        u"2 特別注文版（発送日一覧付き）　発送日毎の発送一覧表印刷"};
    // Button ids in the group are the same as the array index, which is also the stored number.
    for (int i = 0; i < 3; ++i) {
        items_[i] = new QRadioButton(QString::fromUtf16(captions[i]), box);
        group_->addButton(items_[i], i);
        v->addWidget(items_[i]);
    }
    QPushButton *okButton = plainButton(QStringLiteral("OK"), this);
    QPushButton *close = plainButton(QStringLiteral("閉じる"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &TfMCustom::ok);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);   // Escape closes likewise
}

// Returns -1 when no button is checked.
int TfMCustom::chosen() const
{
    for (int i = 0; i < 3; ++i)
        if (items_[i]->isChecked())
            return i;
    return -1;
}

void TfMCustom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Reset on every showing, so a failed read or an empty table leaves none chosen.
    stored_ = -1;
    try {
        store::Dataset q(store::Session::data(), QStringLiteral("SELECT * FROM mcustom"));
        q.open();
        if (!q.isEmpty() && !q.field(QStringLiteral("カスタムNO")).isNull())
            stored_ = q.field(QStringLiteral("カスタムNO")).asInteger();
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // A value outside the items leaves none chosen.
    group_->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        items_[i]->setChecked(i == stored_);
    group_->setExclusive(true);
}

void TfMCustom::ok()
{
    const int n = chosen();
    // With nothing chosen, or the same number as stored, nothing is written, but the dialog is
    // still accepted.
    if (n >= 0 && n != stored_) {
        try {
            store::Dataset q(store::Session::data(), QStringLiteral("SELECT * FROM mcustom"));
            q.open();
            // The table holds at most the one row read here: it is added when the table is empty,
            // otherwise the first row is edited.
            if (q.isEmpty())
                q.append();
            else
                q.edit();
            q.field(QStringLiteral("カスタムNO")).setInteger(n);
            q.post();
        } catch (const std::exception &e) {
            ShowException(e);
            // On a failed write the dialog stays open with the choice as it was.
            return;
        }
    }
    accept();
}

} // namespace minori
