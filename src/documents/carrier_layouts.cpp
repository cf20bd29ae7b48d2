/*
 * Maps a carrier and form version, or a printer-table name, to one of the program-wide layout
 * instances, and runs a test print by name. All layouts live in one function-local static built on
 * the first call, so every pointer returned stays valid for the rest of the program and points at
 * shared state: filling a layout changes it for every holder of that pointer. The Yamato instance
 * answers to two names, the second choosing its cash-on-delivery test print.
 */
#include "carrier_layouts.h"

namespace minori {

namespace {
// One instance of each layout for the whole program, as the print tool itself.
struct Layouts {
    TfPrnYamato yamato;
    TfPrnYamabin yamabin;
    TfPrnSagawa sagawa;
    TfPrnSagawa2010 sagawa2010;
    TfPrnYupack yupack;
    TfPrnYupack2004 yupack2004;
    TfPrnYupack2010 yupack2010;
    TfPrnYupack2011Nama yupack2011;
    TfPrnPerikan perikan;
    TfPrnPerikan2005 perikan2005;
    TfPrnPerikan2009 perikan2009;
    TfPrnPerikanDaibiki2009 perikanDaibiki2009;
};

Layouts &layouts()
{
    // Built once, on first use, and never destroyed before the program ends.
    static Layouts l;
    return l;
}
} // namespace

CarrierLabel *carrierLayout(int carrier, int version)
{
    Layouts &l = layouts();
    switch (carrier) {
    case Takkyubin: return &l.yamato;
    case YamatoBin: return &l.yamabin;
    case Sagawa: {
        CarrierLabel *v[] = {&l.sagawa, &l.sagawa2010};
        // The version indexes the carrier's forms oldest first; anything outside 0..1 gives
        // nullptr, e.g. Sagawa with version 2.
        return version >= 0 && version < 2 ? v[version] : nullptr;
    }
    case Pelican: {
        CarrierLabel *v[] = {&l.perikan, &l.perikan2005, &l.perikan2009};
        return version >= 0 && version < 3 ? v[version] : nullptr;
    }
    case YuPack: {
        CarrierLabel *v[] = {&l.yupack, &l.yupack2004, &l.yupack2010, &l.yupack2011};
        return version >= 0 && version < 4 ? v[version] : nullptr;
    }
    default: return nullptr;
    }
}

CarrierLabel *layoutByName(const QString &layoutName)
{
    Layouts &l = layouts();
    // Matched before the search, so this name reaches the ordinary Yamato instance.
    if (layoutName == u"ヤマト伝票代引")
        return &l.yamato;
    CarrierLabel *all[] = {&l.yamato,     &l.yamabin,     &l.sagawa,      &l.sagawa2010,
                           &l.yupack,     &l.yupack2004,  &l.yupack2010,  &l.yupack2011,
                           &l.perikan,    &l.perikan2005, &l.perikan2009, &l.perikanDaibiki2009};
    // The first layout whose layoutName() equals the name wins; an unknown name gives nullptr.
    for (CarrierLabel *c : all)
        if (c->layoutName() == layoutName)
            return c;
    return nullptr;
}

QStringList labelLayoutNames()
{
    // A fixed list, independent of the instances' own layoutName() values.
    return {QStringLiteral("ヤマト伝票"),         QStringLiteral("ヤマト伝票代引"),     QStringLiteral("ヤマト便"),
            QStringLiteral("佐川急便"),           QStringLiteral("佐川急便2010年版"),   QStringLiteral("ゆうパック"),
            QStringLiteral("ゆうパック2004年版"), QStringLiteral("ゆうパック2010年版"), QStringLiteral("ゆうパック2011年版生"),
            QStringLiteral("ペリカン便"),         QStringLiteral("ペリカン便2005年版"), QStringLiteral("ペリカン便2009年版"),
            QStringLiteral("ペリカン便代引2009年")};
}

bool testPrintLabel(const QString &layoutName)
{
    CarrierLabel *l = layoutByName(layoutName);
    if (!l)
        return false;
    if (layoutName == u"ヤマト伝票代引")
        static_cast<TfPrnYamato *>(l)->testPrintDaibiki();
    else
        l->testPrint();
    return true;
}

} // namespace minori
