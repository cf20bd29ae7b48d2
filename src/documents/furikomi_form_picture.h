#pragma once
// A line drawing of the transfer form's outline (boxes and captions, 180 x 114 mm), made by
// the program itself: the picture the plain-paper test prints its values over. The boxes
// stand where the 2002 layout puts the values when the form's print frame starts 4 mm from
// the left and 5.5 mm from the top of the picture.
#include <QImage>

namespace minori {

QImage drawFurikomiFormPicture(double dotsPerMm = 8);

} // namespace minori
