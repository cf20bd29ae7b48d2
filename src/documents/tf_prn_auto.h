#pragma once
// "全印刷": everything one slip needs printed in one go, pressed after a telephone order: its
// shipping labels (carrier, shipping date), its transfer form and its statement with the
// message text chosen here. Each part has a check box that shows or hides its panel.
#include "store/dataset.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace minori {

class DataGrid;

class TfPrnAuto : public QDialog {
    Q_OBJECT
public:
    explicit TfPrnAuto(QWidget *parent = nullptr);

    // Shows the screen modally for the slip.
    void Run(const QString &slipNo);

    // The three parts; the real screens' print-all entries unless a test replaces them.
    struct Steps {
        std::function<void(QWidget *parent, const QString &slip, bool printDate, int carrier, const QString &date)> labels;
        std::function<void(QWidget *parent, const QString &slip, const QString &billingDate)> transferForm;
        std::function<bool(const QString &slip)> statement;
    };
    Steps steps;

    // What showing the screen does (public for tests, which do not run the modal loop).
    void activate(const QString &slipNo);
    // "選択" (or a double click on a text), "解除", "作成".
    void chooseText();
    void releaseText();
    void createText();
    // "印刷": the ticked parts, then the screen closes. False when the date is wrong.
    bool print();

    QCheckBox *labelsBox() const { return labels_; }
    QCheckBox *transferBox() const { return transfer_; }
    QCheckBox *statementBox() const { return statement_; }
    QGroupBox *labelsPanel() const { return labelsPanel_; }
    QGroupBox *statementPanel() const { return statementPanel_; }
    QButtonGroup *carrierGroup() const { return carrier_; }
    QLineEdit *dateEdit() const { return date_; }
    QCheckBox *printDateBox() const { return printDate_; }
    DataGrid *textGrid() const { return grid_; }
    store::Dataset &texts() { return *texts_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checkDate();
    void pickDate();
    void listTexts();

    QString slip_, handed_;
    QCheckBox *labels_, *transfer_, *statement_, *printDate_;
    QGroupBox *labelsPanel_, *statementPanel_;
    QButtonGroup *carrier_;
    QLineEdit *date_;
    QString billingDate_;
    store::Dataset *texts_;
    DataGrid *grid_;
    QPushButton *choose_, *release_, *create_, *print_, *close_;
};

} // namespace minori
