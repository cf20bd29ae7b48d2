#pragma once
// The carriers' label forms, each in the versions the company may print.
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
