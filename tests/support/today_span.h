#pragma once
// "Today" as seen across the code a test runs: every date from when the span was made to now,
// so that a check against today's date still holds when midnight passes in between.
#include <QDate>
#include <QString>

class TodaySpan {
public:
    TodaySpan() : first_(QDate::currentDate()) {}
    // True when d was today at some moment since the span was made.
    bool holds(const QDate &d) const { return d.isValid() && d >= first_ && d <= QDate::currentDate(); }
    // text with each date of the span, written in format, replaced by "<today>".
    QString masked(const QString &text, const QString &format) const
    {
        QString s = text;
        for (QDate d = first_; d <= QDate::currentDate(); d = d.addDays(1))
            s.replace(d.toString(format), QStringLiteral("<today>"));
        return s;
    }

private:
    QDate first_;
};
