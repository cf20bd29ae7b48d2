#pragma once
// s(u"…"): a QString from a UTF-16 literal, for Japanese texts written in code.
#include <QString>

inline QString s(const char16_t *text) { return QString::fromUtf16(text); }
