/*
 * A calendar dialog for one date, and two helpers that run it either modally or through a
 * replaceable asker, so tests answer without a modal loop. AskDate hands the chosen date back to
 * the caller. PickDateForCombo writes it into the dataset column named by the widget's
 * "boundField" property, after putting the row into editing.
 */
#include "input_date.h"

#include "common_routines.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// A function-local static, built at first use; it stays empty until setDateAsker fills it, and
// then the dialogs run with exec.
DateAsker &asker()
{
    static DateAsker a;
    return a;
}
} // namespace

TfInputDate::TfInputDate(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("日付入力"));
    auto *v = new QVBoxLayout(this);
    calendar_ = new QCalendarWidget(this);
    calendar_->setGridVisible(true);
    v->addWidget(calendar_);
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    ok->setDefault(true);
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &TfInputDate::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(calendar_, &QCalendarWidget::activated, this, &TfInputDate::accept);   // double-click on a day
    // Starts both date_ and the calendar on today.
    setPreset(QDate());
}

void TfInputDate::setPreset(const QDate &date)
{
    date_ = date.isValid() ? date : QDate::currentDate();
    calendar_->setSelectedDate(date_);
}

QString TfInputDate::dateText() const { return DateText(date_); }

// date_ is taken from the calendar only here, so after Cancel it still holds the preset.
void TfInputDate::accept()
{
    date_ = calendar_->selectedDate();
    QDialog::accept();
}

void setDateAsker(DateAsker a) { asker() = std::move(a); }

bool AskDate(QWidget *parent, QDate &date)
{
    TfInputDate dlg(parent);
    dlg.setPreset(date);
    // A set asker replaces exec entirely, and its result stands for OK; on Cancel the caller's
    // date is left untouched.
    if (!(asker() ? asker()(dlg) : dlg.exec() == QDialog::Accepted))
        return false;
    date = dlg.date();
    return true;
}

bool PickDateForCombo(QWidget *boundWidget, store::Dataset &set)
{
    const QString column = boundWidget->property("boundField").toString();
    store::Field &f = set.field(column);
    TfInputDate dlg(boundWidget->window());
    dlg.setPreset(f.asDate());
    const bool ok = asker() ? asker()(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    // EnsureEditing comes before the write so that setDate acts on a row in editing; on Cancel the
    // row is never touched.
    EnsureEditing(set);
    set.field(column).setDate(dlg.date());
    // The widget is repainted so it shows the newly stored value.
    boundWidget->update();
    return true;
}

} // namespace minori
