#pragma once
// TfColor "カラー設定": the colour schemes of table `mcolor`. The user picks the scheme in use
// ("選択"), copies, edits and deletes schemes (a locked one refuses edit and delete), sees each
// scheme on a sample panel whose parts offer their colours by right-click, and sets the size of
// the screens' text. The scheme and the text size apply to the screens opened after this screen
// closes. The screen itself keeps fixed colours of its own, whatever scheme it shows.
#include "common/color_scheme.h"
#include "common/record_screen.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace minori {

class TfColor : public RecordScreen {
    Q_OBJECT
public:
    explicit TfColor(QWidget *parent = nullptr);

    void doFind() override;
    void doCopy();          // "複写"
    void doChoose();        // "選択"
    void doToggleLock();    // "修正可／不可"
    // Stores a colour picked for a column of the row being entered, and shows it on the sample.
    void setColumnColor(const QString &column, const QColor &color);
    // The text size chosen on the screen (index into TextSizeNames()), stored at once.
    void chooseTextSize(int index);

    // The scheme the sample shows: the colour boxes' values.
    SchemeValues shownValues() const;
    QGroupBox *sample() const { return sample_; }
    QLabel *hint() const { return hint_; }
    QPushButton *lockButton() const { return lockButton_; }
    QComboBox *textSizeBox() const { return textSize_; }
    // The colour names a part of the sample offers by right-click.
    QStringList sampleColumns(QWidget *part) const { return partColumns_.value(part); }
    QList<QWidget *> sampleParts() const { return partColumns_.keys(); }
    void refreshSample();

protected:
    void applyModeColors(int mode) override;
    void openList() override;
    bool canEdit() override;
    bool canDelete() override;
    bool checkBeforePost() override;
    QString duplicateMessage() const override;
    void afterPosted() override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool refuseLocked();
    void sampleMenu(QWidget *part, const QPoint &globalPos);
    QWidget *samplePart(QWidget *part, const QStringList &columns);

    QGroupBox *sample_ = nullptr;
    QLabel *hint_ = nullptr;
    QPushButton *lockButton_ = nullptr;
    QComboBox *textSize_ = nullptr;
    QLabel *modeBrowse_ = nullptr, *modeEdit_ = nullptr, *modeNew_ = nullptr;
    QFrame *surface_ = nullptr;
    QLabel *surfaceLabel_ = nullptr;
    QLineEdit *editableBox_ = nullptr, *readOnlyBox_ = nullptr;
    QLabel *selectionLine_ = nullptr;
    QHash<QWidget *, QStringList> partColumns_;
    store::Dataset *qryFind_;
};

} // namespace minori
