#pragma once
// The other lines of the slip's three-line area: the line being edited stands in the editable
// panel, and the lines next to it (one before and one after, or two on one side at the first and
// last line) are shown read-only under it in line order, so that three lines are always in sight.
// A click on one of them asks to move there.
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace minori {

class SlipLinePeek : public QWidget {
    Q_OBJECT
public:
    explicit SlipLinePeek(QWidget *parent = nullptr);

    // Shows these lines (rows of the work table, in line order); none hides the view.
    void showLines(const QList<QVariantMap> &lines);
    // The line numbers shown, top first.
    QStringList shownLineNos() const { return shown_; }
    // The height of n shown rows.
    int rowsHeight(int n) const;
    // The text shown in a cell (row from the top, column of the work table); for tests.
    QString cellText(int row, const QString &column) const;

signals:
    void lineClicked(const QString &lineNo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGridLayout *grid_;
    QList<QList<QLabel *>> rows_;
    QStringList shown_;
};

} // namespace minori
