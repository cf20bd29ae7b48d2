#pragma once
// The carriers' label forms, each in the versions the company may print.
//
// Where each form puts a line's gift and delivery details (mm in the form's frame; "cool" is
// "クール冷蔵"/"クール冷凍" at font 6, pitch 3; "のし" is "のし:御歳暮 山田" fitted into its box;
// the requested date "お届け希望日:yyyy/mm/dd" and the slot "時間帯:18-20" at pitch 2 or 1.75),
// all in room the form leaves free, every other value where it always was:
//
//   form                 requested date          time slot                cool        のし box
//   ヤマト伝票(代引)     date2 boxes: month      the six boxes (154, 2…);  (75, 44)    (75, 51) 73×6
//                        (120, 16), day (136, 16) 19-21 has none: text at
//                                                 (75, 59) font 4
//   ヤマト便             (75, 30) font 4         (75, 35) font 4           (75, 51)    (75, 58) 73×6
//   佐川急便             (4, 32) font 4          (4, 37) font 4            (85, 49)    (85, 55) 70×6
//   佐川急便2010年版     (75, 61) font 4         (75, 66) font 4           (75, 46)    (75, 53) 70×6
//   ゆうパック           (72, 38) font 3.5       (72, 43) font 3.5         (77, 67)    (77, 74) 39×6
//   ゆうパック2004/2010  (122, 24) font 4        (122, 29) font 4          (122, 52)   (122, 59) 50×6
//   ゆうパック2011年版生 (72, 52) font 4         (72, 57) font 4           (72, 36)    (72, 44) 66×6
//   ペリカン便           (80, 27) font 4         (80, 32) font 4           (80, 12)    (80, 19) 65×6
//   ペリカン便2005年版   (72, 52) font 4         (72, 57) font 4           (72, 36)    (72, 44) 66×6
//   ペリカン便2009年版   (72, 63) font 3.5       (72, 68) font 3.5         (75, 47)    (72, 55) 41×6
//   ペリカン便代引2009年 (7, 52) font 3.5        (7, 57) font 3.5          (84, 38)    (84, 45) 50×6
//
// Only the Yamato form has time boxes and a box for the requested date; the other forms print
// both as texts. A value not set prints nothing.
#include "carrier_label.h"

#include <memory>

namespace minori {

// Yamato: the ordinary label and the cash-on-delivery (collect) label share the form.
class TfPrnYamato : public CarrierLabel {
public:
    TfPrnYamato();
    void clear() override;
    // The cash-on-delivery label ("ヤマト伝票代引"): as print(), without the shipper line.
    bool printDaibiki() { return printDaibikiLabel() == LabelOutcome::Printed; }
    LabelOutcome printDaibikiLabel();
    void testPrintDaibiki();

    const QString &timeMark(int slot) const { return marks_[slot - 1]; }   // slot 1..6
    const QString &amountText() const { return amountText_; }
    bool cashOnDelivery() const { return cod_; }

protected:
    bool validate() override;
    void prepareTest() override;

private:
    QString marks_[6];
    QString amountText_;
    bool cod_ = false;
};

class TfPrnYamabin : public CarrierLabel {
public:
    TfPrnYamabin();
};

class TfPrnSagawa : public CarrierLabel {
public:
    TfPrnSagawa();
};

class TfPrnSagawa2010 : public CarrierLabel {
public:
    TfPrnSagawa2010();
};

class TfPrnPerikan : public CarrierLabel {
public:
    TfPrnPerikan();
};

class TfPrnPerikan2005 : public CarrierLabel {
public:
    TfPrnPerikan2005();
};

class TfPrnPerikan2009 : public CarrierLabel {
public:
    TfPrnPerikan2009();
};

class TfPrnPerikanDaibiki2009 : public CarrierLabel {
public:
    TfPrnPerikanDaibiki2009();
};

// The Yu-Pack forms with the inquiry lines take the company's values from the settings
// when they are cleared for a label.
class YupackLabel : public CarrierLabel {
public:
    using CarrierLabel::CarrierLabel;
    void clear() override;
};

class TfPrnYupack : public YupackLabel {
public:
    TfPrnYupack();
};

class TfPrnYupack2004 : public YupackLabel {
public:
    TfPrnYupack2004();
};

class TfPrnYupack2010 : public YupackLabel {
public:
    TfPrnYupack2010();
};

class TfPrnYupack2011Nama : public CarrierLabel {
public:
    TfPrnYupack2011Nama();
};

// The carriers of the label screen's choice.
enum Carrier { Takkyubin = 0, Sagawa = 1, Pelican = 2, YuPack = 3, YamatoBin = 4 };

// The layout of a carrier in a form version (the company's version number; ignored for the
// two Yamato carriers); nullptr for a version the carrier does not have.
CarrierLabel *carrierLayout(int carrier, int version);
// The layout printed under a printer-table name ("ヤマト伝票代引" is the Yamato layout).
CarrierLabel *layoutByName(const QString &layoutName);
// Every printer-table name of a label form, in the order of the table.
QStringList labelLayoutNames();
// Prints the test label of a printer-table name; false when the name is not a label form.
bool testPrintLabel(const QString &layoutName);

} // namespace minori
