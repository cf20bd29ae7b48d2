/*
 * Test dialog for the address splitter. The button builds a fresh AddressLookup and feeds it each
 * sample pair in order. For each sample it writes the postal code, the address and the three lines
 * AnalyzeAddress returns into the read-only memo, followed by a dashed separator.
 */
#include "tf_adrs_analyze.h"

#include "address_lookup.h"
#include "yubin_find.h"
#include "common/plain_button.h"
#include "common/run_guarded.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

const QList<AnalyzeSample> &analyzeSamples()
{
    // Built on first use. The pairs with an empty code show what the splitter makes of the address
    // alone.
    static const QList<AnalyzeSample> samples = {
        {u"100-0001", u"東京都千代田区千代田１－１"},
        {u"", u"東京都千代田区外神田１丁目２－３　秋葉原ビル５Ｆ"},
        {u"064-0941", u"北海道札幌市中央区旭ケ丘５丁目６－７"},
        {u"", u"北海道札幌市中央区旭ケ丘５ー６ー７　コーポ旭２０１"},
        {u"198-0212", u"東京都西多摩郡奥多摩町氷川２１５"},
        {u"", u"福島県郡山市駅前大町１２－３"},
        {u"", u"丸の内一丁目"},
    };
    return samples;
}

TfAdrsAnalyze::TfAdrsAnalyze(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfAdrsAnalyze"));
    setWindowTitle(QStringLiteral("fAdrsAnalyze"));
    test_ = plainButton(QStringLiteral("テスト"), this);
    test_->setObjectName(QStringLiteral("ButtonTest"));
    auto *close = plainButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    auto *top = new QHBoxLayout;
    top->addWidget(test_);
    top->addStretch();
    top->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(memo_);
    connect(test_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { test(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 620);
}

void TfAdrsAnalyze::test()
{
    // Cleared first, so the memo holds only the latest run.
    memo_->clear();
    std::unique_ptr<address::AddressLookup> lookup;
    try {
        // A new lookup is made for each run. When the dictionary cannot be opened, the problem is
        // shown and the memo stays empty.
        lookup = std::make_unique<address::AddressLookup>();
    } catch (const std::exception &e) {
        ShowDictionaryProblem(e);
        return;
    }
    for (const AnalyzeSample &s : analyzeSamples()) {
        const QString code = QString::fromUtf16(s.code);
        const QString addr = QString::fromUtf16(s.address);
        QString l1, l2, l3;
        lookup->AnalyzeAddress(code, addr, l1, l2, l3);
        for (const QString &line : {code, addr, l1, l2, l3})
            memo_->appendPlainText(line);
        // Thirty-one dashes separate one sample's output from the next.
        memo_->appendPlainText(QString(31, u'-'));
    }
}

} // namespace minori
