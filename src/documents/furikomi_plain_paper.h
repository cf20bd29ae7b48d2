#pragma once
// The developers' plain-paper test of the transfer form: on A4 the picture of the form's
// outline, and the 2002 layout's sample values printed over it where the pre-printed form
// would take them, with the cut line under it.
#include <QString>

namespace minori {

// The picture in DataEtc the test prints under the values.
QString furikomiPlainPaperPicture();   // "郵便振込用紙.jpg"

// Prints the test; false (after a message) when the picture cannot be read, the job did not
// open or it did not go out. Nothing is printed without the picture.
bool testPrintFurikomiPlainPaper();

} // namespace minori
