/*
 * Draws the transfer form's outline into an image for the plain-paper test. Sketch wraps a
 * QPainter that is scaled once so that one unit is one millimetre. On that scale it draws plain
 * boxes, rows of digit boxes, captions sized in mm, a dashed perforation and circles.
 * drawFurikomiFormPicture sizes the image from the 180 x 114 mm form and the given dots per mm. It
 * then lays out the payer's slip on the left and the receipt to the right of the perforation.
 */
#include "furikomi_form_picture.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace minori {

namespace {

// The form's size in mm; the image's pixel size follows from it and dotsPerMm.
constexpr double kWidth = 180, kHeight = 114;

class Sketch {
public:
    Sketch(QImage &image, double dotsPerMm) : p_(&image)
    {
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setRenderHint(QPainter::TextAntialiasing);
        // From here on every coordinate is in mm: at 8 dots per mm, a 5.13 mm box is about 41
        // pixels wide.
        p_.scale(dotsPerMm, dotsPerMm);   // everything below in mm
        // The width of 0.25 is in the scaled units, so it means a quarter of a millimetre.
        pen_ = QPen(QColor(40, 90, 160), 0.25);
        p_.setPen(pen_);
    }
    void box(double x, double y, double w, double h) { p_.drawRect(QRectF(x, y, w, h)); }
    // A row of character boxes, one per digit.
    void boxes(double x, double y, int count, double pitch, double h = 8)
    {
        // Neighbouring boxes share an edge: seven boxes at a pitch of 5.13 starting at x 41 end at
        // 76.91.
        for (int i = 0; i < count; ++i)
            box(x + i * pitch, y, pitch, h);
    }
    void caption(double x, double y, double size, const QString &text)
    {
        QFont f(QStringLiteral("IPAGothic"));
        // A 1-pixel font under the scale below makes size the text height in mm, so a size of 2
        // gives text 2 mm high.
        f.setPixelSize(1);   // scaled below: the font is sized in mm
        p_.save();
        p_.translate(x, y);
        p_.scale(size, size);
        p_.setFont(f);
        // The baseline sits at 0.9 of the text height, so the glyphs hang below (x, y) instead of
        // standing above it.
        p_.drawText(QPointF(0, 0.9), text);
        p_.restore();
    }
    void dashed(double x1, double y1, double x2, double y2)
    {
        QPen d = pen_;
        d.setStyle(Qt::DashLine);
        p_.setPen(d);
        p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        // Putting pen_ back keeps later boxes solid; only this one line is dashed.
        p_.setPen(pen_);
    }
    void circle(double cx, double cy, double r) { p_.drawEllipse(QPointF(cx, cy), r, r); }

private:
    QPainter p_;
    QPen pen_;
};

} // namespace

QImage drawFurikomiFormPicture(double dotsPerMm)
{
    // 180 x 114 mm at the default 8 dots per mm gives 1440 x 912 pixels.
    QImage image(qRound(kWidth * dotsPerMm), qRound(kHeight * dotsPerMm), QImage::Format_RGB32);
    // A new RGB32 image has undefined contents, so it is filled white before drawing.
    image.fill(Qt::white);
    Sketch s(image, dotsPerMm);
    // The border is inset half a millimetre so its stroke stays inside the image.
    s.box(0.5, 0.5, kWidth - 1, kHeight - 1);

    // Payer's slip (left).
    s.caption(5, 5.5, 3.2, QStringLiteral("払込取扱票"));
    s.caption(5, 12.3, 2, QStringLiteral("口座記号番号"));
    s.boxes(5, 15, 5, 5.13);
    s.caption(31, 17.5, 2, QStringLiteral("－"));
    s.boxes(33, 15, 1, 5.13);
    s.caption(38.6, 17.5, 2, QStringLiteral("－"));
    s.boxes(41, 15, 7, 5.13);
    s.caption(82, 12.3, 2, QStringLiteral("金額"));
    // Eight boxes, the same count amountBoxes fills.
    s.boxes(82, 15, 8, 5);
    s.caption(122.6, 20.5, 2, QStringLiteral("円"));
    s.box(5, 24, 117, 7.5);
    s.caption(5.5, 24.4, 1.7, QStringLiteral("加入者名"));
    s.box(5, 33, 117, 29);
    s.caption(5.5, 33.4, 1.7, QStringLiteral("通信欄"));
    s.box(5, 63, 117, 29);
    s.caption(5.5, 63.4, 1.7, QStringLiteral("ご依頼人"));
    s.caption(30, 69.5, 3, QStringLiteral("〒"));
    s.caption(5.5, 72.7, 1.7, QStringLiteral("おところ"));
    s.caption(5.5, 82, 1.7, QStringLiteral("おなまえ"));
    s.caption(37, 85.6, 2, QStringLiteral("電話"));
    s.caption(5, 95, 2, QStringLiteral("裏面の注意事項をお読みください。"));
    s.circle(100, 102, 8);
    s.caption(95.5, 101, 1.8, QStringLiteral("日附印"));
    s.caption(5, 109, 2.2, QStringLiteral("試し印刷用の見本（実際の用紙ではありません）"));

    // Receipt (right), beyond the perforation.
    s.dashed(129.5, 1, 129.5, kHeight - 1);
    // The receipt's captions start just right of the perforation drawn at x 129.5.
    s.caption(131, 5.5, 2.6, QStringLiteral("振替払込請求書兼受領証"));
    s.caption(131, 12.3, 1.6, QStringLiteral("口座記号番号"));
    s.boxes(138, 14.5, 5, 5.13);
    s.boxes(166, 14.5, 1, 5.13);
    s.boxes(143, 25.5, 7, 5.13);
    s.box(131, 35, 48, 10);
    s.caption(131.3, 35.3, 1.5, QStringLiteral("加入者名"));
    s.caption(131, 49, 1.6, QStringLiteral("金額"));
    s.boxes(138, 46.5, 8, 5);
    s.box(131, 56, 48, 12);
    s.caption(131.3, 56.3, 1.5, QStringLiteral("ご依頼人"));
    s.circle(155, 92, 12);
    s.caption(148, 91, 1.8, QStringLiteral("受付局日附印"));
    return image;
}

} // namespace minori
