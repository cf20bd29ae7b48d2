/*
 * Turns the colour texts of table mcolor into 32-bit values and resolves them to QColors through
 * the application palette. LoadColorScheme keeps the chosen values in a function-local store and
 * writes the resolved scheme to colorScheme(), so it must run again after the data folder or
 * palette changes. An application-wide event filter paints each of the program's dialogs and main
 * windows with PaintWithScheme when shown, and LowContrastPairs checks text and background pairs
 * by WCAG contrast.
 */
#include "color_scheme.h"

#include "store/color_columns.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <cmath>

namespace minori {

quint32 ColorValueFromText(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    // Hex form: "$FF" drops one character and "0xFF" two, and both read in base 16 to 255; a
    // negative hex number is refused.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || t.startsWith(u'$')) {
        v = t.mid(t.startsWith(u'$') ? 1 : 2).toLongLong(&ok, 16);
        ok = ok && v >= 0;
    } else {
        // Negative decimals are the system colours written as signed 32-bit numbers.
        v = t.toLongLong(&ok, 10);
        // The lowest signed 32-bit value is the floor; quint32 of a negative then gives the
        // unsigned form, e.g. -2147483633 becomes 0x8000000F, the button face.
        ok = ok && v >= -qint64(0x80000000LL);
    }
    // Unreadable text, or anything above 32 bits, falls back to the button face rather than
    // failing.
    if (!ok || v > qint64(0xFFFFFFFFLL))
        return kSystemButtonFace;
    return quint32(v);
}

QString ColorValueText(quint32 value) { return QStringLiteral("0x") + QString::number(value, 16).toUpper(); }

quint32 ColorValueOf(const QColor &color)
{
    // Packs red into the low byte and blue into the third, e.g. pure red (255, 0, 0) gives 0xFF;
    // the top byte stays zero, so the result never names a system colour.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QColor ResolveColorValue(quint32 value, const QPalette &palette)
{
    // The top bit marks a system colour; only its low byte selects the palette role, so the bits
    // between are ignored.
    if (value & 0x80000000u) {
        switch (value & 0xFF) {
        case 4:  return palette.color(QPalette::Window);            // menu
        case 5:  return palette.color(QPalette::Base);              // window (input boxes)
        case 7:  return palette.color(QPalette::WindowText);        // menu text
        case 8:  return palette.color(QPalette::Text);              // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 16: return palette.color(QPalette::Mid);               // button shadow
        case 18: return palette.color(QPalette::ButtonText);
        case 20: return palette.color(QPalette::Light);             // button highlight
        case 23: return palette.color(QPalette::ToolTipText);
        case 24: return palette.color(QPalette::ToolTipBase);
        default: return palette.color(QPalette::Button);            // 15 button face, and any other
        }
    }
    // A plain colour is unpacked the reverse way of ColorValueOf, e.g. 0xFFFF00 gives red 0, green
    // 255, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

SchemeValues DefaultSchemeValues()
{
    return {kSystemButtonFace, kSystemWindowText,   // browse mode
            0xFFFF00, kSystemWindowText,             // edit mode: aqua
            0xFF00FF, kSystemWindowText,             // new mode: fuchsia
            kSystemButtonFace, kSystemWindowText,    // surface
            kSystemWindow, kSystemWindowText,        // editable boxes
            kSystemButtonFace, kSystemWindowText,    // read-only boxes
            0xC0C0C0};                               // selected line: silver
}

ColorScheme ResolveScheme(const SchemeValues &v, const QPalette &p)
{
    auto c = [&](SchemeSlot s) { return ResolveColorValue(v[s], p); };
    ColorScheme s;
    s.browse = c(SlotBrowse);
    s.browseText = c(SlotBrowseText);
    s.editMode = c(SlotEditMode);
    s.editModeText = c(SlotEditModeText);
    s.newMode = c(SlotNewMode);
    s.newModeText = c(SlotNewModeText);
    s.surface = c(SlotSurface);
    s.surfaceText = c(SlotSurfaceText);
    s.editable = c(SlotEditable);
    s.editableText = c(SlotEditableText);
    s.readOnly = c(SlotReadOnly);
    s.readOnlyText = c(SlotReadOnlyText);
    s.lineSelection = c(SlotLineSelection);
    return s;
}

SchemeValues ChosenSchemeValues(store::Database &db)
{
    SchemeValues values = DefaultSchemeValues();
    try {
        store::Dataset q(db, QStringLiteral("SELECT * FROM mcolor ORDER BY 色no"));
        q.open();
        // No row marked "○" leaves the defaults.
        if (!q.locateExact(store::col::mcolor::chosen.name(), QStringLiteral("○")))
            return values;
        const QList<store::ColorColumn> columns = store::colorValueColumns();
        for (int i = 0; i < columns.size(); ++i) {
            const store::Field *f = q.findField(columns.at(i).name());
            // Columns are taken by position in colorValueColumns(), which must match the
            // SchemeSlot order; a column the table lacks reads as the button face.
            values[size_t(i)] = f ? ColorValueFromText(f->asString()) : kSystemButtonFace;
        }
    } catch (const std::exception &) {
        // Any std::exception gives the full defaults, dropping values already read.
        return DefaultSchemeValues();    // no colour table: the defaults
    }
    return values;
}

namespace {
SchemeValues &loaded()
{
    // Set to the defaults on first use, so LoadedSchemeValues holds a scheme even before any load.
    static SchemeValues v = DefaultSchemeValues();
    return v;
}
} // namespace

void LoadColorScheme()
{
    loaded() = store::Session::isOpen() ? ChosenSchemeValues(store::Session::data()) : DefaultSchemeValues();
    // Resolved against the palette of this moment; later palette changes are not seen until the
    // next call.
    colorScheme() = ResolveScheme(loaded(), QApplication::palette());
}

const SchemeValues &LoadedSchemeValues() { return loaded(); }

double ContrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            // Each sRGB channel is linearised before weighting; e.g. white gives luminance 1 and
            // black 0, so their ratio is (1 + 0.05) / (0 + 0.05) = 21.
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList LowContrastPairs(const SchemeValues &values, const QPalette &palette, double minimum)
{
    const QList<store::ColorColumn> names = store::colorValueColumns();
    // Seven pairs: each background with its own text colour, and the selected line against the
    // read-only text.
    const std::pair<SchemeSlot, SchemeSlot> pairs[] = {
        {SlotBrowse, SlotBrowseText},     {SlotEditMode, SlotEditModeText}, {SlotNewMode, SlotNewModeText},
        {SlotSurface, SlotSurfaceText},   {SlotEditable, SlotEditableText}, {SlotReadOnly, SlotReadOnlyText},
        {SlotLineSelection, SlotReadOnlyText},
    };
    QStringList low;
    for (const auto &[back, text] : pairs) {
        const double ratio = ContrastRatio(ResolveColorValue(values[back], palette), ResolveColorValue(values[text], palette));
        // Slots index the column names directly, so the names list must follow the SchemeSlot
        // order.
        if (ratio < minimum)
            low << QStringLiteral("%1 / %2  %3:1").arg(names.at(back).name(), names.at(text).name(),
                                                       QString::number(ratio, 'f', 1));
    }
    return low;
}

namespace {
// The program's screens: its dialogs and main windows, not the platform's own boxes.
bool isOurScreen(QWidget *w)
{
    if (!w->isWindow() || !(qobject_cast<QDialog *>(w) || qobject_cast<QMainWindow *>(w)))
        return false;
    return !(qobject_cast<QMessageBox *>(w) || qobject_cast<QFileDialog *>(w) || qobject_cast<QColorDialog *>(w) ||
             qobject_cast<QInputDialog *>(w) || qobject_cast<QProgressDialog *>(w) || qobject_cast<QFontDialog *>(w));
}

// Paints each window of ours as it is shown.
class SchemeOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (isOurScreen(w) && !w->property("ownColors").toBool())
                PaintWithScheme(w);
        }
        // Returns false so every event, Show included, still reaches its target.
        return false;
    }
};
} // namespace

void InstallSchemeOnEveryWindow()
{
    static SchemeOnShow *filter = nullptr;
    // The static pointer makes later calls do nothing; before a QApplication exists nothing is
    // installed, so a later call can still install it.
    if (filter || !qApp)
        return;
    filter = new SchemeOnShow(qApp);
    qApp->installEventFilter(filter);
}

} // namespace minori
