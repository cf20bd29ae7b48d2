#pragma once
// Typing into the order slip as the clerk does: a field by its name, what it shows, Enter after
// the text, and where the focus went.
#include "orders/tf_djuden.h"
#include "slip_fixture.h"
#include "slip_probe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace minori::slip_typing {

inline QLineEdit *edit(TfDJuden &d, const char *field)
{
    return static_cast<QLineEdit *>(SlipProbe(d).field(QString::fromUtf8(field)));
}
inline QString shown(TfDJuden &d, const char *field) { return edit(d, field)->text(); }
// Types into a field and presses Enter, as on the telephone; an empty text clears the field.
inline void enter(TfDJuden &d, const char *field, const QString &text)
{
    QLineEdit *e = edit(d, field);
    ensureActive(e);
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    if (!text.isEmpty())
        typeText(e, text);
    else
        QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
}
inline QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace minori::slip_typing
