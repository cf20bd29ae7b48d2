/*
 * Stores a field's wanted input-method mode as the widget property "imeMode" and maps it onto Qt's
 * input hints; imeMode reads it back, Default when never set.
 */
#include "ime_mode.h"

#include <QVariant>
#include <QWidget>

namespace minori {

void setImeMode(QWidget *widget, ImeMode mode)
{
    widget->setProperty("imeMode", static_cast<int>(mode));
    Qt::InputMethodHints hints = widget->inputMethodHints();
    // The Latin hints are cleared first so that moving from Off to another mode does not keep
    // them.
    hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhPreferLowercase);
    if (mode == ImeMode::Off)
        hints |= Qt::ImhPreferLatin | Qt::ImhNoPredictiveText;
    widget->setInputMethodHints(hints);
    // Any mode other than Off enables input methods; Off leaves the attribute as it was.
    widget->setAttribute(Qt::WA_InputMethodEnabled, mode != ImeMode::Off || widget->testAttribute(Qt::WA_InputMethodEnabled));
}

ImeMode imeMode(const QWidget *widget)
{
    const QVariant v = widget->property("imeMode");
    return v.isValid() ? static_cast<ImeMode>(v.toInt()) : ImeMode::Default;
}

} // namespace minori
