/*
 * Rebuilds the search copies of the telephone numbers in the order slips (djuden) and their lines
 * (djumei): each phone column's DigitsOnly form is written to its "F" column. rebuildSlipPhoneKeys
 * runs the two passes in one transaction and returns how many rows each pass touched.
 * TfMakeFindDenNo is a single shared dialog whose start button runs the rebuild, with the progress
 * bar restarted for each pass.
 */
#include "tf_make_find_den_no.h"

#include "common/prompter.h"
#include "common/screen_state.h"
#include "common/text_routines.h"
#include "store/session.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// The select returns the row id and then the phone columns. The update binds the phone keys in
// that same order, with the row id last.
struct Pass {
    const char *select;
    const char *update;
    int phones;      // number of telephone columns after the row id
};

// Rows are read in full first, so that the updates never run under an open read of the same table.
int runPass(store::Database &db, const Pass &pass, const std::function<void(int)> &startPass,
            const std::function<void()> &step)
{
    struct Row {
        qint64 id;
        QStringList phones;
    };
    QList<Row> rows;
    {
        store::Statement st = db.prepare(QString::fromUtf8(pass.select));
        while (st.step()) {
            Row r{st.int64(0), {}};
            for (int i = 0; i < pass.phones; ++i)
                r.phones << (st.isNull(1 + i) ? QString() : st.value(1 + i).toString());
            rows << r;
        }
    }
    // With no rows, nothing is prepared and startPass is not called, so the bar keeps the previous
    // pass's state.
    if (rows.isEmpty())
        return 0;
    if (startPass)
        startPass(static_cast<int>(rows.size()));
    store::Statement up = db.prepare(QString::fromUtf8(pass.update));
    for (const Row &r : rows) {
        if (step)
            step();
        // The statement is reset before each row is rebound.
        up.reset();
        for (int i = 0; i < pass.phones; ++i) {
            const QString key = DigitsOnly(r.phones.at(i));
            up.bind(i, key.isEmpty() ? QVariant() : QVariant(key));   // blank is stored as null
        }
        // The row id is bound after the phone parameters, at index phones.
        up.bindInt64(pass.phones, r.id);
        up.step();
    }
    return static_cast<int>(rows.size());
}
} // namespace

PhoneKeyRebuild rebuildSlipPhoneKeys(store::Database &db, const std::function<void(int)> &startPass,
                                     const std::function<void()> &step)
{
    static const Pass slips{"SELECT _rowid_, 電話番号 FROM djuden ORDER BY 伝票No",
                            "UPDATE djuden SET 電話番号F=? WHERE _rowid_=?", 1};
    static const Pass lines{"SELECT _rowid_, 送元電話, 送先電話 FROM djumei ORDER BY 伝行No",
                            "UPDATE djumei SET 送元電話F=?, 送先電話F=? WHERE _rowid_=?", 2};
    // Both passes are committed together, and only after the lines pass has finished.
    store::Transaction tx(db);
    PhoneKeyRebuild done;
    done.slips = runPass(db, slips, startPass, step);
    done.lines = runPass(db, lines, startPass, step);
    tx.commit();
    return done;
}

TfMakeFindDenNo::TfMakeFindDenNo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfMakeFindDenNo"));
    setWindowTitle(QStringLiteral("検索用電話番号作成"));
    text_ = new QLabel(QStringLiteral("受注伝票、明細の-を取り除いた検索用の電話番号を作成します。"), this);
    start_ = new QPushButton(QStringLiteral("作成開始"), this);
    start_->setAutoDefault(false);
    bar_ = new QProgressBar(this);
    bar_->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(start_, 0, Qt::AlignLeft);
    layout->addWidget(bar_);
    layout->addStretch();
    connect(start_, &QPushButton::clicked, this, &TfMakeFindDenNo::start);
    resize(480, 160);
}

TfMakeFindDenNo &TfMakeFindDenNo::instance()
{
    // QPointer becomes null when the dialog is deleted, so the next call makes a new one.
    static QPointer<TfMakeFindDenNo> screen;
    if (!screen)
        screen = new TfMakeFindDenNo;
    return *screen;
}

void TfMakeFindDenNo::start()
{
    if (!AskConfirm(QStringLiteral("開始します")))
        return;
    // The button is disabled while the rebuild runs, so it cannot be started twice.
    start_->setEnabled(false);
    int counted = 0;
    try {
        rebuildSlipPhoneKeys(
            store::Session::data(),
            [this, &counted](int total) {
                ResetProgress(bar_, total);
                // counted starts again at 0 with each pass's total.
                counted = 0;
            },
            [this, &counted] {
                bar_->setValue(++counted);
                // Events are let through every 256 rows (rows 256, 512 and 768 of 1000), which
                // keeps the bar painting without doing so on every row.
                if (counted % 256 == 0)
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    } catch (const store::SqlError &e) {
        start_->setEnabled(true);
        ShowException(e);
        return;
    }
    start_->setEnabled(true);
    ShowInfo(QStringLiteral("OK"));
}

} // namespace minori
