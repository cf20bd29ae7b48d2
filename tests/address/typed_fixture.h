#pragma once
// A small postal dictionary holding the families of names that typed addresses confuse:
// a town area whose name begins another's (奈佐原 / 奈佐原元町, 本町通 / 本町), one name in
// neighbouring cities and one city name in two prefectures (府中市), ケ/ヶ/が spellings, district
// towns written with or without their district, one name with two codes (協和), a town of one
// code (利島村一円), and the catch-all row of each city.
#include "address/postal_dictionary.h"
#include "address/postal_import.h"
#include "ken_all_writer.h"
#include "temp_home.h"

#include <QDir>
#include <stdexcept>

struct FixtureArea {
    const char *code;   // seven digits
    const char *pref, *city, *area;
};

// In file order: 町域CODE follows it, so 本町通 comes before 本町.
inline const std::vector<FixtureArea> &fixtureAreas()
{
    static const std::vector<FixtureArea> areas = {
        {"1000000", "東京都", "千代田区", "以下に掲載がない場合"},
        {"1000005", "東京都", "千代田区", "丸の内"},
        {"1000013", "東京都", "千代田区", "霞が関"},
        {"1020082", "東京都", "千代田区", "一番町"},
        {"1010021", "東京都", "千代田区", "外神田"},
        {"1100000", "東京都", "台東区", "以下に掲載がない場合"},
        {"1100008", "東京都", "台東区", "池之端"},
        {"1100005", "東京都", "台東区", "上野"},
        {"1100007", "東京都", "台東区", "上野公園"},
        {"1830000", "東京都", "府中市", "以下に掲載がない場合"},
        {"1830027", "東京都", "府中市", "本町"},
        {"1830023", "東京都", "府中市", "宮町"},
        {"1850000", "東京都", "国分寺市", "以下に掲載がない場合"},
        {"1850012", "東京都", "国分寺市", "本町"},
        {"1850024", "東京都", "国分寺市", "泉町"},
        {"1980000", "東京都", "西多摩郡奥多摩町", "以下に掲載がない場合"},
        {"1980212", "東京都", "西多摩郡奥多摩町", "氷川"},
        {"1980213", "東京都", "西多摩郡奥多摩町", "川井"},
        {"1980214", "東京都", "西多摩郡奥多摩町", "川井野"},
        {"1000301", "東京都", "利島村", "利島村一円"},
        {"3500451", "埼玉県", "入間郡毛呂山町", "毛呂本郷"},
        {"3500400", "埼玉県", "入間郡毛呂山町", "以下に掲載がない場合"},
        {"2530000", "神奈川県", "茅ヶ崎市", "以下に掲載がない場合"},
        {"2530021", "神奈川県", "茅ヶ崎市", "浜竹"},
        {"2530023", "神奈川県", "茅ヶ崎市", "本村"},
        {"4440000", "愛知県", "岡崎市", "以下に掲載がない場合"},
        {"4440051", "愛知県", "岡崎市", "本町通"},
        {"4440052", "愛知県", "岡崎市", "本町"},
        {"4440059", "愛知県", "岡崎市", "康生通西"},
        {"5690000", "大阪府", "高槻市", "以下に掲載がない場合"},
        {"5691043", "大阪府", "高槻市", "奈佐原元町"},
        {"5691041", "大阪府", "高槻市", "奈佐原"},
        {"5691045", "大阪府", "高槻市", "宮之川原"},
        {"7260000", "広島県", "府中市", "以下に掲載がない場合"},
        {"7260004", "広島県", "府中市", "府川町"},
        {"7260005", "広島県", "府中市", "府中町"},
        {"0640941", "北海道", "札幌市中央区", "旭ケ丘"},
        {"0600042", "北海道", "札幌市中央区", "大通西"},
        {"0660005", "北海道", "千歳市", "協和（８８－２、２７１－１０番地）"},
        {"0660006", "北海道", "千歳市", "協和（その他）"},
        {"0660027", "北海道", "千歳市", "末広"},
        {"9630000", "福島県", "郡山市", "以下に掲載がない場合"},
        {"9638002", "福島県", "郡山市", "駅前"},
        {"9638003", "福島県", "郡山市", "駅前大町"},
        {"9638001", "福島県", "郡山市", "大町"},
        {"6068317", "京都府", "京都市左京区", "吉田本町"},
        {"6028061", "京都府", "京都市上京区", "一条殿町"},
        {"3293132", "栃木県", "那須塩原市", "北弥六"},
        {"3293133", "栃木県", "那須塩原市", "北弥"},
    };
    return areas;
}

inline QString fixtureCode(const char *seven)
{
    const QString c = QString::fromUtf8(seven);
    return c.left(3) + u'-' + c.mid(3);
}

// A program folder whose dictionary is fixtureAreas().
struct TypedHome : TempHome {
    TypedHome()
    {
        address::closePostalDatabase();
        QByteArray csv;
        for (const FixtureArea &a : fixtureAreas())
            csv += kenAllLine(QString::fromUtf8(a.code), QString::fromUtf8(a.pref), QString::fromUtf8(a.city),
                              QString::fromUtf8(a.area));
        const QString file = this->file(QStringLiteral("KEN_ALL.CSV"));
        if (!writeBytes(file, csv))
            throw std::runtime_error("cannot write the fixture");
        QDir(path()).mkpath(QStringLiteral("DataCom"));
        const address::ImportResult r =
            address::importKenAll(file, store::Session::postalPath(), QStringLiteral("2025/09/30"), {.partial = true});
        if (!r.ok)
            throw std::runtime_error(r.error.toStdString());
    }
    ~TypedHome() { address::closePostalDatabase(); }
};
