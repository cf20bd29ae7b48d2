/*
 * Stores the text-size choice in the settings under 表示 / 文字の大きさ and applies it by scaling the
 * program's font from a base font captured once. FontProportions re-scales each registered control
 * whenever the program's font changes.
 */
#include "text_size.h"

#include "common_routines.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace minori {

namespace {
const QString kSection = QStringLiteral("表示");
const QString kName = QStringLiteral("文字の大きさ");
constexpr int kPercents[] = {100, 125, 150};

QFont &baseFont()
{
    // Captured at the first call; ApplyTextSize reads it before setting the program's font, so
    // each apply scales the same base and not the previous result.
    static QFont f = QApplication::font();
    return f;
}

void applyProportion(QWidget *w, double factor)
{
    QFont f = w->font();
    const QFont app = QApplication::font();
    // A font set in pixels has no point size (pointSizeF is -1), so its pixel size is scaled
    // instead, rounded and kept at least 1.
    if (app.pointSizeF() > 0)
        f.setPointSizeF(app.pointSizeF() * factor);
    else
        f.setPixelSize(qMax(1, int(app.pixelSize() * factor + 0.5)));
    w->setFont(f);
}

// Keeps the widgets' fonts at their proportion of the program's when that changes (the
// program is told, not each widget with a font of its own).
class FontProportions : public QObject {
public:
    static FontProportions &instance()
    {
        // Parented to qApp, so it needs the application to exist and is deleted with it.
        static auto *p = new FontProportions(qApp);
        return *p;
    }
    void add(QWidget *w, double factor)
    {
        widgets_.append({w, factor});
        applyProportion(w, factor);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange) {
            // Destroyed controls leave a null QPointer and are dropped before the rest are
            // re-scaled; returning false lets the event continue.
            widgets_.removeIf([](const Entry &e) { return e.widget.isNull(); });
            for (const Entry &e : std::as_const(widgets_))
                applyProportion(e.widget, e.factor);
        }
        return false;
    }

private:
    explicit FontProportions(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }
    struct Entry {
        QPointer<QWidget> widget;
        double factor;
    };
    QList<Entry> widgets_;
};
} // namespace

QStringList TextSizeNames() { return {QStringLiteral("標準"), QStringLiteral("大"), QStringLiteral("特大")}; }

int TextSizePercent(int index) { return index >= 0 && index < 3 ? kPercents[index] : 100; }

// Only an exact percentage matches: 130 gives index 0, so StoreTextSizePercent(130) stores 100.
int TextSizeIndexOf(int percent)
{
    for (int i = 0; i < 3; ++i)
        if (kPercents[i] == percent)
            return i;
    return 0;
}

int StoredTextSizePercent()
{
    // Nothing stored reads as "100"; an unreadable text converts to 0 and so also ends at 100.
    return TextSizePercent(TextSizeIndexOf(ReadRegistryText(kSection, kName, QStringLiteral("100")).trimmed().toInt()));
}

bool StoreTextSizePercent(int percent)
{
    return WriteRegistryText(kSection, kName, QString::number(TextSizePercent(TextSizeIndexOf(percent))));
}

double BaseFontPointSize() { return baseFont().pointSizeF(); }

void ApplyTextSize()
{
    const double factor = StoredTextSizePercent() / 100.0;
    QFont f = baseFont();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    else
        f.setPixelSize(qMax(1, int(f.pixelSize() * factor + 0.5)));
    // Setting the font only when it differs spares every widget a needless font-change event.
    if (f != QApplication::font())
        QApplication::setFont(f);
}

void KeepFontProportion(QWidget *widget, double factor) { FontProportions::instance().add(widget, factor); }

} // namespace minori
