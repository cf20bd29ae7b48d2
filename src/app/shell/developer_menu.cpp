/*
 * Holds the developer window's contents as data: a table of menu entries built once, a lookup by
 * menu and caption, opening an entry's screen through the screen registry, and switching
 * administrator mode by creating or deleting a marker file in the program folder. Each Screen
 * entry names the screen it opens. An empty or unregistered name counts as not built, and
 * entryBuilt and openDeveloperScreen apply the same test. The entry list is created on first use
 * and its elements stay at fixed addresses, so pointers from developerEntry remain valid.
 */
#include "developer_menu.h"

#include "common/common_routines.h"
#include "common/not_built.h"
#include "common/prompter.h"
#include "screen_registry.h"

#include <QFile>

namespace minori {

namespace {

using K = DeveloperEntry::Kind;

// A null registered pointer gives an empty screen name, which counts as not built.
DeveloperEntry screen(const char16_t *menu, const char16_t *caption, const char16_t *registered, bool hides = false)
{
    return {QString::fromUtf16(menu), QString::fromUtf16(caption), K::Screen,
            registered ? QString::fromUtf16(registered) : QString(), hides};
}

// A label or form layout's test print, registered under the developer window's own name.
DeveloperEntry design(const char16_t *caption, bool hides = false)
{
    const QString c = QString::fromUtf16(caption);
    // For example, design(u"葉書") gives menu 印刷設計, caption 葉書, and screen 印刷設計:葉書.
    return {QStringLiteral("印刷設計"), c, K::Screen, QStringLiteral("印刷設計:") + c, hides};
}

QList<DeveloperEntry> buildEntries()
{
    QList<DeveloperEntry> e;
    e << DeveloperEntry{QStringLiteral("ファイル"), QStringLiteral("終了"), K::Close, {}, false};
    // Installation and data conversion: modal, the developer window hidden meanwhile.
    e << screen(u"導入", u"カウンター設定", u"カウンター設定", true)
      << screen(u"導入", u"全初期化", u"全初期化", true)
      << screen(u"導入", u"インポート顧客データCSV", u"インポート", true)
      << screen(u"導入", u"インポート他社通販データ", u"インポート他社通販データ", true)
      << screen(u"導入", u"インポート他社通販データ(旧版)", u"インポート他社通販データ(旧版)", true)
      << screen(u"導入", u"インポート全データ", u"インポート全データ")
      << screen(u"導入", u"検索用電話番号作成", u"検索用電話番号作成")
      << screen(u"導入", u"顧客マスター敬称セット", u"顧客マスター敬称セット")
      << screen(u"導入", u"受注明細郵便番号追加", u"受注明細郵便番号追加")
      << screen(u"導入", u"旧受注伝票削除", u"旧受注伝票削除")
      << screen(u"導入", u"未使用顧客マスター調査削除", u"未使用顧客マスター調査削除");
    // Print layouts: the design screens stand beside the other windows.
    e << screen(u"印刷設計", u"プリンター設計", u"プリンター設計") << screen(u"印刷設計", u"PrintTool", u"PrintTool");
    // These design entries leave the developer window visible. The list after them passes hides =
    // true.
    for (const char16_t *c : {u"ヤマト伝票", u"ヤマト便", u"ペリカン便", u"ペリカン便2005年版", u"ペリカン便2009年版",
                              u"ペリカン便代引2009年版", u"佐川急便", u"佐川急便2010年版", u"ゆうパック",
                              u"ゆうパック2004年版", u"ゆうパック2010年版", u"ゆうパック2011年版生", u"宛名ラベル", u"葉書"})
        e << design(c);
    for (const char16_t *c : {u"郵便振込 官製 2002年版", u"郵便振込 官製 2003年版", u"郵便振込 官製 2007年版",
                              u"郵便振込 官製 2007年版2", u"郵便振込 4A", u"明細書"})
        e << design(c, true);
    e << screen(u"その他", u"その他設定　", u"その他設定") << screen(u"その他", u"カラー設定", u"カラー設定")
      << screen(u"その他", u"Custom", u"カスタム（特別注文）") << screen(u"その他", u"のし種別マスター", u"のし種別マスター");
    e << DeveloperEntry{QStringLiteral("全機能"), QStringLiteral("On"), K::AdminOn, {}, false}
      << DeveloperEntry{QStringLiteral("全機能"), QStringLiteral("Off"), K::AdminOff, {}, false};
    e << screen(u"test", u"住所分解", u"住所分解");
    return e;
}

} // namespace

QString developerAccessCode() { return QStringLiteral("ORCHIDVALLEYXQ"); }

const QList<DeveloperEntry> &developerEntries()
{
    // The list is built once, on the first call; C++ initialises a function-local static just
    // once, even with concurrent callers. It is never changed afterwards, so references and
    // pointers into it stay valid for the whole run.
    static const QList<DeveloperEntry> entries = buildEntries();
    return entries;
}

const DeveloperEntry *developerEntry(const QString &menu, const QString &caption)
{
    // This is a linear search that returns the first match; no match gives nullptr.
    for (const DeveloperEntry &e : developerEntries())
        if (e.menu == menu && e.caption == caption)
            return &e;
    return nullptr;
}

QString notBuiltMessage() { return NotBuiltMessage(); }

bool entryBuilt(const DeveloperEntry &entry)
{
    // Close, AdminOn and AdminOff need no screen, so they always count as built.
    return entry.kind != DeveloperEntry::Kind::Screen || (!entry.screen.isEmpty() && hasScreen(entry.screen));
}

bool openDeveloperScreen(const DeveloperEntry &entry, QWidget *parent)
{
    if (entry.screen.isEmpty() || !hasScreen(entry.screen)) {
        ShowInfo(notBuiltMessage() + QStringLiteral("\r") + entry.caption);
        return false;
    }
    return openScreen(entry.screen, parent);
}

QString administratorMarkerPath() { return ProgramFilePath(QStringLiteral("AllFuncOn.txt")); }

bool switchAdministratorOn()
{
    const QString marker = administratorMarkerPath();
    QFile f(marker);
    // Append creates the marker if it is absent and adds to it otherwise. The && chain stops at
    // the first step that fails, and the write must report all 5 bytes.
    const bool ok = f.open(QIODevice::Append) && f.write("DCT!!") == 5 && f.flush();
    // Closing happens on both paths, so the marker is not held open after a failed write.
    f.close();
    if (ok)
        ShowInfo(QStringLiteral("管理者モードON!\r次回起動時に有効になります"));
    else
        ShowError(QStringLiteral("ファイルが作成できません\r") + marker);
    return ok;
}

bool switchAdministratorOff()
{
    const QString marker = administratorMarkerPath();
    // QFile::remove is false for a file that is not there too.
    const bool ok = QFile::remove(marker);
    if (ok)
        ShowInfo(QStringLiteral("管理者モードOff!\r次回起動時に有効になります"));
    else
        ShowError(QStringLiteral("ファイルが削除できません\r") + marker);
    return ok;
}

} // namespace minori
