#include "text_size.h"

#include "common_routines.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace minori {

namespace {
const QString kSection = QStringLiteral("表示");
const QString kName = QStringLiteral("文字の大きさ");
constexpr int kPercents[] = {100, 125, 150};

QFont &baseFont()
{
    static QFont f = QApplication::font();
    return f;
}

// Keeps a widget's font at a fixed proportion of the program's.
class FontProportion : public QObject {
public:
    FontProportion(QWidget *w, double factor) : QObject(w), widget_(w), factor_(factor)
    {
        w->installEventFilter(this);
        apply();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationFontChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        QFont f = widget_->font();
        const QFont app = QApplication::font();
        if (app.pointSizeF() > 0)
            f.setPointSizeF(app.pointSizeF() * factor_);
        else
            f.setPixelSize(qMax(1, int(app.pixelSize() * factor_ + 0.5)));
        widget_->setFont(f);
    }
    QWidget *widget_;
    double factor_;
};
} // namespace

QStringList TextSizeNames() { return {QStringLiteral("標準"), QStringLiteral("大"), QStringLiteral("特大")}; }

int TextSizePercent(int index) { return index >= 0 && index < 3 ? kPercents[index] : 100; }

int TextSizeIndexOf(int percent)
{
    for (int i = 0; i < 3; ++i)
        if (kPercents[i] == percent)
            return i;
    return 0;
}

int StoredTextSizePercent()
{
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
    if (f != QApplication::font())
        QApplication::setFont(f);
}

void KeepFontProportion(QWidget *widget, double factor) { new FontProportion(widget, factor); }

} // namespace minori
